/*
 * Keeps a table of languages read from one language folder's Language.xml and turns the settings'
 * language code into that folder, its modules and its font pairs. Construction loads the zh_CN
 * table first, because the code "auto" can only be resolved by looking the system language up in a
 * table already in memory; the configured table then replaces it. The lookups by identifier, code
 * page or name read the entries that the last load left. The static folder and module calls build
 * a temporary table for the language in use, so each such call reads Language.xml again.
 */
#include "LanguageTable.h"

#include "CodePage.h"
#include "Settings.h"
#include "FileFacts.h"
#include "XmlDamageReport.h"
#include "XmlDocument.h"

#include <cwchar>

namespace {
const WCHAR BASE_CODE[] = L"zh_CN";
const WCHAR FALLBACK_CODE[] = L"en_US";

WORD SystemLanguage()
{
    return GetSystemDefaultLangID();
}

// The last token read, and the file: shown once for a damaged file, which
// many windows read again. A damaged tag is told as every reader tells it.
void ShowTokenError(const CString& strLastToken, const CXmlFile& file)
{
    // The fault decides the wording: a tag fault goes to the shared report, and other faults show
    // the token the reader left in strLastToken with the file's path, once per fault.
    const XmlFault& fault = file.GetFault();
    if (fault.IsTagFault())
        ReportXmlTagFault(fault);
    else if (FirstReportOfXmlFault(fault))
        AfxMessageBox(strLastToken + L"\n" + file.GetPath(), MB_OK);
}
} // namespace

CLanguageTable::CLanguageTable()
{
    // Must come before the code is read: ReadLanguageCode resolves "auto" through GetSimName,
    // which searches these entries.
    Load(BASE_CODE);
    // Quietly: a caller that needs the code asks GetLanguageCode, which tells
    // the user why it has none, so that is said once.
    CString strCode;
    ReadLanguageCode(strCode, FALSE);
    // If this second load stops before its Count is read, the zh_CN entries stay in use.
    if (!strCode.IsEmpty() && strCode != BASE_CODE)
        Load(strCode);
}

CLanguageTable::~CLanguageTable() = default;

BOOL CLanguageTable::IsPlainCode(LPCTSTR lpszCode)
{
    if (lpszCode == nullptr || lpszCode[0] == L'\0')
        return FALSE;
    for (const WCHAR* p = lpszCode; *p != L'\0'; ++p)
    {
        const WCHAR c = *p;
        // The ranges are spelt out so that the locale has no say. Dots, colons and backslashes
        // fail, so a code names one folder directly under Language: "zh_CN" passes, "a\b" does
        // not.
        const bool bPlain =
            (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'-';
        if (!bPlain)
            return FALSE;
    }
    return TRUE;
}

const LanguageEntry* CLanguageTable::GetEntry(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    // Points into m_entries, so it is valid only until a Load that reaches a Count replaces the
    // vector.
    return &m_entries[static_cast<size_t>(nIndex)];
}

CString CLanguageTable::LanguageFolder(LPCTSTR lpszCode)
{
    return AfxGetProgramDir() + L"Language\\" + lpszCode + L"\\";
}

CString CLanguageTable::LanguageFolder()
{
    CString strCode;
    CLanguageTable().GetLanguageCode(strCode);
    return LanguageFolder(strCode);
}

CString CLanguageTable::LanguageFile(LPCTSTR lpszCode, LPCTSTR lpszFile) const
{
    return LanguageFolder(lpszCode) + lpszFile;
}

HMODULE CLanguageTable::LoadModule(LPCTSTR lpszCode, LPCTSTR lpszFile)
{
    // Also stops the empty code that the one-argument LoadModule passes on when the settings gave
    // none.
    if (!IsPlainCode(lpszCode))
        return nullptr;
    // With this flag Windows looks for the module's own dependencies in the module's folder; it
    // needs the full path built here.
    return LoadLibraryExW(LanguageFolder(lpszCode) + lpszFile, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE CLanguageTable::LoadModule(LPCTSTR lpszFile)
{
    CString strCode;
    CLanguageTable().GetLanguageCode(strCode);
    return LoadModule(strCode, lpszFile);
}

int CLanguageTable::GetLanguageCode(CString& strCode)
{
    return ReadLanguageCode(strCode, TRUE);
}

int CLanguageTable::ReadLanguageCode(CString& strCode, BOOL bTell)
{
    strCode.Empty();
    // Through the program's one settings object: the start asks for the code
    // several times, the file is read once.
    CSettings& settings = CSettings::Program();
    const CXmlDocument* pSettings = settings.Get();
    int nResult = 0;
    CString strValue;
    // The missing file is tested before the null document, so that the caller can tell "no file"
    // from "cannot be parsed".
    if (settings.GetLoadResult() == CSettings::NO_FILE)
        nResult = CODE_NO_SETUP;
    else if (!pSettings)
        nResult = CODE_SETUP_UNREADABLE;
    else if (!pSettings->GetValue({L"setup", L"language"}, strValue))
        nResult = CODE_NO_LANGUAGE;
    if (nResult != 0)
    {
        if (bTell)
        {
            CString strMessage = nResult == CODE_NO_SETUP ? L"Setup.xml No Find!" : L"Setup.xml Error!";
            const CString strRefusal = settings.GetRefusal();
            if (!strRefusal.IsEmpty())
                strMessage += L"\n" + strRefusal;
            AfxMessageBox(strMessage, MB_OK);
        }
        return nResult;
    }

    if (strValue == L"auto")
    {
        WORD wLanguage = SystemLanguage();
        // The low ten bits of a language identifier hold the primary language, 0x04 in all of
        // these. The variants are folded onto the two identifiers looked up in the table: 0x0C04
        // and 0x1404 become 0x0404, 0x1004 becomes 0x0804.
        if (wLanguage == 0x0C04 || wLanguage == 0x1404)
            wLanguage = 0x0404;
        else if (wLanguage == 0x1004)
            wLanguage = 0x0804;
        // Without a match strValue stays "auto". That is a plain code too, so the file test below
        // decides, and without an "auto" folder the result is en_US.
        GetSimName(wLanguage, strValue);
    }

    // The code names a folder whose modules get loaded: only a plain code
    // with a Language.xml is taken.
    if (IsPlainCode(strValue) && FileExists(LanguageFile(strValue, L"Language.xml")))
        strCode = strValue;
    else
        strCode = FALLBACK_CODE;
    return 0;
}

int CLanguageTable::Load(LPCTSTR lpszCode)
{
    const CString strCode = lpszCode ? lpszCode : L"";
    // The comparison is case-sensitive. An empty m_strLoaded means no load has completed, so an
    // empty code goes on to the plain-code test.
    if (!m_strLoaded.IsEmpty() && strCode == m_strLoaded)
        return LOAD_ALREADY_LOADED;
    if (!IsPlainCode(strCode))
        return LOAD_CANNOT_OPEN;

    CXmlFile file;
    if (file.Open(LanguageFile(strCode, L"Language.xml")) != 0)
    {
        ReportXmlTagFault(file.GetFault());
        return LOAD_CANNOT_OPEN;
    }
    // The header checks come before m_entries is touched: a file refused here leaves the previous
    // table and its loaded code as they were.
    if (file.GetVersion() != L"1.0")
        return LOAD_BAD_VERSION;
    if (file.GetEncoding().CompareNoCase(L"UTF-8") != 0)
        return LOAD_BAD_ENCODING;
    if (file.GetRootName() != L"Language")
        return LOAD_BAD_ROOT;

    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    bool bCounted = false;
    bool bInEntry = false;
    size_t nEntry = 0;
    // The field whose text is expected next: 0 none, else the tag.
    enum
    {
        NONE,
        COUNT,
        CODE,
        CHARSET,
        NAME,
        SIMNAME
    } pending = NONE;
    for (;;)
    {
        if (file.NextElement(strName, arrAttributes, nKind) != 0)
        {
            // Damage after the header is not a failed load: the entries filled so far stay and the
            // code is recorded as loaded.
            ShowTokenError(strName, file);
            break;
        }
        const auto expected = pending;
        // Cleared at every token, so text counts only directly after its start tag. In an empty
        // Name element the end tag clears the field, and the next text is not taken for a name.
        pending = NONE;
        if (nKind == XT_TEXT)
        {
            if (expected == COUNT)
            {
                int nCount = _wtoi(strName);
                if (nCount < 0)
                    nCount = 0;
                if (nCount > MAX_ENTRIES)
                    nCount = MAX_ENTRIES;
                // Entries are made up front and filled by position. A Count above the number of UI
                // elements leaves empty entries at the end, which GetCount still includes.
                m_entries.assign(static_cast<size_t>(nCount), LanguageEntry());
                bCounted = true;
                nEntry = 0;
            }
            else if (bInEntry && nEntry < m_entries.size())
            {
                LanguageEntry& entry = m_entries[nEntry];
                if (expected == CODE)
                    entry.wLanguageId = static_cast<WORD>(_wtoi(strName));
                else if (expected == CHARSET)
                    entry.nCodePage = _wtoi(strName);
                else if (expected == NAME)
                    entry.strName = strName;
                else if (expected == SIMNAME)
                    entry.strSimName = strName;
            }
            continue;
        }
        if (nKind == XT_END)
        {
            if (strName == L"Language")
                break;
            if (bCounted && strName == L"UI" && bInEntry)
            {
                // The index moves at the end tag, so an entry lacking some fields still takes its
                // own place and the next one starts clean.
                bInEntry = false;
                ++nEntry;
            }
            continue;
        }
        if (nKind != XT_START)
            continue;
        if (!bCounted)
        {
            if (strName == L"Count")
                pending = COUNT;
            continue;
        }
        if (strName == L"UI")
        {
            // With a Count of 2 the third UI element arrives with nEntry at 2 and stops the load.
            // The two entries stay, but m_strLoaded keeps its earlier value.
            if (nEntry >= m_entries.size())
                return LOAD_TOO_MANY_ENTRIES;
            bInEntry = true;
        }
        else if (bInEntry)
        {
            if (strName == L"Code")
                pending = CODE;
            else if (strName == L"CharSet")
                pending = CHARSET;
            else if (strName.CompareNoCase(L"Name") == 0)
                pending = NAME;
            else if (strName.CompareNoCase(L"SimName") == 0)
                pending = SIMNAME;
        }
    }
    m_strLoaded = strCode;
    return 0;
}

int CLanguageTable::GetName(WORD wLanguageId, CString& strName) const
{
    if (wLanguageId == 0)
        wLanguageId = SystemLanguage();
    for (const LanguageEntry& entry : m_entries)
    {
        if (entry.wLanguageId == wLanguageId)
            strName = entry.strName;
    }
    return GetCount();
}

int CLanguageTable::GetSimName(WORD wLanguageId, CString& strSimName) const
{
    if (wLanguageId == 0)
        wLanguageId = SystemLanguage();
    for (const LanguageEntry& entry : m_entries)
    {
        if (entry.wLanguageId == wLanguageId)
            strSimName = entry.strSimName;
    }
    return GetCount();
}

int CLanguageTable::GetCodePageName(int nCodePage, CString& strName) const
{
    if (nCodePage == 0)
        nCodePage = CCodePage().GetDefaultCodePage();
    for (const LanguageEntry& entry : m_entries)
    {
        if (entry.nCodePage == nCodePage)
            strName = entry.strName;
    }
    return GetCount();
}

void CLanguageTable::GetCodePageNames(CStringArray& arrNames) const
{
    arrNames.RemoveAll();
    for (const LanguageEntry& entry : m_entries)
    {
        // Entries without a code page are left out, so a position in arrNames need not be an index
        // for GetEntry.
        if (entry.nCodePage != 0)
            arrNames.Add(entry.strName);
    }
}

int CLanguageTable::GetCodePage(LPCTSTR lpszName) const
{
    for (const LanguageEntry& entry : m_entries)
    {
        // The first match wins here, unlike the lookups by number. A null name is compared as an
        // empty one.
        if (entry.strName.CompareNoCase(lpszName ? lpszName : L"") == 0)
            return entry.nCodePage;
    }
    return 0;
}

BOOL CLanguageTable::ReadFontFile(LPCTSTR lpszPath, BOOL bReversed, BOOL& bUsable, CStringArray& arrPairs)
{
    bUsable = FALSE;
    CXmlFile file;
    const int nOpen = file.Open(lpszPath);
    ReportXmlTagFault(file.GetFault());
    if (nOpen != 0 || file.GetVersion() != L"1.0" || file.GetEncoding().CompareNoCase(L"UTF-8") != 0 ||
        file.GetRootName() != L"Font")
        return FALSE;
    // Set once the header fits, before any pair is read. A file damaged later therefore returns
    // FALSE with bUsable still TRUE, and the pairs read up to there stay in arrPairs.
    bUsable = TRUE;

    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    bool bPending = false;
    for (;;)
    {
        if (file.NextElement(strName, arrAttributes, nKind) != 0)
        {
            ShowTokenError(strName, file);
            return FALSE;
        }
        const bool bExpected = bPending;
        bPending = false;
        if (nKind == XT_TEXT && bExpected)
        {
            // The text splits at the first bar: "A|B" adds A then B, or B then A when reversed.
            // Text without a bar is skipped.
            const int nBar = strName.Find(L'|');
            if (nBar >= 0)
            {
                const CString strBefore = strName.Left(nBar);
                const CString strAfter = strName.Mid(nBar + 1);
                arrPairs.Add(bReversed ? strAfter : strBefore);
                arrPairs.Add(bReversed ? strBefore : strAfter);
            }
        }
        else if (nKind == XT_START && strName == L"UI")
        {
            bPending = true;
        }
        else if (nKind == XT_END && strName == L"Font")
        {
            return TRUE;
        }
    }
}

int CLanguageTable::LoadFontPairs(WORD wBookLanguage, WORD wSecondLanguage, CStringArray& arrPairs)
{
    // Returns before the list is cleared, so arrPairs keeps what the caller had in it.
    if (wBookLanguage == wSecondLanguage)
        return 0;
    arrPairs.RemoveAll();

    BOOL bUsable = FALSE;
    CString strCode;
    GetSimName(wBookLanguage, strCode);
    if (!IsPlainCode(strCode))
        return 0;
    // The return value is not used: a first file damaged part-way still contributes its pairs, and
    // only an unusable header ends the work.
    ReadFontFile(LanguageFile(strCode, L"Font.xml"), FALSE, bUsable, arrPairs);
    if (!bUsable)
        return 0;

    // GetSimName leaves its output alone when nothing matches; without this the first language's
    // folder would be read again.
    strCode.Empty();
    GetSimName(wSecondLanguage, strCode);
    if (!IsPlainCode(strCode))
        return 0;
    // Appends to the first file's pairs, with the sides swapped. A result of 0 can therefore go
    // with a list that is not empty.
    return ReadFontFile(LanguageFile(strCode, L"Font.xml"), TRUE, bUsable, arrPairs) ? 1 : 0;
}
