/*
 * Keeps the wizard's choices in a small XML file with one element per setting below the root
 * NEWNOVER. Write puts them out as text or decimal numbers, and Read walks the elements in
 * whatever order they come, matching by name, so both must use the same names. Read works on a
 * copy and hands it over at the end, which leaves the caller's choices alone when the file is
 * refused.
 */
#include "NovelWizardFile.h"

#include "XmlDamageReport.h"
#include "XmlFile.h"

#include <cwchar>

namespace {

// Reads up to the first character that is no digit: "12px" gives 12, and text without a number
// gives 0.
int ParseInt(const CString& strText)
{
    return static_cast<int>(wcstol(strText, nullptr, 10));
}

// Exposes the writer's failure flag.
class CWizardFileWriter : public CXmlFile
{
public:
    using CXmlFile::WriteFailed;
};

} // namespace

bool CNovelWizardFile::Read(LPCWSTR lpszPath, NovelWizardChoices& choices)
{
    CXmlFile file;
    if (file.Open(lpszPath) != 0)
    {
        ReportXmlTagFault(file.GetFault());
        return false;
    }
    if (file.GetVersion() != L"1.0" || file.GetEncoding().CompareNoCase(L"UTF-8") != 0 ||
        file.GetRootName() != L"NEWNOVER")
        return false;
    // Starting from the caller's values means that a setting the file lacks keeps the value it
    // had.
    NovelWizardChoices read = choices;
    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    while (file.NextElement(strName, arrAttributes, nKind) == 0)
    {
        if (nKind == XT_END && strName == L"NEWNOVER")
            break;
        // The reading starts over at the declaration: the root is no setting.
        if (nKind != XT_START || strName == L"NEWNOVER")
            continue;
        CString strText;
        int nTextKind = 0;
        // The text is expected right behind the start tag. An empty element yields its end tag
        // here instead and leaves its setting as it was.
        if (file.NextElement(strText, arrAttributes, nTextKind) != 0)
            break;
        if (nTextKind != XT_TEXT)
            continue;
        const std::wstring text = static_cast<LPCWSTR>(strText);
        if (strName == L"TEXT")
            read.source = text;
        else if (strName == L"BOOK")
            read.book = text;
        else if (strName == L"LCOVER")
            read.settings.largeCover = text;
        else if (strName == L"COVER")
            read.settings.cover = text;
        else if (strName == L"FLAG")
            read.settings.chapterMarks = text;
        else if (strName == L"WIDTH")
            read.settings.width = ParseInt(strText);
        else if (strName == L"HEIGHT")
            read.settings.height = ParseInt(strText);
        else if (strName == L"SORT")
            read.settings.categoryId = static_cast<unsigned>(ParseInt(strText));
        else if (strName == L"MODEL")
            read.model = ParseInt(strText);
        else if (strName == L"DIR")
            read.settings.contents = ParseInt(strText) != 0;
        else if (strName == L"PAGE")
            read.settings.pageFormat = ParseInt(strText);
    }
    // A fault in the middle of the file ends the loop but does not undo it: what was read up to
    // there is still applied.
    ReportXmlTagFault(file.GetFault());
    choices = read;
    return true;
}

bool CNovelWizardFile::Write(LPCWSTR lpszPath, const NovelWizardChoices& choices)
{
    CWizardFileWriter file;
    if (file.Create(lpszPath) != 0)
        return false;
    file.WriteDeclaration(L"UTF-8", nullptr);
    file.WriteStartTag(L"NEWNOVER");
    const NovelWizardSettings& settings = choices.settings;
    // The pointers lead into choices, so no text is copied; they are used only within this call.
    const std::pair<LPCWSTR, const std::wstring*> texts[] = {{L"TEXT", &choices.source},
                                                             {L"BOOK", &choices.book},
                                                             {L"LCOVER", &settings.largeCover},
                                                             {L"COVER", &settings.cover},
                                                             {L"FLAG", &settings.chapterMarks}};
    // An empty text gets no element, so a later Read keeps its caller's value for it instead of
    // clearing it.
    for (const auto& text : texts)
        if (!text.second->empty())
            file.WriteElement(text.first, text.second->c_str());
    file.WriteIntElement(L"WIDTH", settings.width, 10);
    file.WriteIntElement(L"HEIGHT", settings.height, 10);
    // Category ids above the int range survive the trip: 4294967295 is written as -1, and Read
    // casts -1 back to 4294967295.
    file.WriteIntElement(L"SORT", static_cast<int>(settings.categoryId), 10);
    file.WriteIntElement(L"MODEL", choices.model, 10);
    file.WriteIntElement(L"DIR", settings.contents ? 1 : 0, 10);
    file.WriteIntElement(L"PAGE", settings.pageFormat, 10);
    file.WriteEndTag(L"NEWNOVER");
    file.Close();
    // This one flag answers for the writes above, whose own results are not looked at.
    return !file.WriteFailed();
}
