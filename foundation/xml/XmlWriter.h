#pragma once

#include "AfxCore.h"
#include "XmlOpenElements.h"
#include "XmlToken.h"

#include <memory>
#include <string>

class CWorkFile;

// Writer of XML files in UTF-8, GB2312, BIG5 or the system code page: tokens
// formatted from name, value lists, element lines with their text escaped.
// Writes are gathered and handed to the file in blocks of 64 KB. The file is
// written as a work file beside the path and put in place by Close only when
// every write succeeded, so a failed write never leaves half a file there.
class CXmlWriter
{
public:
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

    CXmlWriter();
    virtual ~CXmlWriter();

    int Create(LPCTSTR lpszPath);
    int WriteToken(CStringArray& arrItems, int nKind);
    int WriteText(LPCTSTR lpszText);
    int WriteDeclaration(LPCTSTR lpszEncoding, LPCTSTR lpszStandalone);
    int WriteComment(LPCTSTR lpszText);
    int WriteStartTag(LPCTSTR lpszName);
    int WriteEndTag(LPCTSTR lpszName);
    int WriteElement(LPCTSTR lpszName, LPCTSTR lpszText);
    int WriteIntElement(LPCTSTR lpszName, int nValue, int nRadix);
    // Hands the last block to the file and puts it in place when nothing
    // failed; otherwise the file at the path is as it was.
    void Close();

    int GetCodePage() const { return m_nCodePage; }
    // Element text as written: "&", "<", ">", '"' as entities, LF as "&#13;",
    // CR removed.
    static CString EscapeText(LPCTSTR lpszText);

protected:
    BOOL FormatToken(CStringArray& arrItems, int nKind, CString& strOut);
    static BOOL FormatTag(LPCTSTR lpszOpen, const CString& strName, const CStringArray& arrItems, int nFirstPair,
                          LPCTSTR lpszClose, CString& strOut);
    static BOOL IsValidName(const CString& strName);
    // True when a write since Create failed or the file could not be put in
    // place.
    BOOL WriteFailed() const { return m_bWriteFailed; }
    // True when every write succeeded but the file could not be put in place
    // (the file at the path is held open or read-only, or a folder).
    BOOL PlaceFailed() const { return m_bPlaceFailed; }
    // The code page text is written in until a declaration names another.
    void SetCodePage(int nCodePage) { m_nCodePage = nCodePage; }
    // 0 when a write may go ahead, else the result that refuses it.
    virtual int CanWrite() const;

private:
    int WriteItemLine(LPCTSTR lpszItem, int nKind);
    int WriteTokenLine(CStringArray& arrItems, int nKind);
    // Appends text converted to the document code page to the write block.
    BOOL PutText(const wchar_t* pText, size_t nLength);
    void FlushOutput();

    std::unique_ptr<CWorkFile> m_pOut;
    int m_nCodePage;
    XmlOpenElements m_listWritten; // start tags written and not yet closed
    std::wstring m_escaped;        // element text being written
    std::string m_output;          // bytes waiting to be written
    BOOL m_bWriteFailed;
    BOOL m_bPlaceFailed;

    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;
};
