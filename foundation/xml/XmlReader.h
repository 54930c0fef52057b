#pragma once

#include "AfxCore.h"
#include "XmlFault.h"
#include "XmlOpenElements.h"
#include "XmlToken.h"

#include <cstdio>
#include <memory>
#include <string>

// Pull tokenizer for XML files and memory copies in UTF-8, GB2312, BIG5 or
// the system code page. A token comes back as a name (or the text, comment
// or CDATA content) and an attribute list of name, value pairs. A file is
// read in blocks of 64 KB, never a call to the file system per token.
class CXmlReader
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
    // NextElement results besides 0; ParseTag's (11 to 22) are the damaged
    // tags every reader of a file tells (XmlFault::IsTagFault).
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

    CXmlReader();
    virtual ~CXmlReader();

    // Open: 0; 1 cannot open; 2 declaration unreadable; 3 UTF-16 file.
    // lpszSourceName names the file in messages when its path does not say
    // what it is (an entry taken out of a book into a work file).
    int Open(LPCTSTR lpszPath, LPCTSTR lpszSourceName = nullptr);
    // 0; 1 no bytes; 2 no memory for the copy; 3 declaration unreadable.
    // lpszSourceName names the bytes in messages (the entry or file they came
    // from); without one a damaged copy cannot be told from another.
    int OpenMemory(const void* pBytes, UINT nLength, LPCTSTR lpszSourceName = nullptr);
    int NextElement(CString& strName, CStringArray& arrAttributes, int& nKind);
    // Replaces the name by the value of the first pair of that name, or empties it.
    static void GetAttribute(const CStringArray& arrAttributes, CString& strNameValue);
    void Close();

    const CString& GetPath() const { return m_strPath; }
    // The name given for the file or bytes in memory, else the path.
    const CString& GetSourceName() const { return m_strSourceName; }

    // What a NextElement code means, in words ("" for 0).
    static CString ErrorText(int nCode);
    // What an Open or OpenMemory result means, in words ("" for 0).
    static CString OpenErrorText(int nResult, BOOL bFromMemory);
    // The last read that stopped since Open or OpenMemory (nCode 0 when
    // none), kept after Close: the caller tells the user what is wrong.
    const XmlFault& GetFault() const { return m_fault; }
    // GetFault's words for the last failed read taken as the given result:
    // the source's name, then the line and what is wrong there.
    CString DescribeError(int nCode) const;
    const CString& GetVersion() const { return m_strVersion; }
    const CString& GetEncoding() const { return m_strEncoding; }
    const CString& GetRootName() const { return m_strRootName; }
    int GetStandalone() const { return m_nStandalone; }
    int GetCodePage() const { return m_nCodePage; }

protected:
    int ReadDeclaration();
    int ReadByte()
    {
        if (m_pNext < m_pLimit)
        {
            ++m_nPosition;
            return *m_pNext++;
        }
        return ReadBlock();
    }
    // Gives back the byte read last (always still in the block).
    void UnreadByte()
    {
        --m_pNext;
        --m_nPosition;
    }
    // Back to the first byte of a memory source.
    void RewindMemory();
    BOOL HasSource() const { return m_bFromFile ? m_pFile != nullptr : m_pMemory != nullptr; }
    // The token's bytes in UTF-16 (cut at a zero byte, as the code page
    // functions do); the result stays valid until the next call.
    const std::wstring& Convert(const char* pBytes, int nLength);
    CString m_strPath;
    CString m_strSourceName;
    FILE* m_pFile;
    std::unique_ptr<BYTE[]> m_pMemory;
    const BYTE* m_pNext;  // next byte of the block or memory copy
    const BYTE* m_pLimit; // end of the bytes read into the block
    BOOL m_bFromFile;
    BOOL m_bAtEnd;
    CString m_strVersion;
    CString m_strEncoding;
    CString m_strRootName;
    int m_nStandalone;
    int m_nCodePage;
    XmlOpenElements m_listOpen;
    long long m_nSize;
    long long m_nPosition;

private:
    int ReadBlock();
    int ReadToken(CString& strName, CStringArray& arrAttributes, int& nKind);
    int ParseTag(const wchar_t* pTag, int nTagLength, CString& strName, CStringArray& arrAttributes, int& nKind);

    std::unique_ptr<char[]> m_pToken;
    std::unique_ptr<BYTE[]> m_pBlock; // read block of a file source
    std::wstring m_wide;              // the current token in UTF-16
    long long m_nStart;               // first byte after a byte-order mark
    int m_nLine;                      // line of the current position
    int m_nTokenLine;                 // line the last token began on
    CString m_strErrorToken;          // the start of the token a read stopped on
    XmlFault m_fault;

    CXmlReader(const CXmlReader&) = delete;
    CXmlReader& operator=(const CXmlReader&) = delete;
};
