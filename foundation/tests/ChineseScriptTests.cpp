// Simplified/Traditional conversion against the conversion dictionaries it is
// made from, through the utilities the editors and the page views call.
#include "ChineseScript.h"
#include "ChineseScript.h"
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct ScriptCase
{
    const wchar_t* input;
    CChineseScript::Direction direction;
    const wchar_t* expected;
};

const ScriptCase kCases[] = {
    {L"", CChineseScript::TO_TRADITIONAL, L""},
    {L"plain text, 123 <TAG>", CChineseScript::TO_TRADITIONAL, L"plain text, 123 <TAG>"},
    // 汉语书 <-> 漢語書, with markup and punctuation untouched.
    {L"<P>\x6C49\x8BED\x4E66\x3002", CChineseScript::TO_TRADITIONAL, L"<P>\x6F22\x8A9E\x66F8\x3002"},
    {L"<P>\x6F22\x8A9E\x66F8\x3002", CChineseScript::TO_SIMPLIFIED, L"<P>\x6C49\x8BED\x4E66\x3002"},
    // 发 has two Traditional forms; the first one (發) is taken.
    {L"\x53D1", CChineseScript::TO_TRADITIONAL, L"\x767C"},
    // Characters that already are of the target script stay.
    {L"\x6F22", CChineseScript::TO_TRADITIONAL, L"\x6F22"},
    // U+2B5B8, a Simplified character beyond the basic plane, becomes U+9858.
    {L"a\xD86D\xDDB8z", CChineseScript::TO_TRADITIONAL, L"a\x9858z"},
    // 䑽 -> U+26A99: the text grows by one unit.
    {L"\x447D", CChineseScript::TO_TRADITIONAL, L"\xD85A\xDE99"},
    // Lone surrogates are no characters: kept, and the neighbours converted.
    {L"\xD800\x6C49\xDC00", CChineseScript::TO_TRADITIONAL, L"\xD800\x6F22\xDC00"},
};

TEST(ChineseScript, ConvertsTheCasesOfTheTable)
{
    for (const ScriptCase& c : kCases)
    {
        CString text(c.input);
        CChineseScript::Convert(text, c.direction);
        EXPECT_EQ(std::wstring(c.expected), std::wstring(static_cast<LPCWSTR>(text))) << c.input;
    }
}

TEST(ChineseScript, TheUtilitiesConvertBothWays)
{
    CString text(L"\x6C49\x5B57");
    CChineseScript::Convert(text, CChineseScript::TO_TRADITIONAL);
    EXPECT_EQ(std::wstring(L"\x6F22\x5B57"), std::wstring(static_cast<LPCWSTR>(text)));
    CChineseScript::Convert(text, CChineseScript::TO_SIMPLIFIED);
    EXPECT_EQ(std::wstring(L"\x6C49\x5B57"), std::wstring(static_cast<LPCWSTR>(text)));
}

// One pair of a dictionary dump: a character and its first candidate.
struct DumpPair
{
    std::wstring from;
    std::wstring to;
};

std::wstring FromUtf8(const std::string& bytes)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], n);
    return out;
}

// The dump the build made beside the generated table ("st.txt" or "ts.txt").
std::vector<DumpPair> ReadDump(const char* name)
{
    std::vector<DumpPair> pairs;
    const char* dir = std::getenv("OVK_SCRIPT_DUMPS");
    if (dir == nullptr)
        return pairs;
    std::string bytes;
    if (!ReadWholeFile(CString(dir) + L"\\" + CString(name), 4u << 20, bytes))
        return pairs;
    size_t start = 0;
    while (start < bytes.size())
    {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        const std::wstring line = FromUtf8(bytes.substr(start, end - start));
        start = end + 1;
        const size_t tab = line.find(L'\t');
        if (tab == std::wstring::npos)
            continue;
        const std::wstring to = line.substr(tab + 1, line.find(L' ', tab + 1) - tab - 1);
        pairs.push_back({line.substr(0, tab), to});
    }
    return pairs;
}

void ExpectDumpConverted(const char* name, CChineseScript::Direction direction)
{
    const std::vector<DumpPair> pairs = ReadDump(name);
    ASSERT_GT(pairs.size(), 3000u) << name;
    // Every seventh pair and every pair with a side beyond the basic plane,
    // as one text with a separator that converts to itself.
    std::wstring input;
    std::wstring expected;
    int nTaken = 0;
    int nWide = 0;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        const bool wide = pairs[i].from.size() > 1 || pairs[i].to.size() > 1;
        if (i % 7 != 0 && !wide)
            continue;
        input += pairs[i].from + L"|";
        expected += pairs[i].to + L"|";
        ++nTaken;
        nWide += wide;
    }
    EXPECT_GT(nTaken, 400);
    EXPECT_GT(nWide, 20);
    CString text(input.c_str(), static_cast<int>(input.size()));
    CChineseScript::Convert(text, direction);
    EXPECT_EQ(expected, std::wstring(static_cast<LPCWSTR>(text), static_cast<size_t>(text.GetLength())));
}

TEST(ChineseScript, FollowsTheSimplifiedToTraditionalDictionary)
{
    ExpectDumpConverted("st.txt", CChineseScript::TO_TRADITIONAL);
}

TEST(ChineseScript, FollowsTheTraditionalToSimplifiedDictionary)
{
    ExpectDumpConverted("ts.txt", CChineseScript::TO_SIMPLIFIED);
}

} // namespace
