/*
 * Turns tokens and element lines into text, converts that text to the document code page and
 * gathers the bytes for a CWorkFile. A token goes from WriteToken through FormatToken and
 * WriteText to PutText, while WriteElement builds its whole line itself and calls PutText
 * directly. FormatToken also changes state: a declaration that names an encoding sets m_nCodePage
 * for the text that follows, and m_listWritten makes end tags come in reverse order of the start
 * tags. Create must come first and Close last; m_bWriteFailed stays set between them and decides
 * whether the file is put in place.
 */
#include "XmlWriter.h"

#include "WorkFile.h"

#include <cwchar>

namespace {
// Bytes gathered before a write.
const size_t BLOCK_SIZE = 64 * 1024;

// The escapes of element text ("&#13;" for LF, CR dropped) or, with
// bValue, of an attribute value (line ends kept raw).
void AppendEscaped(const wchar_t* p, std::wstring& out, bool bValue)
{
    // Null text counts as empty, so WriteElement with a null text writes a start tag and an end
    // tag with nothing between.
    if (p == nullptr)
        return;
    for (; *p; ++p)
    {
        // An apostrophe needs no escape because FormatTag puts values between double quotes. The
        // text a<"b" becomes a&lt;&quot;b&quot;.
        switch (*p)
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\n':
            if (bValue)
                out += L'\n';
            else
                out += L"&#13;";
            break;
        case L'\r':
            if (bValue)
                out += L'\r';
            break;
        default:
            out += *p;
            break;
        }
    }
}
} // namespace

CXmlWriter::CXmlWriter() : m_nCodePage(65001), m_bWriteFailed(FALSE), m_bPlaceFailed(FALSE) {}

CXmlWriter::~CXmlWriter()
{
    // A writer destroyed without a call to Close still puts its file in place, provided no write
    // failed.
    Close();
}

CString CXmlWriter::EscapeText(LPCTSTR lpszText)
{
    std::wstring out;
    AppendEscaped(lpszText, out, false);
    return CString(out.c_str(), static_cast<int>(out.size()));
}

int CXmlWriter::Create(LPCTSTR lpszPath)
{
    // The file before this one is finished first, since Close can set both flags; clearing them
    // earlier would carry its failure over to the new file.
    Close();
    m_bWriteFailed = FALSE;
    m_bPlaceFailed = FALSE;
    if (lpszPath == nullptr)
        return CREATE_FAILED;
    m_pOut = std::make_unique<CWorkFile>(lpszPath);
    if (!m_pOut->IsOpen())
    {
        m_pOut.reset();
        return CREATE_FAILED;
    }
    // PutText flushes only after appending, so a block can grow past BLOCK_SIZE; the extra 1024
    // bytes take a usual overshoot without a new allocation.
    m_output.reserve(BLOCK_SIZE + 1024);
    return 0;
}

void CXmlWriter::Close()
{
    if (m_pOut != nullptr)
    {
        // The last block must go out before Commit, as its failure has to stop the file from being
        // put in place.
        FlushOutput();
        if (!m_bWriteFailed && !m_pOut->Commit())
            m_bWriteFailed = m_bPlaceFailed = TRUE;
        m_pOut.reset();
    }
    m_output.clear();
    m_listWritten.RemoveAll();
}

// An earlier failed write is no reason to refuse: later calls still run, and the failure counts at
// Close. A derived class can override this to refuse for reasons of its own.
int CXmlWriter::CanWrite() const
{
    if (m_pOut == nullptr)
        return WRITE_NO_FILE;
    return 0;
}

void CXmlWriter::FlushOutput()
{
    if (m_output.empty())
        return;
    if (m_pOut == nullptr || !m_pOut->Write(m_output.data(), static_cast<DWORD>(m_output.size())))
        m_bWriteFailed = TRUE;
    // The block is dropped after a failure too, so it is not tried again; m_bWriteFailed remembers
    // the loss.
    m_output.clear();
}

BOOL CXmlWriter::PutText(const wchar_t* pText, size_t nLength)
{
    // ASCII is the same in every document code page.
    size_t nAscii = 0;
    while (nAscii < nLength && pText[nAscii] < 0x80)
        ++nAscii;
    // Narrowing each unit to one byte loses nothing here, because the loop stopped at the first
    // unit of 0x80 or above.
    m_output.append(pText, pText + nAscii);
    if (nAscii < nLength)
    {
        const wchar_t* pRest = pText + nAscii;
        const int nRest = static_cast<int>(nLength - nAscii);
        const UINT nCodePage = static_cast<UINT>(m_nCodePage);
        // The first call only measures, the second converts. For "Café" in UTF-8, nAscii is 3,
        // nRest is 1 and nBytes is 2, so five bytes are added in all.
        const int nBytes = WideCharToMultiByte(nCodePage, 0, pRest, nRest, nullptr, 0, nullptr, nullptr);
        if (nBytes <= 0)
        {
            m_bWriteFailed = TRUE;
            return FALSE;
        }
        const size_t nOld = m_output.size();
        m_output.resize(nOld + static_cast<size_t>(nBytes));
        if (WideCharToMultiByte(nCodePage, 0, pRest, nRest, &m_output[nOld], nBytes, nullptr, nullptr) != nBytes)
        {
            // Takes off the room made for the conversion; the ASCII bytes before it stay in the
            // block.
            m_output.resize(nOld);
            m_bWriteFailed = TRUE;
            return FALSE;
        }
    }
    if (m_output.size() >= BLOCK_SIZE)
        FlushOutput();
    return TRUE;
}

BOOL CXmlWriter::IsValidName(const CString& strName)
{
    const int nLength = strName.GetLength();
    if (nLength == 0)
        return FALSE;
    const wchar_t* p = strName.GetString();
    if (p[0] == L'_' || (p[0] >= 1 && p[0] <= 9))
        return FALSE;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so names that begin with
    // "xml", "XML" or "Xml" are all refused, "xmlData" among them.
    if (nLength >= 3 && (p[0] | 0x20) == L'x' && (p[1] | 0x20) == L'm' && (p[2] | 0x20) == L'l')
        return FALSE;
    for (int i = 0; i < nLength; ++i)
    {
        // A space would end the name and start an attribute, and a quote or angle bracket would
        // break the tag; the colon rules out names with a namespace prefix.
        if (p[i] == L' ' || p[i] == L':' || p[i] == L'"' || p[i] == L'<' || p[i] == L'>')
            return FALSE;
    }
    return TRUE;
}

BOOL CXmlWriter::FormatTag(LPCTSTR lpszOpen, const CString& strName, const CStringArray& arrItems, int nFirstPair,
                           LPCTSTR lpszClose, CString& strOut)
{
    const INT_PTR nCount = arrItems.GetSize();
    // What follows nFirstPair must be whole name, value pairs. The items "book", "id", "7" with
    // nFirstPair 1 leave two and give <book id="7">; a fourth item would be refused, with strOut
    // untouched.
    if (nCount < nFirstPair || (nCount - nFirstPair) % 2 != 0)
        return FALSE;
    std::wstring out = lpszOpen;
    out += strName.GetString();
    for (INT_PTR i = nFirstPair; i < nCount; i += 2)
    {
        out += L' ';
        out += arrItems[i].GetString();
        out += L"=\"";
        AppendEscaped(arrItems[i + 1], out, true);
        out += L'"';
    }
    out += lpszClose;
    strOut = CString(out.c_str(), static_cast<int>(out.size()));
    return TRUE;
}

// The first item is the version, the element name or the content, depending on nKind. A refused
// token returns FALSE with strOut empty.
BOOL CXmlWriter::FormatToken(CStringArray& arrItems, int nKind, CString& strOut)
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
            // Set before the declaration is converted, so it is itself written in the encoding it
            // names. An encoding that is not recognised selects the system code page.
            m_nCodePage = XmlEncodingToCodePage(strEncoding);
        }
        // Only "no" is written, whatever its case; with another value the attribute is left out.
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
        // Pushed only once the tag is formatted, so a refused start tag does not wait for an end
        // tag.
        m_listWritten.Push(strFirst.GetString(), strFirst.GetLength());
        return TRUE;
    case XT_END:
        // The name must be that of the last start tag still open: after "a" and "b" are started,
        // the end of "a" is refused until "b" has ended.
        if (nCount < 1 || !m_listWritten.TailIs(strFirst.GetString(), strFirst.GetLength()))
            return FALSE;
        m_listWritten.Pop();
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

int CXmlWriter::WriteToken(CStringArray& arrItems, int nKind)
{
    // Checked before formatting, because FormatToken changes the code page and the list of open
    // tags even if nothing is written afterwards.
    int nResult = CanWrite();
    CString strText;
    if (nResult == 0)
    {
        if (!FormatToken(arrItems, nKind, strText))
            nResult = WRITE_NOTHING_FORMATTED;
        else
            nResult = WriteText(strText);
    }
    // Emptied on every path, refused tokens included, so the caller can fill the same array for
    // the next token.
    arrItems.RemoveAll();
    return nResult;
}

// The text goes out as it is, without escaping; element text has to pass through EscapeText first.
int CXmlWriter::WriteText(LPCTSTR lpszText)
{
    if (const int nRefused = CanWrite())
        return nRefused;
    if (lpszText == nullptr || lpszText[0] == L'\0')
        return 0;
    return PutText(lpszText, wcslen(lpszText)) ? 0 : WRITE_FAILED;
}

int CXmlWriter::WriteDeclaration(LPCTSTR lpszEncoding, LPCTSTR lpszStandalone)
{
    // The positions are those FormatToken reads: version, encoding, standalone. A null argument
    // becomes an empty item, which leaves its attribute out.
    CStringArray arrItems;
    arrItems.Add(L"1.0");
    arrItems.Add(lpszEncoding ? lpszEncoding : L"");
    arrItems.Add(lpszStandalone ? lpszStandalone : L"");
    return WriteTokenLine(arrItems, XT_DECLARATION);
}

// A token of one item on a line of its own.
int CXmlWriter::WriteItemLine(LPCTSTR lpszItem, int nKind)
{
    CStringArray arrItems;
    arrItems.Add(lpszItem);
    return WriteTokenLine(arrItems, nKind);
}

int CXmlWriter::WriteTokenLine(CStringArray& arrItems, int nKind)
{
    const int nResult = WriteToken(arrItems, nKind);
    // The line end is written even after a refused token, and the result returned is the token's
    // alone.
    WriteText(L"\r\n");
    return nResult;
}

int CXmlWriter::WriteComment(LPCTSTR lpszText)
{
    if (lpszText == nullptr)
        return WRITE_NO_NAME;
    return WriteItemLine(lpszText, XT_COMMENT);
}

int CXmlWriter::WriteStartTag(LPCTSTR lpszName)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    return WriteItemLine(lpszName, XT_START);
}

int CXmlWriter::WriteEndTag(LPCTSTR lpszName)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    return WriteItemLine(lpszName, XT_END);
}

int CXmlWriter::WriteElement(LPCTSTR lpszName, LPCTSTR lpszText)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    if (const int nRefused = CanWrite())
        return nRefused;
    // Start tag, text and end tag in one piece; a refused name leaves the
    // text alone on its line, as the two tags would be refused one by one.
    const bool bTags = IsValidName(lpszName) != FALSE;
    // The buffer is a member so that its memory serves one element after another. These tags do
    // not enter m_listWritten, as both are written here.
    m_escaped.clear();
    if (bTags)
        m_escaped.append(L"<").append(lpszName).append(L">");
    const size_t nTextStart = m_escaped.size();
    AppendEscaped(lpszText, m_escaped, false);
    const bool bText = m_escaped.size() > nTextStart;
    if (bTags)
        m_escaped.append(L"</").append(lpszName).append(L">");
    m_escaped.append(L"\r\n");
    const BOOL bWritten = PutText(m_escaped.data(), m_escaped.size());
    return bWritten || !bText ? 0 : WRITE_FAILED;
}

int CXmlWriter::WriteIntElement(LPCTSTR lpszName, int nValue, int nRadix)
{
    if (lpszName == nullptr || lpszName[0] == L'\0')
        return WRITE_NO_NAME;
    // _itow_s accepts only radixes 2 to 36, so others fall back to decimal.
    if (nRadix < 2 || nRadix > 36)
        nRadix = 10;
    // The longest result is 32 binary digits and the closing zero, 33 units. A negative value gets
    // a minus sign only in radix 10; -1 in radix 16 is "ffffffff".
    WCHAR szValue[40] = {};
    _itow_s(nValue, szValue, 40, nRadix);
    return WriteElement(lpszName, szValue);
}
