// CString: a UTF-16 string value.
//
// The object is one pointer to the characters (a length header sits in front
// of them), so it has the same layout in every module. Buffers come from the
// process heap, so a string made in one module may be freed in another.
#pragma once

#include <windows.h>
#include <cstdarg>
#include <cstddef>
#include <type_traits>

class CString;

namespace afx_detail {
// Variadic arguments for Format: a CString is passed as its characters.
inline const wchar_t* FormatArg(const CString& s);
template <class T>
inline const T& FormatArg(const T& v)
{
    static_assert(std::is_trivially_copyable<T>::value, "only plain values can be formatted");
    return v;
}
} // namespace afx_detail

class CString
{
public:
    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(LPCWSTR psz); // nullptr gives the empty string
    CString(std::nullptr_t);
    CString(LPCWSTR pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(const char* psz); // the system locale's default code page
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(LPCWSTR psz);
    CString& operator=(wchar_t ch);
    CString& operator=(const char* psz);

    operator LPCWSTR() const { return m_pchData; }
    LPCWSTR GetString() const { return m_pchData; }

    int GetLength() const;
    BOOL IsEmpty() const { return GetLength() == 0; }
    void Empty();

    wchar_t GetAt(int nIndex) const;
    void SetAt(int nIndex, wchar_t ch);
    template <class I, class = typename std::enable_if<std::is_integral<I>::value>::type>
    wchar_t operator[](I nIndex) const
    {
        return GetAt(static_cast<int>(nIndex));
    }

    CString& operator+=(const CString& s);
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

    // Ordinal comparison: <0, 0 or >0.
    int Compare(LPCWSTR psz) const;
    // Ordinal comparison of the lower-case forms.
    int CompareNoCase(LPCWSTR psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    // Index of the first match at or after nStart, or -1.
    int Find(wchar_t ch, int nStart = 0) const;
    int Find(LPCWSTR pszSub, int nStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(LPCWSTR pszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    // Without an argument these remove white space.
    void TrimLeft();
    void TrimLeft(wchar_t ch);
    void TrimLeft(LPCWSTR pszChars);
    void TrimRight();
    void TrimRight(wchar_t ch);
    void TrimRight(LPCWSTR pszChars);
    void Trim();
    void Trim(wchar_t ch);
    void Trim(LPCWSTR pszChars);

    // These return the number of replacements or removals.
    int Replace(wchar_t chOld, wchar_t chNew);
    int Replace(LPCWSTR pszOld, LPCWSTR pszNew);
    int Remove(wchar_t ch);
    // These return the new length.
    int Insert(int nIndex, wchar_t ch);
    int Insert(int nIndex, LPCWSTR psz);
    int Delete(int nIndex, int nCount = 1);

    // printf-style formatting with the wide conventions: %s and %c take wide
    // text, %hs/%S and %hc/%C narrow text (the system locale's default code
    // page), %ls/%ws and %lc/%wc wide text.
    template <class... A>
    void Format(LPCWSTR pszFormat, const A&... args)
    {
        FormatRaw(pszFormat, afx_detail::FormatArg(args)...);
    }
    template <class... A>
    void Format(UINT nFormatId, const A&... args)
    {
        CString fmt;
        fmt.LoadString(nFormatId);
        FormatRaw(fmt, afx_detail::FormatArg(args)...);
    }
    template <class... A>
    void AppendFormat(LPCWSTR pszFormat, const A&... args)
    {
        AppendFormatRaw(pszFormat, afx_detail::FormatArg(args)...);
    }
    void FormatV(LPCWSTR pszFormat, va_list args);
    void AppendFormatV(LPCWSTR pszFormat, va_list args);

    // Loads a string from the current resource module; FALSE when missing.
    BOOL LoadString(UINT nId);

    // Writable buffer of at least nMinBufLength characters plus terminator.
    LPWSTR GetBuffer(int nMinBufLength = 0);
    LPWSTR GetBufferSetLength(int nNewLength);
    // nNewLength -1 takes the length up to the first terminator.
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra();

private:
    struct Header
    {
        int nDataLength;
        int nAllocLength; // 0 only for the shared empty string
    };
    Header* GetHeader() const { return reinterpret_cast<Header*>(m_pchData) - 1; }
    void Assign(LPCWSTR pch, int nLength);
    void Append(LPCWSTR pch, int nLength);
    void Reserve(int nLength); // keeps the content
    void SetLength(int nLength);
    void Release();
    void FormatRaw(LPCWSTR pszFormat, ...);
    void AppendFormatRaw(LPCWSTR pszFormat, ...);

    LPWSTR m_pchData;
};

// The string nId of the current resource module; empty when missing.
CString AfxLoadText(UINT nId);

static_assert(sizeof(CString) == sizeof(void*), "CString is one pointer");

inline const wchar_t* afx_detail::FormatArg(const CString& s)
{
    return s.GetString();
}

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCWSTR b);
bool operator==(LPCWSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCWSTR b);
bool operator!=(LPCWSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCWSTR b);
bool operator<(LPCWSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);
