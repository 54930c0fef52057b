// The XML reader and writer on documents of 1,000 and 10,000 records of
// twelve elements each (the shape of a remark file): writing through
// CXmlFile, reading every token back, and parsing into a CXmlDocument.
// Medians of five rounds, in milliseconds and in MB/s of the file.
#include "BenchClock.h"
#include "XmlDocument.h"
#include "XmlFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring TempPath(const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + name;
}

long long FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Fields of a record, each an element with a text.
constexpr int kFields = 11;

// What Write puts down, read back token by token: the declaration, the
// root's start and end tags and the count element's three tokens, then for
// each record its start and end tags and a start tag, a text and an end tag
// for every field.
int ExpectedTokens(int nRecords)
{
    return 1 + 2 + 3 + nRecords * (2 + 3 * kFields);
}

// The same parsed: one node for the declaration, the root, the count and
// every record and field (an element's text is part of its node).
int ExpectedNodes(int nRecords)
{
    return 3 + nRecords * (1 + kFields);
}

bool Write(const std::wstring& path, int nRecords)
{
    CXmlFile file;
    if (file.Create(path.c_str()) != 0)
        return false;
    file.WriteDeclaration(L"UTF-8", nullptr);
    file.WriteStartTag(L"remark");
    file.WriteIntElement(L"count", nRecords, 10);
    for (int i = 0; i < nRecords; ++i)
    {
        file.WriteStartTag(L"UI");
        file.WriteIntElement(L"page", i % 50, 10);
        file.WriteIntElement(L"type", 2 + i % 6, 10);
        file.WriteIntElement(L"subtype", i % 7, 10);
        file.WriteIntElement(L"state", 0, 10);
        file.WriteIntElement(L"color", 0x00FF8040 + i, 10);
        file.WriteElement(L"rect", L"120,340,560,380");
        file.WriteIntElement(L"time", 1700000000 + i, 10);
        file.WriteElement(L"str", L"A note with a reply \x3010me\x3011 <today> & \"yes\"\r\nand a second line");
        file.WriteElement(L"author", L"\x8BFB\x8005");
        file.WriteElement(L"fontface", L"SimSun");
        file.WriteElement(L"maccode", L"0123456789ABCDEF");
        file.WriteEndTag(L"UI");
    }
    file.WriteEndTag(L"remark");
    file.Close();
    return true;
}

// Every token; returns how many.
int Read(const std::wstring& path)
{
    CXmlFile file;
    if (file.Open(path.c_str()) != 0)
        return 0;
    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    int nTokens = 0;
    while (file.NextElement(strName, arrAttributes, nKind) == 0)
        ++nTokens;
    return nTokens;
}

int Parse(const std::wstring& path)
{
    CXmlDocument doc;
    if (doc.Open(path.c_str()) != 0)
        return 0;
    doc.Parse();
    return doc.IsComplete() ? doc.GetNodeCount() : 0;
}

template <class F>
double MedianMs(F&& work)
{
    std::vector<double> times;
    for (int round = 0; round < 5; ++round)
    {
        const double t0 = benchkit::NowMs();
        work();
        times.push_back(benchkit::NowMs() - t0);
    }
    return benchkit::Median(times);
}

} // namespace

int main()
{
    const std::wstring path = TempPath(L"xml_bench.xml");
    bool bOk = true;
    for (int nRecords : {1000, 10000})
    {
        const double fWrite = MedianMs([&] { bOk = Write(path, nRecords) && bOk; });
        const double fMb = static_cast<double>(FileSize(path)) / (1024.0 * 1024.0);
        int nTokens = 0;
        const double fRead = MedianMs([&] { nTokens = Read(path); });
        int nNodes = 0;
        const double fParse = MedianMs([&] { nNodes = Parse(path); });
        if (nTokens != ExpectedTokens(nRecords) || nNodes != ExpectedNodes(nRecords))
        {
            std::fprintf(stderr,
                         "xml_bench: %d records read back as %d tokens (%d written) and %d nodes (%d written)\n",
                         nRecords, nTokens, ExpectedTokens(nRecords), nNodes, ExpectedNodes(nRecords));
            bOk = false;
        }
        std::printf("xml_file_%d: %.2f MB\n", nRecords, fMb);
        std::printf("xml_write_%d: %.2f ms\n", nRecords, fWrite);
        std::printf("xml_read_%d: %.2f ms\n", nRecords, fRead);
        std::printf("xml_parse_%d: %.2f ms\n", nRecords, fParse);
        if (nRecords == 10000)
        {
            std::printf("xml_write_speed: %.1f MB/s\n", fMb * 1000.0 / fWrite);
            std::printf("xml_read_speed: %.1f MB/s\n", fMb * 1000.0 / fRead);
            std::printf("xml_parse_speed: %.1f MB/s\n", fMb * 1000.0 / fParse);
        }
    }
    DeleteFileW(path.c_str());
    return bOk ? 0 : 1;
}
