/*
 * Converts zero-terminated text between UTF-16 and byte encodings through the Windows conversion
 * calls, and reads the system locale's default code page once, at construction. Both directions
 * take the same path: measure the result first, then return early or convert straight into the
 * caller's buffer. The stored code page plays no part in the conversions, which take theirs as a
 * parameter.
 */
#include "CodePage.h"

#include <cwchar>

CCodePage::CCodePage() : m_nDefaultCodePage(0)
{
    // The locale value arrives as decimal digits; when the call fails, the member keeps its 0.
    WCHAR szValue[16] = {};
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE, szValue, 16) > 0)
        m_nDefaultCodePage = static_cast<int>(wcstol(szValue, nullptr, 10));
}

CCodePage::~CCodePage() = default;

int CCodePage::ToWide(LPCSTR lpszText, LPWSTR lpBuffer, int nBufferUnits, UINT nCodePage) const
{
    if (lpszText == nullptr || lpszText[0] == '\0')
        return 0;
    // The size with the terminator, then the conversion itself.
    const int nNeeded = MultiByteToWideChar(nCodePage, 0, lpszText, -1, nullptr, 0);
    if (nNeeded <= 0)
    {
        if (lpBuffer != nullptr && nBufferUnits > 0)
            lpBuffer[0] = L'\0';
        return 0;
    }
    if (lpBuffer == nullptr || nBufferUnits <= 0)
        return nNeeded - 1;
    // Both counts include the terminator: "abc" needs 4 units, so a buffer of 3 gives -1.
    if (nNeeded > nBufferUnits)
    {
        lpBuffer[0] = L'\0';
        return -1;
    }
    const int nWritten = MultiByteToWideChar(nCodePage, 0, lpszText, -1, lpBuffer, nBufferUnits);
    if (nWritten <= 0)
    {
        lpBuffer[0] = L'\0';
        return 0;
    }
    lpBuffer[nWritten - 1] = L'\0';
    return nWritten - 1;
}

int CCodePage::ToMultiByte(LPCWSTR lpszText, LPSTR lpBuffer, int nBufferBytes, UINT nCodePage) const
{
    if (lpszText == nullptr || lpszText[0] == L'\0')
        return 0;
    const int nNeeded = WideCharToMultiByte(nCodePage, 0, lpszText, -1, nullptr, 0, nullptr, nullptr);
    if (nNeeded <= 0)
    {
        if (lpBuffer != nullptr && nBufferBytes > 0)
            lpBuffer[0] = '\0';
        return 0;
    }
    // A size query for L"abc" in a single-byte code page returns 3, so the caller must allocate
    // one byte more.
    if (lpBuffer == nullptr || nBufferBytes <= 0)
        return nNeeded - 1;
    if (nNeeded > nBufferBytes)
    {
        lpBuffer[0] = '\0';
        return -1;
    }
    const int nWritten = WideCharToMultiByte(nCodePage, 0, lpszText, -1, lpBuffer, nBufferBytes, nullptr, nullptr);
    if (nWritten <= 0)
    {
        lpBuffer[0] = '\0';
        return 0;
    }
    lpBuffer[nWritten - 1] = '\0';
    return nWritten - 1;
}
