/*
 * Cuts an XML source, a file or a copy of bytes in memory, into tokens one at a time. Open and
 * OpenMemory read as far as the first start tag to learn the version, encoding and root name, then
 * rewind, so the caller's first NextElement gives the declaration again. NextElement wraps
 * ReadToken, which gathers raw bytes, converts them with m_nCodePage and hands tags to ParseTag.
 * m_listOpen checks each end tag against the element opened last, and a failed read leaves its
 * line and token in m_fault for DescribeError.
 */
#include "XmlReader.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <new>

namespace {
const int CP_DOCUMENT_UTF8 = 65001;
// Bytes read from a file at a time.
const size_t BLOCK_SIZE = 64 * 1024;
// Characters of a damaged token quoted in a message.
const int QUOTE_MAX = 60;

// The entities this engine writes. They are decoded in one pass, so that the
// text an entity stands for is never read as an entity again ("&amp;lt;" is
// "&lt;"); an ampersand that starts none of them is kept as it stands, as
// files written before the ampersand was escaped hold raw ones.
struct Entity
{
    const wchar_t* name;
    // Characters in name, with the ampersand and semicolon: it bounds the comparison and is how
    // far the input moves on, so it must match name exactly.
    int nameLength;
    const wchar_t* text;
};
const Entity kValueEntities[] = {{L"&lt;", 4, L"<"}, {L"&gt;", 4, L">"}, {L"&quot;", 6, L"\""}, {L"&amp;", 5, L"&"}};
// Raw line breaks are dropped while a token is gathered, so a break inside text survives only as
// "&#13;", which becomes two characters here. Attribute values keep that entity undecoded.
const Entity kTextEntities[] = {
    {L"&lt;", 4, L"<"}, {L"&gt;", 4, L">"}, {L"&quot;", 6, L"\""}, {L"&#13;", 5, L"\r\n"}, {L"&amp;", 5, L"&"}};

// Empties a string and keeps its buffer for the next token.
inline void SetEmpty(CString& str)
{
    if (!str.IsEmpty())
    {
        str.GetBufferSetLength(0);
        str.ReleaseBuffer(0);
    }
}

// Decoded text is never longer than its source, so one buffer of the
// source's length holds it.
template <size_t N>
void DecodeInto(const wchar_t* p, int nLength, const Entity (&entities)[N], CString& strOut)
{
    if (nLength <= 0)
    {
        SetEmpty(strOut);
        return;
    }
    // Without an ampersand there is nothing to decode, and the whole run is copied at once.
    if (wmemchr(p, L'&', static_cast<size_t>(nLength)) == nullptr)
    {
        wchar_t* pOut = strOut.GetBufferSetLength(nLength);
        wmemcpy(pOut, p, static_cast<size_t>(nLength));
        strOut.ReleaseBuffer(nLength);
        return;
    }
    wchar_t* const pOut = strOut.GetBufferSetLength(nLength);
    int nOut = 0;
    for (int i = 0; i < nLength;)
    {
        const Entity* pFound = nullptr;
        if (p[i] == L'&')
        {
            for (const Entity& entity : entities)
            {
                // The length is tested first so that the comparison stays inside the text: "&lt"
                // at the very end has 3 characters left, fewer than 4, and is copied as it stands.
                if (entity.nameLength <= nLength - i && wcsncmp(p + i, entity.name, entity.nameLength) == 0)
                {
                    pFound = &entity;
                    break;
                }
            }
        }
        if (pFound != nullptr)
        {
            for (const wchar_t* t = pFound->text; *t; ++t)
                pOut[nOut++] = *t;
            i += pFound->nameLength;
        }
        else
        {
            pOut[nOut++] = p[i++];
        }
    }
    // Cuts the string to what was written: "a&lt;b" takes a buffer of 6 and ends with 3
    // characters.
    strOut.ReleaseBuffer(nOut);
}

inline bool IsBlank(wchar_t c)
{
    if (c < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return iswspace(c) != 0;
}

// A piece of the tag text, trimmed as CString::Trim would.
struct Span
{
    const wchar_t* p;
    int n;
    void TrimLeft()
    {
        while (n > 0 && IsBlank(*p))
            ++p, --n;
    }
    void TrimRight()
    {
        while (n > 0 && IsBlank(p[n - 1]))
            --n;
    }
    void Trim()
    {
        TrimLeft();
        TrimRight();
    }
    bool StartsWith(const wchar_t* s, bool bAnyCase) const
    {
        const int nLength = static_cast<int>(wcslen(s));
        if (n < nLength)
            return false;
        for (int i = 0; i < nLength; ++i)
        {
            wchar_t a = p[i], b = s[i];
            if (bAnyCase)
            {
                // Only A to Z are folded, by adding 32, so the comparison does not depend on the
                // locale.
                a = (a >= L'A' && a <= L'Z') ? static_cast<wchar_t>(a + 32) : a;
                b = (b >= L'A' && b <= L'Z') ? static_cast<wchar_t>(b + 32) : b;
            }
            if (a != b)
                return false;
        }
        return true;
    }
    bool Equals(const wchar_t* s, bool bAnyCase) const
    {
        return static_cast<int>(wcslen(s)) == n && StartsWith(s, bAnyCase);
    }
    bool EndsWith(const wchar_t* s) const
    {
        const int nLength = static_cast<int>(wcslen(s));
        return n >= nLength && wcsncmp(p + n - nLength, s, static_cast<size_t>(nLength)) == 0;
    }
    int Find(wchar_t c, int nFrom = 0) const
    {
        for (int i = nFrom; i < n; ++i)
            if (p[i] == c)
                return i;
        return -1;
    }
    CString ToString() const { return CString(p, n); }
    // Into a string that keeps its buffer from token to token.
    void AssignTo(CString& str) const
    {
        // A length of zero or less gives an empty string.
        if (n <= 0)
        {
            SetEmpty(str);
            return;
        }
        wchar_t* pOut = str.GetBufferSetLength(n);
        if (n > 0)
            wmemcpy(pOut, p, static_cast<size_t>(n));
        str.ReleaseBuffer(n);
    }
};

// What the reader found wrong, in words.
struct ErrorWords
{
    int nCode;
    const wchar_t* words;
};
const ErrorWords kErrorWords[] = {
    {CXmlReader::XML_NOT_READING, L"the file is not open for reading"},
    {CXmlReader::XML_NO_SOURCE, L"there is nothing to read"},
    {CXmlReader::XML_ALREADY_AT_END, L"the file ends before the document is complete"},
    {CXmlReader::XML_SOURCE_ENDED, L"a tag holds a \"<\", or the file ends before the document is complete"},
    {CXmlReader::XML_TEXT_AT_END, L"the file ends before the document is complete"},
    {CXmlReader::XML_TOKEN_TOO_LONG, L"a tag or text is longer than 65,535 bytes"},
    {CXmlReader::XML_NOT_A_TAG, L"a tag is not closed by \">\" before the file ends"},
    {CXmlReader::XML_EMPTY_VALUE, L"an attribute has no value"},
    {CXmlReader::XML_VALUE_NOT_QUOTED, L"an attribute value is not in double quotes"},
    {CXmlReader::XML_CDATA_NOT_CLOSED, L"a CDATA section is not closed by \"]]>\""},
    {CXmlReader::XML_COMMENT_NOT_CLOSED, L"a comment is not closed by \"-->\""},
    {CXmlReader::XML_DECLARATION_NOT_CLOSED, L"the XML declaration is not closed by \"?>\""},
    {CXmlReader::XML_META_NOT_EMPTY, L"a meta element is not closed by \"/>\""},
    {CXmlReader::XML_QUOTE_NOT_CLOSED, L"an attribute value has no closing double quote"},
    {CXmlReader::XML_END_WITHOUT_START, L"an end tag has no start tag"},
    {CXmlReader::XML_END_MISMATCH, L"an end tag does not close the element opened last"},
};

} // namespace

CXmlReader::CXmlReader()
    : m_pFile(nullptr), m_pNext(nullptr), m_pLimit(nullptr), m_bFromFile(TRUE), m_bAtEnd(FALSE), m_nStandalone(1),
      m_nCodePage(CP_DOCUMENT_UTF8), m_nSize(0), m_nPosition(0), m_nStart(0), m_nLine(1), m_nTokenLine(1)
{
}

CXmlReader::~CXmlReader()
{
    Close();
}

int CXmlReader::Open(LPCTSTR lpszPath, LPCTSTR lpszSourceName)
{
    Close();
    m_bFromFile = TRUE;
    m_bAtEnd = FALSE;
    m_strPath.Empty();
    m_fault = XmlFault();
    m_strSourceName = lpszSourceName != nullptr && lpszSourceName[0] != L'\0' ? lpszSourceName : lpszPath;
    if (lpszPath == nullptr || (m_pFile = _wfopen(lpszPath, L"rb")) == nullptr)
        return OPEN_FAILED;
    // The file is read in blocks of its own; the stream's buffer would only
    // copy them once more.
    setvbuf(m_pFile, nullptr, _IONBF, 0);

    unsigned char mark[3] = {};
    // A file shorter than three bytes leaves zeros in mark, and nMark keeps them from being taken
    // for a byte order mark.
    const size_t nMark = fread(mark, 1, 3, m_pFile);
    if (nMark >= 2 && mark[0] == 0xFF && mark[1] == 0xFE)
    {
        Close();
        return OPEN_UTF16;
    }
    // Both passes start after a UTF-8 mark. Read as content, its bytes would form a text token
    // ahead of the declaration, and ReadDeclaration would refuse the file.
    m_nStart = (nMark == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) ? 3 : 0;
    _fseeki64(m_pFile, 0, SEEK_END);
    m_nSize = _ftelli64(m_pFile);
    _fseeki64(m_pFile, m_nStart, SEEK_SET);
    m_nPosition = m_nStart;

    // A trial pass: a missing declaration, a version other than 1.0 and the lack of a start tag
    // all end in the same result for the caller.
    const int nResult = ReadDeclaration();
    if (nResult != 0)
    {
        Close();
        return OPEN_NO_DECLARATION;
    }
    _fseeki64(m_pFile, m_nStart, SEEK_SET);
    m_nPosition = m_nStart;
    // Drops the block still buffered from the trial pass; the bytes must come again from m_nStart,
    // where the file now stands.
    m_pNext = m_pLimit = nullptr;
    m_nLine = 1;
    m_bAtEnd = FALSE;
    // The trial pass left the root open here. Kept, it would stand under the root pushed by the
    // second pass, and one end tag too many would go unnoticed.
    m_listOpen.RemoveAll();
    m_strPath = lpszPath;
    return 0;
}

int CXmlReader::OpenMemory(const void* pBytes, UINT nLength, LPCTSTR lpszSourceName)
{
    Close();
    m_bFromFile = FALSE;
    m_bAtEnd = FALSE;
    m_strPath.Empty();
    m_fault = XmlFault();
    m_strSourceName = lpszSourceName;
    if (pBytes == nullptr || nLength == 0)
        return MEMORY_EMPTY;

    // The bytes are copied, so the caller may release its own as soon as this returns. The four
    // zero bytes added at the end are not counted in m_nSize, and reading stops before them.
    m_pMemory.reset(new (std::nothrow) BYTE[static_cast<size_t>(nLength) + 4]);
    if (!m_pMemory)
        return MEMORY_NO_COPY;
    memcpy(m_pMemory.get(), pBytes, nLength);
    memset(m_pMemory.get() + nLength, 0, 4);
    m_nSize = nLength;
    RewindMemory();

    if (ReadDeclaration() != 0)
    {
        Close();
        return MEMORY_NO_DECLARATION;
    }
    RewindMemory();
    return 0;
}

void CXmlReader::RewindMemory()
{
    m_nPosition = 0;
    m_nLine = 1;
    m_pNext = m_pMemory.get();
    m_pLimit = m_pMemory ? m_pMemory.get() + m_nSize : nullptr;
    m_bAtEnd = FALSE;
    m_listOpen.RemoveAll();
}

// The first token must be the declaration. Line breaks ahead of it are skipped, but a single space
// comes back as a text token and gives DECLARATION_MISSING.
int CXmlReader::ReadDeclaration()
{
    CString strName;
    CStringArray arrAttributes;
    int nKind = -1;
    if (NextElement(strName, arrAttributes, nKind) != 0)
        return DECLARATION_UNREADABLE;
    if (nKind != XT_DECLARATION)
        return DECLARATION_MISSING;

    CString strVersion = L"version";
    GetAttribute(arrAttributes, strVersion);
    if (strVersion != L"1.0")
        return DECLARATION_BAD_VERSION;
    CString strEncoding = L"encoding";
    GetAttribute(arrAttributes, strEncoding);
    // Both a missing encoding and an empty one count as UTF-8.
    if (strEncoding.IsEmpty())
        strEncoding = L"UTF-8";
    CString strStandalone = L"standalone";
    GetAttribute(arrAttributes, strStandalone);

    m_strVersion = strVersion;
    m_strEncoding = strEncoding;
    // Takes effect in the middle of the pass: the tokens after the declaration, the root's name
    // among them, are already converted with this code page, and so is the whole second pass.
    m_nCodePage = XmlEncodingToCodePage(strEncoding);
    // Only the exact word "no" gives 0; a missing attribute counts as standalone.
    m_nStandalone = strStandalone == L"no" ? 0 : 1;

    for (;;)
    {
        // Text, comments and meta elements ahead of the root are passed over until a start tag
        // comes.
        if (NextElement(strName, arrAttributes, nKind) != 0)
            return DECLARATION_NO_ROOT;
        if (nKind == XT_START)
            break;
    }
    m_strRootName = strName;
    return 0;
}

// strNameValue goes in as the attribute's name and comes out as its value, empty when the name is
// not there. Names stand at even indexes with their values right after them, and the first of two
// equal names wins.
void CXmlReader::GetAttribute(const CStringArray& arrAttributes, CString& strNameValue)
{
    const INT_PTR nCount = arrAttributes.GetSize();
    for (INT_PTR i = 0; i + 1 < nCount; i += 2)
    {
        if (arrAttributes[i] == strNameValue)
        {
            strNameValue = arrAttributes[i + 1];
            return;
        }
    }
    strNameValue.Empty();
}

// Leaves m_fault, the code page and the source name alone, so a failed Open can still be described
// after it has closed the file.
void CXmlReader::Close()
{
    if (m_pFile != nullptr)
    {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
    m_pMemory.reset();
    m_pNext = m_pLimit = nullptr;
    m_nSize = 0;
    m_nPosition = 0;
    m_listOpen.RemoveAll();
}

// Fetches the next block and returns its first byte, or -1 at the end. Memory is one block from
// the start, so there is nothing more to fetch for it. Once m_bAtEnd is set, the next token read
// answers XML_ALREADY_AT_END.
int CXmlReader::ReadBlock()
{
    if (m_bFromFile && m_pFile != nullptr)
    {
        // Allocated at the first need and kept by Close for the next file. If it cannot be had,
        // the source counts as ended.
        if (!m_pBlock)
            m_pBlock.reset(new (std::nothrow) BYTE[BLOCK_SIZE]);
        const size_t nRead = m_pBlock ? fread(m_pBlock.get(), 1, BLOCK_SIZE, m_pFile) : 0;
        if (nRead > 0)
        {
            m_pNext = m_pBlock.get();
            m_pLimit = m_pNext + nRead;
            ++m_nPosition;
            return *m_pNext++;
        }
    }
    m_bAtEnd = TRUE;
    return -1;
}

// The result lives in m_wide and holds only until the next call. pBytes must end in a zero byte,
// which ReadToken writes after each token.
const std::wstring& CXmlReader::Convert(const char* pBytes, int nLength)
{
    // Plain ASCII, the bulk of every file, is widened directly.
    int nAscii = 0;
    // One unsigned comparison accepts 1 to 127: 'A' is 65 and gives 64, while 0 wraps round to the
    // largest value and 0x80 gives 127, and both of those stop the loop.
    while (nAscii < nLength && static_cast<unsigned char>(pBytes[nAscii]) - 1u < 0x7Fu)
        ++nAscii;
    // A zero byte ends the text here, just as it does for the conversion below.
    if (nAscii == nLength || pBytes[nAscii] == '\0')
    {
        m_wide.assign(pBytes, pBytes + nAscii);
        return m_wide;
    }
    m_wide.resize(static_cast<size_t>(nLength) + 1);
    const int nUnits = MultiByteToWideChar(static_cast<UINT>(m_nCodePage), 0, pBytes, -1, &m_wide[0], nLength + 1);
    // The count includes the terminator: a UTF-8 "é" is 2 bytes, gets room for 3 units, returns 2
    // and is cut to 1. A failed conversion gives an empty string.
    m_wide.resize(nUnits > 0 ? static_cast<size_t>(nUnits - 1) : 0);
    return m_wide;
}

int CXmlReader::NextElement(CString& strName, CStringArray& arrAttributes, int& nKind)
{
    const int nResult = ReadToken(strName, arrAttributes, nKind);
    // m_fault changes only on a failure, so it keeps the last one even after later reads succeed.
    if (nResult != 0)
    {
        m_fault.strSource = m_strSourceName;
        m_fault.nSize = m_nSize;
        m_fault.nCode = nResult;
        m_fault.nLine = m_nTokenLine;
        m_fault.strToken = m_strErrorToken;
    }
    return nResult;
}

int CXmlReader::ReadToken(CString& strName, CStringArray& arrAttributes, int& nKind)
{
    if (!HasSource())
        return XML_NO_SOURCE;
    if (m_bAtEnd)
        return XML_ALREADY_AT_END;
    if (!m_pToken)
    {
        // One byte above TOKEN_MAX holds the terminator of a token of full length. The buffer is
        // reused for every token.
        m_pToken.reset(new (std::nothrow) char[TOKEN_MAX + 1]);
        if (!m_pToken)
            return XML_NO_SOURCE;
    }
    char* const pToken = m_pToken.get();
    // Outside UTF-8, a byte of 0x80 or more is stored together with the one after it, which is
    // then not tested as a "<" or a line break. UTF-8 needs no such pairing, as none of the bytes
    // of its longer characters is below 0x80.
    const bool bDoubleByte = m_nCodePage != CP_DOCUMENT_UTF8;
    m_strErrorToken.Empty();

    int nByte = ReadByte();
    // A source that ends right after a ">" stops here; one with a line break after that ">" stops
    // below with XML_TEXT_AT_END.
    if (nByte < 0)
        return XML_SOURCE_ENDED;
    // Line breaks are dropped wherever they stand; they only count lines.
    while (nByte == '\r' || nByte == '\n')
    {
        // Only the line feed counts, so a CR LF pair is one line.
        m_nLine += nByte == '\n';
        nByte = ReadByte();
    }
    // Set once the leading breaks are passed, so that a message names the line the token itself
    // begins on.
    m_nTokenLine = m_nLine;
    if (nByte < 0)
        return XML_TEXT_AT_END;

    int nLength = 0;
    if (nByte != '<')
    {
        // Text, up to the next "<", which stays for the next token.
        for (; nByte != '<'; nByte = ReadByte())
        {
            // Text that runs into the end is not delivered: strName stays as it was.
            if (nByte < 0)
                return XML_TEXT_AT_END;
            if (nByte == '\r' || nByte == '\n')
            {
                m_nLine += nByte == '\n';
                continue;
            }
            if (nLength >= TOKEN_MAX)
                return XML_TOKEN_TOO_LONG;
            pToken[nLength++] = static_cast<char>(nByte);
            if (bDoubleByte && nByte >= 0x80)
            {
                const int nTrail = ReadByte();
                if (nTrail >= 0)
                {
                    if (nLength >= TOKEN_MAX)
                        return XML_TOKEN_TOO_LONG;
                    pToken[nLength++] = static_cast<char>(nTrail);
                }
            }
        }
        // There is a byte to step back over even when the "<" came first in a fresh block, since
        // ReadBlock leaves the byte it returns in the buffer.
        UnreadByte();
        pToken[nLength] = '\0';
        const std::wstring& text = Convert(pToken, nLength);
        DecodeInto(text.data(), static_cast<int>(text.size()), kTextEntities, strName);
        nKind = XT_TEXT;
        return 0;
    }

    // A tag, up to the ">" that closes it: inside a comment or CDATA section
    // only the ">" after "--" or "]]" does.
    bool bCommentOpen = false, bCommentClosed = false, bCdataOpen = false, bCdataClosed = false;
    // Stores a byte, then looks at the last two or three for the marks that open and close a
    // comment or CDATA section. Dashes may serve both: in "<!-->" the "!--" opens the comment and
    // the "-->" closes it.
    auto append = [&](int c) -> bool {
        if (nLength >= TOKEN_MAX)
            return false;
        pToken[nLength++] = static_cast<char>(c);
        if (nLength >= 3)
        {
            const char* t = pToken + nLength - 3;
            bCommentOpen = bCommentOpen || (t[0] == '!' && t[1] == '-' && t[2] == '-');
            bCommentClosed = bCommentClosed || (t[0] == '-' && t[1] == '-' && t[2] == '>');
        }
        const char* t = pToken + nLength - 2;
        bCdataOpen = bCdataOpen || (t[0] == '!' && t[1] == '[');
        bCdataClosed = bCdataClosed || (t[0] == ']' && t[1] == ']');
        return true;
    };
    // Stored directly, so that append has two bytes to look back on from its first call.
    pToken[nLength++] = '<';
    for (;;)
    {
        nByte = ReadByte();
        // An end inside a tag is left to ParseTag: "<!-- a" gives XML_NOT_A_TAG, while "<!-- a>"
        // gives XML_COMMENT_NOT_CLOSED.
        if (nByte < 0)
            break;
        if (nByte == '\r' || nByte == '\n')
        {
            m_nLine += nByte == '\n';
            continue;
        }
        if (nByte == '<' && !bCommentOpen && !bCdataOpen)
        {
            pToken[nLength] = '\0';
            // This result is shared with a source that simply ended, and the quoted token is what
            // tells the two apart in the message.
            m_strErrorToken = CString(Convert(pToken, nLength).c_str()).Left(QUOTE_MAX);
            return XML_SOURCE_ENDED;
        }
        if (!append(nByte))
            return XML_TOKEN_TOO_LONG;
        if (nByte == '>')
        {
            if (!(bCommentOpen && !bCommentClosed) && !(bCdataOpen && !bCdataClosed))
                break;
        }
        else if (bDoubleByte && nByte >= 0x80)
        {
            const int nTrail = ReadByte();
            if (nTrail >= 0 && !append(nTrail))
                return XML_TOKEN_TOO_LONG;
        }
    }

    pToken[nLength] = '\0';
    const std::wstring& tag = Convert(pToken, nLength);
    // ParseTag adds pairs at the end of the array, so the last tag's pairs have to go first.
    arrAttributes.RemoveAll();
    const int nResult = ParseTag(tag.data(), static_cast<int>(tag.size()), strName, arrAttributes, nKind);
    if (nResult != 0)
    {
        m_strErrorToken = CString(tag.c_str()).Left(QUOTE_MAX);
        return nResult;
    }

    if (nKind == XT_START)
    {
        m_listOpen.Push(strName.GetString(), strName.GetLength());
    }
    else if (nKind == XT_END)
    {
        // With "b" open inside "a", the end tag of "a" is refused and reported as "</a> (open:
        // <b>)". The list is left unchanged in that case.
        if (!m_listOpen.TailIs(strName.GetString(), strName.GetLength()))
        {
            m_strErrorToken = L"</" + strName + L">";
            if (m_listOpen.IsEmpty())
                return XML_END_WITHOUT_START;
            m_strErrorToken += L" (open: <" + m_listOpen.Tail() + L">)";
            return XML_END_MISMATCH;
        }
        m_listOpen.Pop();
    }
    return 0;
}

// Looks the code up in kErrorWords. Zero gives an empty string, and a code without an entry is
// given by its number.
CString CXmlReader::ErrorText(int nCode)
{
    for (const ErrorWords& entry : kErrorWords)
    {
        if (entry.nCode == nCode)
            return entry.words;
    }
    if (nCode == 0)
        return CString();
    CString strText;
    strText.Format(L"the reader stopped with code %d", nCode);
    return strText;
}

CString CXmlReader::OpenErrorText(int nResult, BOOL bFromMemory)
{
    if (nResult == 0)
        return CString();
    if (bFromMemory)
        return nResult == MEMORY_EMPTY     ? CString(L"it is empty")
               : nResult == MEMORY_NO_COPY ? CString(L"there is no memory to read it")
                                           : CString(L"it does not begin with an XML declaration "
                                                     L"(<?xml version=\"1.0\"?>) and a root element");
    switch (nResult)
    {
    case OPEN_FAILED:
        return L"it cannot be opened";
    case OPEN_UTF16:
        return L"it is written in UTF-16, which is not read";
    default:
        return L"it does not begin with an XML declaration (<?xml version=\"1.0\"?>) and a root element";
    }
}

CString CXmlReader::DescribeError(int nCode) const
{
    // Works on a copy, so the stored fault keeps its own code; the line, token and source are
    // those of the last failed read.
    XmlFault fault = m_fault;
    fault.nCode = nCode;
    return fault.Describe();
}

int CXmlReader::ParseTag(const wchar_t* pTag, int nTagLength, CString& strName, CStringArray& arrAttributes, int& nKind)
{
    auto whole = [&]() { strName = CString(pTag, nTagLength); };
    if (nTagLength < 2 || pTag[0] != L'<' || pTag[nTagLength - 1] != L'>')
    {
        whole();
        return XML_NOT_A_TAG;
    }
    Span inner{pTag + 1, nTagLength - 2};
    inner.Trim();

    if (inner.n > 0 && inner.p[0] == L'!')
    {
        if (inner.StartsWith(L"![CDATA[", true))
        {
            // 10 is the 8 characters of "![CDATA[" and the 2 of "]]". For "<![CDATA[ab]]>" inner
            // has 12, and the content is the 2 from offset 8, neither trimmed nor decoded.
            if (inner.n < 10 || !inner.EndsWith(L"]]"))
            {
                whole();
                return XML_CDATA_NOT_CLOSED;
            }
            nKind = XT_CDATA;
            Span{inner.p + 8, inner.n - 10}.AssignTo(strName);
            return 0;
        }
        if (inner.StartsWith(L"!--", false))
        {
            // The closing "--" may share its dashes with the opening one:
            // "<!-->" and "<!--->" are empty comments.
            if (!inner.EndsWith(L"--"))
            {
                whole();
                return XML_COMMENT_NOT_CLOSED;
            }
            nKind = XT_COMMENT;
            // "<!-- hi -->" leaves 9 characters in inner; without the 3 in front and the 2 behind,
            // " hi " remains and is trimmed. Below 5 the dashes are shared, and the content is
            // empty.
            Span content{inner.p + 3, inner.n > 5 ? inner.n - 5 : 0};
            content.Trim();
            content.AssignTo(strName);
            return 0;
        }
    }

    if (inner.n > 0 && inner.p[0] == L'/')
    {
        nKind = XT_END;
        ++inner.p;
        --inner.n;
    }
    else if (inner.n > 0 && inner.p[inner.n - 1] == L'/')
    {
        nKind = XT_EMPTY;
        --inner.n;
        inner.TrimRight();
    }
    else
    {
        nKind = XT_START;
    }

    Span name = inner;
    // Empty and placed at the end of inner, so a tag without a blank skips the attribute loop.
    Span rest{inner.p + inner.n, 0};
    const int nBlank = inner.Find(L' ');
    if (nBlank >= 0)
    {
        name.n = nBlank;
        // For "<ui id="1">" inner has 9 characters and the blank is at 2, which gives the name
        // "ui" and a rest of 6, "id="1"".
        rest = Span{inner.p + nBlank + 1, inner.n - nBlank - 1};
        rest.TrimLeft();
    }
    name.AssignTo(strName);

    if (name.Equals(L"?xml", true))
    {
        if (rest.n == 0 || rest.p[rest.n - 1] != L'?')
        {
            whole();
            return XML_DECLARATION_NOT_CLOSED;
        }
        // Replaces XT_START, so the declaration is not put on the list of open elements, where no
        // end tag would close it.
        nKind = XT_DECLARATION;
        --rest.n;
    }
    else if (name.Equals(L"meta", true))
    {
        if (nKind != XT_EMPTY)
        {
            whole();
            return XML_META_NOT_EMPTY;
        }
        nKind = XT_META;
    }

    for (int nEqual = rest.Find(L'='); nEqual >= 0; nEqual = rest.Find(L'='))
    {
        // Trimmed at both ends: the pairs after the first follow a blank.
        Span attribute{rest.p, nEqual};
        attribute.Trim();
        rest = Span{rest.p + nEqual + 1, rest.n - nEqual - 1};
        // The search starts at 1 to pass the opening quote. The value runs to the next quote, so
        // the equals sign in n="a=b" is not taken for another pair.
        const int nQuote = rest.Find(L'"', 1);
        if (nQuote < 0)
            return XML_QUOTE_NOT_CLOSED;
        Span value{rest.p, nQuote + 1};
        rest = Span{rest.p + nQuote + 1, rest.n - nQuote - 1};
        value.Trim();
        if (value.n == 0)
        {
            whole();
            return XML_EMPTY_VALUE;
        }
        // In a=1 b="2" the first quote found is the one before the 2; the value is then 1 b=" and
        // is refused, as it does not begin with a quote.
        if (value.n < 2 || value.p[0] != L'"' || value.p[value.n - 1] != L'"')
        {
            whole();
            return XML_VALUE_NOT_QUOTED;
        }
        const INT_PTR nPair = arrAttributes.GetSize();
        // Both places are made first and then filled where they stand, in the name and value order
        // GetAttribute relies on.
        arrAttributes.SetSize(nPair + 2);
        attribute.AssignTo(arrAttributes[nPair]);
        DecodeInto(value.p + 1, value.n - 2, kValueEntities, arrAttributes[nPair + 1]);
    }
    return 0;
}
