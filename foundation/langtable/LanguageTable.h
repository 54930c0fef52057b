#pragma once

#include "AfxCore.h"

#include <vector>

// One language of Language.xml.
struct LanguageEntry
{
    WORD wLanguageId = 0; // Code
    CString strName;      // Name
    CString strSimName;   // SimName: folder under Language
    int nCodePage = 0;    // CharSet; 0 for none
};

// The languages of the Language.xml of a language folder and the language
// code in use (setup.xml "language", "auto" for the system language, en_US
// when the code has no Language.xml).
class CLanguageTable
{
public:
    // Largest Count accepted from Language.xml; a larger one is cut to it.
    static constexpr int MAX_ENTRIES = 1024;

    // Loads zh_CN, then the configured language's table when it differs.
    CLanguageTable();
    virtual ~CLanguageTable();

    // GetLanguageCode results besides 0.
    enum CodeResult
    {
        CODE_NO_SETUP = 1,         // setup.xml cannot be opened
        CODE_SETUP_UNREADABLE = 2, // cannot be parsed
        CODE_NO_LANGUAGE = 3,      // no setup/language element
    };
    // The code is empty on failure, and a message box has said why.
    int GetLanguageCode(CString& strCode);
    // Load results besides 0.
    enum LoadResult
    {
        LOAD_ALREADY_LOADED = 1,
        LOAD_CANNOT_OPEN = 2,
        LOAD_BAD_VERSION = 3,
        LOAD_BAD_ENCODING = 4,
        LOAD_BAD_ROOT = 5,
        LOAD_TOO_MANY_ENTRIES = 6, // more UI elements than Count
    };
    int Load(LPCTSTR lpszCode);

    // Identifier 0 stands for the system default language; the last match
    // wins; the output is unchanged when none matches. Return the entry count.
    int GetName(WORD wLanguageId, CString& strName) const;
    int GetSimName(WORD wLanguageId, CString& strSimName) const;

    // Code page 0 stands for the system's default code page.
    int GetCodePageName(int nCodePage, CString& strName) const;
    void GetCodePageNames(CStringArray& arrNames) const;
    int GetCodePage(LPCTSTR lpszName) const;

    // Font substitution pairs of the two languages' Font.xml files; 1 when
    // the second file was read to its end.
    int LoadFontPairs(WORD wBookLanguage, WORD wSecondLanguage, CStringArray& arrPairs);

    // True for a code that may name a language folder: letters, digits, '_'
    // and '-' only.
    static BOOL IsPlainCode(LPCTSTR lpszCode);
    // The folder of a language's files in the program folder, ending in a
    // backslash; the code is taken as it stands.
    static CString LanguageFolder(LPCTSTR lpszCode);
    // The same for the language in use, read from setup.xml (whose problems
    // the table reports).
    static CString LanguageFolder();
    // Loads a module of the code's language folder (a resource module or
    // rPublic.dll) by its full path; nullptr when the code is not plain or
    // the file cannot be loaded. The caller says why and frees it.
    static HMODULE LoadModule(LPCTSTR lpszCode, LPCTSTR lpszFile);
    // The same for the language in use, read from setup.xml (whose problems
    // the table reports).
    static HMODULE LoadModule(LPCTSTR lpszFile);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const LanguageEntry* GetEntry(int nIndex) const;
    const CString& GetLoadedCode() const { return m_strLoaded; }

protected:
    // GetLanguageCode, with the message box only when bTell is set.
    int ReadLanguageCode(CString& strCode, BOOL bTell);
    CString LanguageFile(LPCTSTR lpszCode, LPCTSTR lpszFile) const;
    // Reads one Font.xml into arrPairs; TRUE when its end tag was reached.
    BOOL ReadFontFile(LPCTSTR lpszPath, BOOL bReversed, BOOL& bUsable, CStringArray& arrPairs);

    std::vector<LanguageEntry> m_entries;
    CString m_strLoaded;
};
