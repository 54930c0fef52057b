/*
 * Turns batch files into lists of step texts and back. Load walks the XML element by element and
 * joins each UI's ID and PARA texts into one string; Save takes every string apart with KindOf and
 * LinesOf and writes it as a UI again. Load ends the number with CR LF and NewStep with a bare
 * line feed, which read alike: KindOf stops at the first non-digit and LinesOf starts after the
 * first line feed.
 */
#include "BatchSteps.h"

#include "Resource.h"
#include "XmlFile.h"

namespace {

// Exposes the writer's failure flag.
class CBatchWriter : public CXmlFile
{
public:
    using CXmlFile::WriteFailed;
};

// Why a file that opened is no batch, in words; empty when it is one.
CString WhyNoBatch(const CXmlFile& file)
{
    // Only the first mismatch is reported. The encoding matches in either case, so "utf-8" passes,
    // while version and root must match exactly.
    CString strWhy;
    if (file.GetVersion() != L"1.0")
        strWhy.Format(L"its XML declaration gives version \"%s\", a batch has \"1.0\"", file.GetVersion().GetString());
    else if (file.GetEncoding().CompareNoCase(L"UTF-8") != 0)
        strWhy.Format(L"its encoding is \"%s\", a batch has \"UTF-8\"", file.GetEncoding().GetString());
    else if (file.GetRootName() != L"MAKEBOOKBAT")
        strWhy.Format(L"its root element is <%s>, a batch has <MAKEBOOKBAT>", file.GetRootName().GetString());
    return strWhy;
}

} // namespace

CString CBatchSteps::DefaultPath()
{
    return AfxGetProgramDir() + L"Work\\MakeBat.xml";
}

int CBatchSteps::KindOf(const std::wstring& step)
{
    // The limit is tested before each digit, so the result has at most six digits and cannot
    // overflow: "12345678" stops at 123456. A step that starts with no digit gives -1.
    size_t i = 0;
    int nKind = 0;
    bool digits = false;
    while (i < step.size() && step[i] >= L'0' && step[i] <= L'9' && nKind < 100000)
    {
        nKind = nKind * 10 + (step[i++] - L'0');
        digits = true;
    }
    return digits ? nKind : -1;
}

std::vector<std::wstring> CBatchSteps::LinesOf(const std::wstring& step)
{
    // "0\nold\r\nnew" gives "old" and "new"; "0\n" gives one empty line; a step without a line
    // feed gives none.
    std::vector<std::wstring> lines;
    const size_t feed = step.find(L'\n');
    if (feed == std::wstring::npos)
        return lines;
    size_t start = feed + 1;
    for (;;)
    {
        const size_t end = step.find(L"\r\n", start);
        if (end == std::wstring::npos)
        {
            lines.push_back(step.substr(start));
            return lines;
        }
        lines.push_back(step.substr(start, end - start));
        start = end + 2;
    }
}

std::wstring CBatchSteps::NewStep(int nKind)
{
    return std::to_wstring(nKind) + L"\n";
}

CString CBatchSteps::KindName(int nKind)
{
    // The name strings must have consecutive resource numbers in the order of Kind. A missing
    // string falls back to the number too.
    CString strName;
    if (nKind >= 0 && nKind < KIND_COUNT)
        strName.LoadString(IDS_MARKUP_BATCH_KIND1 + nKind);
    if (strName.IsEmpty())
        strName.Format(L"%d", nKind);
    return strName;
}

int CBatchSteps::Load(LPCWSTR lpszPath, std::vector<std::wstring>& steps, CString& strError)
{
    CXmlFile file;
    const int nOpen = file.Open(lpszPath);
    if (nOpen == CXmlFile::OPEN_FAILED)
        return LOAD_NO_FILE;
    const CString strWhy = nOpen != 0 ? CXmlFile::OpenErrorText(nOpen, FALSE) : WhyNoBatch(file);
    if (!strWhy.IsEmpty())
    {
        strError.Format(L"%s\n%s", lpszPath, strWhy.GetString());
        return LOAD_NOT_A_BATCH;
    }
    // Cleared only once the header is accepted, which keeps the caller's steps on the returns
    // above.
    steps.clear();
    std::wstring current;
    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    for (;;)
    {
        const int nRead = file.NextElement(strName, arrAttributes, nKind);
        if (nRead != 0)
        {
            // The file, the line and what is wrong there.
            strError = file.DescribeError(nRead);
            // The step being read when the damage came is kept with the lines it has so far.
            if (!current.empty())
                steps.push_back(current);
            return LOAD_DAMAGED;
        }
        if (nKind == XT_END && strName == L"MAKEBOOKBAT")
            break;
        if (nKind != XT_START || strName == L"MAKEBOOKBAT")
            continue;
        if (strName == L"UI")
        {
            // A step is stored when the next UI starts, not at its own end tag, so the last one is
            // added after the loop. A UI without ID and PARA adds nothing.
            if (!current.empty())
                steps.push_back(current);
            current.clear();
            continue;
        }
        if (strName != L"ID" && strName != L"PARA")
            continue;
        // This takes the next item whatever it is: for an empty PARA that is its end tag, and the
        // step gets an empty line. ID sets the text anew while PARA appends, so ID has to come
        // first, as Save writes it.
        CString strText;
        int nTextKind = 0;
        const bool hasText = file.NextElement(strText, arrAttributes, nTextKind) == 0 && nTextKind == XT_TEXT;
        if (strName == L"ID" && hasText)
            current = std::wstring(strText.GetString()) + L"\r\n";
        else if (strName == L"PARA")
            current += (hasText ? std::wstring(strText.GetString()) : std::wstring()) + L"\r\n";
    }
    if (!current.empty())
        steps.push_back(current);
    return LOAD_OK;
}

bool CBatchSteps::Save(LPCWSTR lpszPath, const std::vector<std::wstring>& steps)
{
    CBatchWriter file;
    if (file.Create(lpszPath) != 0)
        return false;
    file.WriteDeclaration(L"UTF-8", nullptr);
    file.WriteStartTag(L"MAKEBOOKBAT");
    for (const std::wstring& step : steps)
    {
        const int nKind = KindOf(step);
        file.WriteStartTag(L"UI");
        file.WriteIntElement(L"ID", nKind, 10);
        // For people reading the file; Load skips it.
        file.WriteElement(L"TITLE", KindName(nKind));
        std::vector<std::wstring> lines = LinesOf(step);
        // A last empty line after the final line break is no parameter.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        for (const std::wstring& line : lines)
            file.WriteElement(L"PARA", line.c_str());
        file.WriteEndTag(L"UI");
    }
    file.WriteEndTag(L"MAKEBOOKBAT");
    file.Close();
    // The single writes are not checked; this flag answers for them all.
    return !file.WriteFailed();
}
