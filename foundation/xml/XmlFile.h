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
    static constexpr int XML_TOKEN_TOO_LONG = 6;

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

    CXmlFile(const CXmlFile&) = delete;
    CXmlFile& operator=(const CXmlFile&) = delete;
};
