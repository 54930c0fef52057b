#pragma once

#include "AfxCore.h"
#include "CodePage.h"

#include <cstdio>
#include <memory>

// XML token kinds: what CXmlFile reads and writes.
enum
{
    XT_DECLARATION = 0,
    XT_META = 1,
    XT_START = 2,
    XT_END = 3,
    XT_EMPTY = 4,
    XT_COMMENT = 5,
    XT_CDATA = 6,
    XT_TEXT = 15
};

// Pull tokenizer and writer for small XML files and memory copies in UTF-8,
// GB2312, BIG5 or the system code page. A token comes back as a name (or the
// text, comment or CDATA content) and an attribute list of name, value pairs.
class CXmlFile
{
public:
    // Largest token in bytes; a longer one is refused with XML_TOKEN_TOO_LONG.
    static constexpr int TOKEN_MAX = 65535;

    // Open results besides 0.
    enum OpenResult
    {
        OPEN_FAILED = 1,
        OPEN_NO_DECLARATION = 2,
        OPEN_UTF16 = 3,
    };
    // OpenMemory results besides 0.
    enum MemoryResult
    {
        MEMORY_EMPTY = 1,
        MEMORY_NO_COPY = 2,
        MEMORY_NO_DECLARATION = 3,
    };
    // ReadDeclaration results besides 0.
    enum DeclarationResult
    {
        DECLARATION_UNREADABLE = 2,
        DECLARATION_MISSING = 3,
        DECLARATION_BAD_VERSION = 4,
        DECLARATION_NO_ROOT = 5,
    };
    // NextElement results besides 0; ParseTag's (11 to 22) are shown in a
    // message box as well.
    enum ReadResult
    {
        XML_NOT_READING = 1,
        XML_NO_SOURCE = 2,
        XML_ALREADY_AT_END = 3,
        XML_SOURCE_ENDED = 4,
        XML_TEXT_AT_END = 5,
        XML_TOKEN_TOO_LONG = 6,
        XML_NOT_A_TAG = 11,
        XML_EMPTY_VALUE = 12,
        XML_VALUE_NOT_QUOTED = 13,
        XML_CDATA_NOT_CLOSED = 18,
        XML_COMMENT_NOT_CLOSED = 19,
        XML_DECLARATION_NOT_CLOSED = 20,
        XML_META_NOT_EMPTY = 21,
        XML_QUOTE_NOT_CLOSED = 22,
        XML_END_WITHOUT_START = 31,
        XML_END_MISMATCH = 32,
    };
    // Create result besides 0.
    enum CreateResult
    {
        CREATE_FAILED = 1,
    };
    // Results of the writing calls besides 0.
    enum WriteResult
    {
        WRITE_WHILE_READING = 1,
        WRITE_NO_FILE = 2,
        WRITE_NOTHING_FORMATTED = 3,
        WRITE_FAILED = 4,
        WRITE_NO_NAME = 9,
    };

    CXmlFile();
    virtual ~CXmlFile();

    // Reading. Open: 0; 1 cannot open; 2 declaration unreadable; 3 UTF-16 file.
    int Open(LPCTSTR lpszPath);
    // 0; 1 no bytes; 2 no memory for the copy; 3 declaration unreadable.
    int OpenMemory(const void* pBytes, UINT nLength);
    int NextElement(CString& strName, CStringArray& arrAttributes, int& nKind);
    // Replaces the name by the value of the first pair of that name, or empties it.
    static void GetAttribute(const CStringArray& arrAttributes, CString& strNameValue);
    void Close();

    // Writing.
    int Create(LPCTSTR lpszPath);
    int WriteToken(CStringArray& arrItems, int nKind);
    int WriteText(LPCTSTR lpszText);
    int WriteDeclaration(LPCTSTR lpszEncoding, LPCTSTR lpszStandalone);
    int WriteComment(LPCTSTR lpszText);
    int WriteStartTag(LPCTSTR lpszName);
    int WriteEndTag(LPCTSTR lpszName);
    int WriteElement(LPCTSTR lpszName, LPCTSTR lpszText);
    int WriteIntElement(LPCTSTR lpszName, int nValue, int nRadix);

    const CString& GetPath() const { return m_strPath; }
    // TRUE the first time this process meets the damage of this file (its
    // path and contents); always TRUE for bytes in memory (no path).
    static BOOL FirstReportOfDamage(LPCTSTR lpszPath);
    const CString& GetVersion() const { return m_strVersion; }
    const CString& GetEncoding() const { return m_strEncoding; }
    const CString& GetRootName() const { return m_strRootName; }
    int GetStandalone() const { return m_nStandalone; }
    int GetCodePage() const { return m_nCodePage; }

    // "UTF-8" 65001, "GB2312" 936, "BIG5" 950 (any case), else 0.
    static int EncodingToCodePage(LPCTSTR lpszEncoding);
    // Element text as written: "&", "<", ">", '"' as entities, LF as "&#13;",
    // CR removed.
    static CString EscapeText(LPCTSTR lpszText);

protected:
    int ReadDeclaration();
    int ReadByte();
    void UnreadByte(int nByte);
    int ParseTag(const CString& strTag, CString& strName, CStringArray& arrAttributes, int& nKind);
    BOOL FormatToken(CStringArray& arrItems, int nKind, CString& strOut);
    static BOOL FormatTag(LPCTSTR lpszOpen, const CString& strName, const CStringArray& arrItems, int nFirstPair,
                          LPCTSTR lpszClose, CString& strOut);
    static BOOL IsValidName(const CString& strName);
    CString Convert(const char* pBytes, int nLength) const;
    // True when a write since Create failed or the file could not be closed.
    BOOL WriteFailed() const { return m_bWriteFailed; }
    // A reader that tells the damage itself, with what it had read before
    // it, keeps NextElement from showing a box of its own.
    void LeaveDamageToCaller() { m_bShowDamage = FALSE; }

    CCodePage m_converter;
    CString m_strPath;
    FILE* m_pFile;
    std::unique_ptr<BYTE[]> m_pMemory;
    BOOL m_bReading;
    BOOL m_bFromFile;
    BOOL m_bAtEnd;
    CString m_strVersion;
    CString m_strEncoding;
    CString m_strRootName;
    int m_nStandalone;
    int m_nCodePage;
    CStringList m_listOpen;
    long long m_nSize;
    long long m_nPosition;

private:
    int WriteItemLine(LPCTSTR lpszItem, int nKind);
    int WriteTokenLine(CStringArray& arrItems, int nKind);
    std::unique_ptr<char[]> m_pToken;
    BOOL m_bWriteFailed;
    BOOL m_bShowDamage = TRUE;

    CXmlFile(const CXmlFile&) = delete;
    CXmlFile& operator=(const CXmlFile&) = delete;
};
