#include "XmlFile.h"

#include <cstring>
#include <new>

namespace {
const int CP_DOCUMENT_UTF8 = 65001;

// The entities this engine writes. They are decoded in one pass, so that the
// text an entity stands for is never read as an entity again ("&amp;lt;" is
// "&lt;"); an ampersand that starts none of them is kept as it stands, as
// files written before the ampersand was escaped hold raw ones.
struct Entity
{
    const wchar_t* name;
    const wchar_t* text;
};
const Entity kValueEntities[] = {{L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&amp;", L"&"}};
const Entity kTextEntities[] = {
    {L"&lt;", L"<"}, {L"&gt;", L">"}, {L"&quot;", L"\""}, {L"&#13;", L"\r\n"}, {L"&amp;", L"&"}};

template <size_t N>
void DecodeEntities(CString& strText, const Entity (&entities)[N])
{
    if (strText.Find(L'&') < 0)
        return;
    CString strOut;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength;)
    {
        const Entity* pFound = nullptr;
        if (strText[i] == L'&')
            for (const Entity& entity : entities)
                if (wcsncmp(strText.GetString() + i, entity.name, wcslen(entity.name)) == 0)
                    pFound = &entity;
        if (pFound != nullptr)
        {
            strOut += pFound->text;
            i += static_cast<int>(wcslen(pFound->name));
        }
        else
        {
            strOut += strText[i++];
        }
    }
    strText = strOut;
}

void DecodeAttributeValue(CString& strValue)
{
    DecodeEntities(strValue, kValueEntities);
}

// The ampersand goes first, so that the entities written after it stay whole.
CString EscapeAttributeValue(const CString& strValue)
{
    CString strOut = strValue;
    strOut.Replace(L"&", L"&amp;");
    strOut.Replace(L"<", L"&lt;");
    strOut.Replace(L">", L"&gt;");
    strOut.Replace(L"\"", L"&quot;");
    return strOut;
}
} // namespace

CXmlFile::CXmlFile()
    : m_pFile(nullptr), m_bReading(TRUE), m_bFromFile(TRUE), m_bAtEnd(FALSE), m_nStandalone(1),
      m_nCodePage(CP_DOCUMENT_UTF8), m_nSize(0), m_nPosition(0), m_bWriteFailed(FALSE)
{
}

CXmlFile::~CXmlFile()
{
    Close();
}

int CXmlFile::EncodingToCodePage(LPCTSTR lpszEncoding)
{
    if (lpszEncoding == nullptr)
        return 0;
    if (_wcsicmp(lpszEncoding, L"UTF-8") == 0)
        return 65001;
    if (_wcsicmp(lpszEncoding, L"GB2312") == 0)
        return 936;
    if (_wcsicmp(lpszEncoding, L"BIG5") == 0)
        return 950;
    return 0;
}

CString CXmlFile::EscapeText(LPCTSTR lpszText)
{
    CString strOut = lpszText ? lpszText : L"";
    strOut.Replace(L"&", L"&amp;");
    strOut.Replace(L"<", L"&lt;");
    strOut.Replace(L">", L"&gt;");
    strOut.Replace(L"\"", L"&quot;");
    strOut.Replace(L"\n", L"&#13;");
    strOut.Remove(L'\r');
    return strOut;
}

// ---------------------------------------------------------------- reading

int CXmlFile::Open(LPCTSTR lpszPath)
{
    Close();
    m_bReading = TRUE;
    m_bFromFile = TRUE;
    m_bAtEnd = FALSE;
    m_strPath.Empty();
    if (lpszPath == nullptr || (m_pFile = _wfopen(lpszPath, L"rb")) == nullptr)
        return OPEN_FAILED;

    unsigned char mark[3] = {};
    const size_t nMark = fread(mark, 1, 3, m_pFile);
    if (nMark >= 2 && mark[0] == 0xFF && mark[1] == 0xFE)
    {
        Close();
        return OPEN_UTF16;
    }
    const long long nStart = (nMark == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) ? 3 : 0;
    _fseeki64(m_pFile, 0, SEEK_END);
    m_nSize = _ftelli64(m_pFile);
    _fseeki64(m_pFile, nStart, SEEK_SET);
    m_nPosition = nStart;

    const int nResult = ReadDeclaration();
    if (nResult != 0)
    {
        Close();
        return OPEN_NO_DECLARATION;
    }
    _fseeki64(m_pFile, nStart, SEEK_SET);
    m_nPosition = nStart;
    m_bAtEnd = FALSE;
    m_listOpen.RemoveAll();
    m_strPath = lpszPath;
    return 0;
}

int CXmlFile::OpenMemory(const void* pBytes, UINT nLength)
{
    Close();
    m_bReading = TRUE;
    m_bFromFile = FALSE;
    m_bAtEnd = FALSE;
    m_strPath.Empty();
    if (pBytes == nullptr || nLength == 0)
        return MEMORY_EMPTY;

    m_pMemory.reset(new (std::nothrow) BYTE[static_cast<size_t>(nLength) + 4]);
    if (!m_pMemory)
        return MEMORY_NO_COPY;
    memcpy(m_pMemory.get(), pBytes, nLength);
    memset(m_pMemory.get() + nLength, 0, 4);
    m_nSize = nLength;
    m_nPosition = 0;

    if (ReadDeclaration() != 0)
    {
        Close();
        return MEMORY_NO_DECLARATION;
    }
    m_nPosition = 0;
    m_bAtEnd = FALSE;
    m_listOpen.RemoveAll();
    return 0;
}

int CXmlFile::ReadDeclaration()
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
    if (strEncoding.IsEmpty())
        strEncoding = L"UTF-8";
    CString strStandalone = L"standalone";
    GetAttribute(arrAttributes, strStandalone);

    m_strVersion = strVersion;
    m_strEncoding = strEncoding;
    m_nCodePage = EncodingToCodePage(strEncoding);
    m_nStandalone = strStandalone == L"no" ? 0 : 1;

    for (;;)
    {
        if (NextElement(strName, arrAttributes, nKind) != 0)
            return DECLARATION_NO_ROOT;
        if (nKind == XT_START)
            break;
    }
    m_strRootName = strName;
    return 0;
}

void CXmlFile::GetAttribute(const CStringArray& arrAttributes, CString& strNameValue)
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

void CXmlFile::Close()
{
    if (m_pFile != nullptr)
    {
        if (fclose(m_pFile) != 0 && !m_bReading)
            m_bWriteFailed = TRUE;
        m_pFile = nullptr;
    }
    m_pMemory.reset();
    m_nSize = 0;
    m_nPosition = 0;
    m_listOpen.RemoveAll();
}

int CXmlFile::ReadByte()
{
    int nByte = -1;
    if (m_bFromFile)
    {
        if (m_pFile != nullptr)
            nByte = _fgetc_nolock(m_pFile); // the file belongs to this object alone
        if (nByte == EOF)
            nByte = -1;
    }
    else if (m_pMemory && m_nPosition < m_nSize)
    {
        nByte = m_pMemory[static_cast<size_t>(m_nPosition)];
    }
    if (nByte < 0)
    {
        m_bAtEnd = TRUE;
        return -1;
    }
    ++m_nPosition;
    return nByte;
}

void CXmlFile::UnreadByte(int nByte)
{
    if (m_bFromFile && m_pFile != nullptr)
        ungetc(nByte, m_pFile);
    --m_nPosition;
}

CString CXmlFile::Convert(const char* pBytes, int nLength) const
{
    CString strOut;
    if (nLength <= 0)
        return strOut;
    LPWSTR pBuffer = strOut.GetBuffer(nLength + 1);
    const int nUnits = m_converter.ToWide(pBytes, pBuffer, nLength + 1, static_cast<UINT>(m_nCodePage));
    strOut.ReleaseBuffer(nUnits > 0 ? nUnits : 0);
    return strOut;
}

int CXmlFile::NextElement(CString& strName, CStringArray& arrAttributes, int& nKind)
{
    if (!m_bReading)
        return XML_NOT_READING;
    if (m_bFromFile ? m_pFile == nullptr : !m_pMemory)
        return XML_NO_SOURCE;
    if (m_bAtEnd)
        return XML_ALREADY_AT_END;
    if (!m_pToken)
    {
        m_pToken.reset(new (std::nothrow) char[TOKEN_MAX + 1]);
        if (!m_pToken)
            return XML_NO_SOURCE;
    }
    char* const pToken = m_pToken.get();

    int nByte = ReadByte();
    if (nByte < 0)
        return XML_SOURCE_ENDED;

    enum
    {
        NOTHING,
        TAG,
        TEXT
    } state = NOTHING;
    int nLength = 0;
    // Comment and CDATA markers seen in the tag so far.
    bool bCommentOpen = false, bCommentClosed = false, bCdataOpen = false, bCdataClosed = false;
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
        if (nLength >= 2)
        {
            const char* t = pToken + nLength - 2;
            bCdataOpen = bCdataOpen || (t[0] == '!' && t[1] == '[');
            bCdataClosed = bCdataClosed || (t[0] == ']' && t[1] == ']');
        }
        return true;
    };

    bool bTagDone = false;
    for (; nByte >= 0 && !bTagDone; nByte = bTagDone ? nByte : ReadByte())
    {
        if (nByte == '\r' || nByte == '\n')
            continue;
        if (nByte == '<')
        {
            if (state == NOTHING)
            {
                state = TAG;
                append(nByte);
            }
            else if (state == TEXT)
            {
                UnreadByte(nByte);
                pToken[nLength] = '\0';
                strName = Convert(pToken, nLength);
                DecodeEntities(strName, kTextEntities);
                nKind = XT_TEXT;
                return 0;
            }
            else if (bCommentOpen || bCdataOpen)
            {
                if (!append(nByte))
                    return XML_TOKEN_TOO_LONG;
            }
            else
            {
                return XML_SOURCE_ENDED;
            }
        }
        else if (nByte == '>' && state == TAG)
        {
            if (!append(nByte))
                return XML_TOKEN_TOO_LONG;
            bTagDone = !(bCommentOpen && !bCommentClosed) && !(bCdataOpen && !bCdataClosed);
        }
        else
        {
            if (state == NOTHING)
                state = TEXT;
            if (!append(nByte))
                return XML_TOKEN_TOO_LONG;
            if (m_nCodePage != CP_DOCUMENT_UTF8 && nByte >= 0x80)
            {
                const int nTrail = ReadByte();
                if (nTrail >= 0 && !append(nTrail))
                    return XML_TOKEN_TOO_LONG;
            }
        }
    }

    if (state != TAG)
        return XML_TEXT_AT_END;

    pToken[nLength] = '\0';
    const CString strTag = Convert(pToken, nLength);
    arrAttributes.RemoveAll();
    const int nResult = ParseTag(strTag, strName, arrAttributes, nKind);
    if (nResult != 0)
    {
        // Settings files are read again and again: a damaged one is shown
        // once, naming the file.
        if (m_bShowDamage && FirstReportOfDamage(m_strPath))
        {
            CString strMessage;
            strMessage.Format(L"XML error! (NextElement)(%d)", nResult);
            if (!m_strPath.IsEmpty())
                strMessage += L"\n" + m_strPath;
            AfxMessageBox(strMessage, MB_OK);
        }
        return nResult;
    }

    if (nKind == XT_START)
    {
        m_listOpen.AddTail(strName);
    }
    else if (nKind == XT_END)
    {
        if (m_listOpen.IsEmpty())
            return XML_END_WITHOUT_START;
        if (m_listOpen.GetTail() != strName)
            return XML_END_MISMATCH;
        m_listOpen.RemoveTail();
    }
    return 0;
}

BOOL CXmlFile::FirstReportOfDamage(LPCTSTR lpszPath)
{
    if (!lpszPath || !*lpszPath)
        return TRUE;
    // The key holds a hash of the contents, so a file mended (or damaged
    // otherwise) while the program runs is reported again.
    unsigned long long hash = 14695981039346656037ull;
    HANDLE hFile = ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        BYTE buffer[4096];
        DWORD nRead = 0;
        DWORD nTotal = 0;
        while (nTotal < (16u << 20) && ::ReadFile(hFile, buffer, sizeof(buffer), &nRead, nullptr) && nRead > 0)
        {
            for (DWORD i = 0; i < nRead; ++i)
            {
                hash ^= buffer[i];
                hash *= 1099511628211ull;
            }
            nTotal += nRead;
        }
        ::CloseHandle(hFile);
    }
    CString strKey;
    strKey.Format(L"damaged|%016llx|", hash);
    CString strPath(lpszPath);
    strPath.MakeUpper();
    return AfxFirstReport(strKey + strPath);
}

int CXmlFile::ParseTag(const CString& strTag, CString& strName, CStringArray& arrAttributes, int& nKind)
{
    const int nTagLength = strTag.GetLength();
    if (nTagLength < 2 || strTag[0] != L'<' || strTag[nTagLength - 1] != L'>')
    {
        strName = strTag;
        return XML_NOT_A_TAG;
    }
    CString strInner = strTag.Mid(1, nTagLength - 2);
    strInner.Trim();

    if (!strInner.IsEmpty() && strInner[0] == L'!')
    {
        const int nInner = strInner.GetLength();
        if (strInner.Left(8).CompareNoCase(L"![CDATA[") == 0)
        {
            if (nInner < 10 || strInner.Right(2) != L"]]")
            {
                strName = strTag;
                return XML_CDATA_NOT_CLOSED;
            }
            nKind = XT_CDATA;
            strName = strInner.Mid(8, nInner - 10);
            return 0;
        }
        if (strInner.Left(3) == L"!--")
        {
            // The closing "--" may share its dashes with the opening one:
            // "<!-->" and "<!--->" are empty comments.
            if (strInner.Right(2) != L"--")
            {
                strName = strTag;
                return XML_COMMENT_NOT_CLOSED;
            }
            nKind = XT_COMMENT;
            strName = nInner > 5 ? strInner.Mid(3, nInner - 5) : CString();
            strName.Trim();
            return 0;
        }
    }

    if (!strInner.IsEmpty() && strInner[0] == L'/')
    {
        nKind = XT_END;
        strInner = strInner.Mid(1);
    }
    else if (!strInner.IsEmpty() && strInner[strInner.GetLength() - 1] == L'/')
    {
        nKind = XT_EMPTY;
        strInner = strInner.Left(strInner.GetLength() - 1);
        strInner.TrimRight();
    }
    else
    {
        nKind = XT_START;
    }

    CString strRest;
    const int nBlank = strInner.Find(L' ');
    if (nBlank >= 0)
    {
        strName = strInner.Left(nBlank);
        strRest = strInner.Mid(nBlank + 1);
        strRest.TrimLeft();
    }
    else
    {
        strName = strInner;
    }

    if (strName.CompareNoCase(L"?xml") == 0)
    {
        if (strRest.IsEmpty() || strRest[strRest.GetLength() - 1] != L'?')
        {
            strName = strTag;
            return XML_DECLARATION_NOT_CLOSED;
        }
        nKind = XT_DECLARATION;
        strRest = strRest.Left(strRest.GetLength() - 1);
    }
    else if (strName.CompareNoCase(L"meta") == 0)
    {
        if (nKind != XT_EMPTY)
        {
            strName = strTag;
            return XML_META_NOT_EMPTY;
        }
        nKind = XT_META;
    }

    for (int nEqual = strRest.Find(L'='); nEqual >= 0; nEqual = strRest.Find(L'='))
    {
        // Trimmed at both ends: the pairs after the first follow a blank.
        CString strAttribute = strRest.Left(nEqual);
        strAttribute.Trim();
        strRest = strRest.Mid(nEqual + 1);
        const int nQuote = strRest.Find(L'"', 1);
        if (nQuote < 0)
            return XML_QUOTE_NOT_CLOSED;
        CString strValue = strRest.Left(nQuote + 1);
        strRest = strRest.Mid(nQuote + 1);
        strValue.Trim();
        if (strValue.IsEmpty())
        {
            strName = strTag;
            return XML_EMPTY_VALUE;
        }
        const int nValue = strValue.GetLength();
        if (nValue < 2 || strValue[0] != L'"' || strValue[nValue - 1] != L'"')
        {
            strName = strTag;
            return XML_VALUE_NOT_QUOTED;
        }
        strValue = strValue.Mid(1, nValue - 2);
        DecodeAttributeValue(strValue);
        arrAttributes.Add(strAttribute);
        arrAttributes.Add(strValue);
    }
    return 0;
}

// ---------------------------------------------------------------- writing

int CXmlFile::Create(LPCTSTR lpszPath)
{
    Close();
    m_bReading = FALSE;
    m_bFromFile = TRUE;
    m_bAtEnd = FALSE;
    m_bWriteFailed = FALSE;
    if (lpszPath == nullptr || (m_pFile = _wfopen(lpszPath, L"wb")) == nullptr)
        return CREATE_FAILED;
    return 0;
}

BOOL CXmlFile::IsValidName(const CString& strName)
{
    if (strName.IsEmpty())
        return FALSE;
    const WCHAR c = strName[0];
    if (c == L'_' || (c >= 1 && c <= 9))
        return FALSE;
    if (strName.Left(3).CompareNoCase(L"xml") == 0)
        return FALSE;
    return strName.FindOneOf(L" :\"<>") < 0;
}

BOOL CXmlFile::FormatTag(LPCTSTR lpszOpen, const CString& strName, const CStringArray& arrItems, int nFirstPair,
                         LPCTSTR lpszClose, CString& strOut)
{
    const INT_PTR nCount = arrItems.GetSize();
    if (nCount < nFirstPair || (nCount - nFirstPair) % 2 != 0)
        return FALSE;
    strOut = lpszOpen;
    strOut += strName;
    for (INT_PTR i = nFirstPair; i < nCount; i += 2)
    {
        strOut += L" ";
        strOut += arrItems[i];
        strOut += L"=\"";
        strOut += EscapeAttributeValue(arrItems[i + 1]);
        strOut += L"\"";
    }
    strOut += lpszClose;
    return TRUE;
}

BOOL CXmlFile::FormatToken(CStringArray& arrItems, int nKind, CString& strOut)
{
    strOut.Empty();
    const INT_PTR nCount = arrItems.GetSize();
    const CString strFirst = nCount > 0 ? arrItems[0] : CString();
    switch (nKind)
    {
    case XT_DECLARATION:
    {
        const CString strEncoding = nCount > 1 ? arrItems[1] : CString();
        const CString strStandalone = nCount > 2 ? arrItems[2] : CString();
        CStringArray arrPairs;
        arrPairs.Add(L"version");
        arrPairs.Add(strFirst.IsEmpty() ? CString(L"1.0") : strFirst);
        if (!strEncoding.IsEmpty())
        {
            arrPairs.Add(L"encoding");
            arrPairs.Add(strEncoding);
            m_nCodePage = EncodingToCodePage(strEncoding);
        }
        if (strStandalone.CompareNoCase(L"no") == 0)
        {
            arrPairs.Add(L"standalone");
            arrPairs.Add(L"no");
        }
        return FormatTag(L"<?", L"xml", arrPairs, 0, L" ?>", strOut);
    }
    case XT_META:
        return FormatTag(L"<", L"META", arrItems, 0, L" />", strOut);
    case XT_START:
        if (!IsValidName(strFirst) || !FormatTag(L"<", strFirst, arrItems, 1, L">", strOut))
            return FALSE;
        m_listOpen.AddTail(strFirst);
        return TRUE;
    case XT_END:
        if (nCount < 1 || m_listOpen.IsEmpty() || m_listOpen.GetTail() != strFirst)
            return FALSE;
        m_listOpen.RemoveTail();
        strOut = L"</" + strFirst + L">";
        return TRUE;
    case XT_EMPTY:
        return IsValidName(strFirst) && FormatTag(L"<", strFirst, arrItems, 1, L" />", strOut);
    case XT_COMMENT:
        strOut = L"<!-- " + strFirst + L" -->";
        return TRUE;
    case XT_CDATA:
        strOut = L"<![CDATA[" + strFirst + L"]]>";
        return TRUE;
    default:
        return FALSE;
    }
}

int CXmlFile::WriteToken(CStringArray& arrItems, int nKind)
{
    int nResult;
    CString strText;
    if (m_bReading)
        nResult = WRITE_WHILE_READING;
    else if (m_pFile == nullptr)
        nResult = WRITE_NO_FILE;
    else if (!FormatToken(arrItems, nKind, strText))
        nResult = WRITE_NOTHING_FORMATTED;
    else
        nResult = WriteText(strText);
    arrItems.RemoveAll();
    return nResult;
}

int CXmlFile::WriteText(LPCTSTR lpszText)
{
    if (m_bReading)
        return WRITE_WHILE_READING;
    if (m_pFile == nullptr)
        return WRITE_NO_FILE;
    if (lpszText == nullptr || lpszText[0] == L'\0')
        return 0;
    const UINT nCodePage = static_cast<UINT>(m_nCodePage);
    const int nBytes = m_converter.ToMultiByte(lpszText, nullptr, 0, nCodePage);
    if (nBytes <= 0)
    {
        m_bWriteFailed = TRUE;
        return WRITE_FAILED;
    }
    std::unique_ptr<char[]> pBytes(new (std::nothrow) char[static_cast<size_t>(nBytes) + 1]);
    if (!pBytes || m_converter.ToMultiByte(lpszText, pBytes.get(), nBytes + 1, nCodePage) != nBytes ||
        fwrite(pBytes.get(), 1, static_cast<size_t>(nBytes), m_pFile) != static_cast<size_t>(nBytes))
    {
        m_bWriteFailed = TRUE;
        return WRITE_FAILED;
    }
    return 0;
}

int CXmlFile::WriteDeclaration(LPCTSTR lpszEncoding, LPCTSTR lpszStandalone)
{
    CStringArray arrItems;
    arrItems.Add(L"1.0");
    arrItems.Add(lpszEncoding ? lpszEncoding : L"");
    arrItems.Add(lpszStandalone ? lpszStandalone : L"");
    return WriteTokenLine(arrItems, XT_DECLARATION);
}

// A token of one item on a line of its own.
int CXmlFile::WriteItemLine(LPCTSTR lpszItem, int nKind)
{
    CStringArray arrItems;
    arrItems.Add(lpszItem);
    return WriteTokenLine(arrItems, nKind);
}

int CXmlFile::WriteTokenLine(CStringArray& arrItems, int nKind)
{
    const int nResult = WriteToken(arrItems, nKind);
    WriteText(L"\r\n");
    return nResult;
}

int CXmlFile::WriteComment(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        return WRITE_NO_NAME;
    return WriteItemLine(lpszText, XT_COMMENT);
}

int CXmlFile::WriteStartTag(LPCTSTR lpszName)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    return WriteItemLine(lpszName, XT_START);
}

int CXmlFile::WriteEndTag(LPCTSTR lpszName)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    return WriteItemLine(lpszName, XT_END);
}

int CXmlFile::WriteElement(LPCTSTR lpszName, LPCTSTR lpszText)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    CStringArray arrItems;
    arrItems.Add(lpszName);
    WriteToken(arrItems, XT_START);
    const int nResult = WriteText(EscapeText(lpszText));
    arrItems.Add(lpszName);
    WriteToken(arrItems, XT_END);
    WriteText(L"\r\n");
    return nResult;
}

int CXmlFile::WriteIntElement(LPCTSTR lpszName, int nValue, int nRadix)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    if (nRadix < 2 || nRadix > 36)
        nRadix = 10;
    WCHAR szValue[40] = {};
    _itow_s(nValue, szValue, 40, nRadix);
    return WriteElement(lpszName, szValue);
}
