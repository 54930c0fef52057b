/*
 * Stores UTF-16 text behind one pointer, converts narrow text to it and formats values into it.
 * Assign and Append are the usual way in: they call Reserve for space and SetLength to write the
 * length and terminator, while Release gives a buffer back. Strings without a buffer point at one
 * static empty value whose allocation length is 0, and the memory helpers test that 0 before they
 * write or free. Formatting parses the wide format itself, pads text on its own, and hands numbers
 * to the C library through a rebuilt narrow format. The result grows in a separate string and
 * reaches the target at the end.
 */
#include "AfxString.h"
#include "AfxModule.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

// The shared empty string: a header with no allocation and a terminator.
struct EmptyString
{
    // The two lengths must keep the order and size of CString::Header, with the terminator right
    // behind them, because GetHeader steps back one Header from the character pointer.
    int nDataLength;
    int nAllocLength;
    wchar_t chNil;
};
// Not const, since m_pchData is a writable pointer, yet it must stay unchanged: every string
// without a buffer in this module shares it.
EmptyString g_empty = {0, 0, 0};

LPWSTR EmptyData()
{
    return &g_empty.chNil;
}

// Null counts as length 0, which is how the LPCWSTR overloads come to treat null as empty text.
int SafeLength(LPCWSTR psz)
{
    return psz ? static_cast<int>(wcslen(psz)) : 0;
}

// ASCII is folded by arithmetic, 'A' (65) to 'a' (97), which spares a system call for common text;
// other characters go through CharLowerBuffW one at a time.
wchar_t FoldLower(wchar_t ch)
{
    if (ch < 0x80)
        return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch + 32) : ch;
    wchar_t buf[1] = {ch};
    CharLowerBuffW(buf, 1);
    return buf[0];
}

// The system locale's default code page, used for every narrow text.
UINT SystemCodePage()
{
    // The lookup runs once, on first use, and the result is kept. The locale value arrives as
    // decimal digits, hence wcstoul; a failed query or a value of 0 falls back to CP_ACP.
    static UINT s_nCodePage = [] {
        wchar_t szValue[16];
        UINT n = 0;
        if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE, szValue, 16) > 0)
            n = static_cast<UINT>(wcstoul(szValue, nullptr, 10));
        return n ? n : static_cast<UINT>(CP_ACP);
    }();
    return s_nCodePage;
}

bool IsSpace(wchar_t ch)
{
    return iswspace(ch) != 0;
}

// The test on ch matters because wcschr also finds the terminator of the set, so a zero character
// would otherwise count as a member. A null set matches nothing.
bool InSet(wchar_t ch, LPCWSTR pszSet)
{
    return pszSet && ch && wcschr(pszSet, ch);
}

} // namespace

CString::CString() : m_pchData(EmptyData()) {}

// Starts from the shared empty value because Assign reads the current header before it stores
// anything. The characters are copied, so the two strings have separate buffers.
CString::CString(const CString& other) : m_pchData(EmptyData())
{
    Assign(other.m_pchData, other.GetLength());
}

// Takes over the buffer and leaves the source as a valid empty string, so its destructor does not
// free what now belongs here.
CString::CString(CString&& other) noexcept : m_pchData(other.m_pchData)
{
    other.m_pchData = EmptyData();
}

CString::CString(LPCWSTR psz) : m_pchData(EmptyData())
{
    Assign(psz, SafeLength(psz));
}

CString::CString(std::nullptr_t) : m_pchData(EmptyData()) {}

// Takes exactly nLength characters without looking for a terminator, so pch must have that many
// readable. Null or a length of 0 or less gives the empty string.
CString::CString(LPCWSTR pch, int nLength) : m_pchData(EmptyData())
{
    if (pch && nLength > 0)
        Assign(pch, nLength);
}

CString::CString(wchar_t ch, int nRepeat) : m_pchData(EmptyData())
{
    if (nRepeat > 0)
    {
        // Reserve gives uninitialised space here; the loop fills it and SetLength then adds the
        // terminator.
        Reserve(nRepeat);
        for (int i = 0; i < nRepeat; ++i)
            m_pchData[i] = ch;
        SetLength(nRepeat);
    }
}

CString::CString(const char* psz) : m_pchData(EmptyData())
{
    *this = psz;
}

CString::~CString()
{
    Release();
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        Assign(other.m_pchData, other.GetLength());
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    // Without this test a self-move would free the buffer and then keep pointing at it.
    if (this != &other)
    {
        Release();
        m_pchData = other.m_pchData;
        other.m_pchData = EmptyData();
    }
    return *this;
}

CString& CString::operator=(LPCWSTR psz)
{
    Assign(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    Assign(&ch, 1);
    return *this;
}

// Converts in two passes, the first to measure and the second to write. With length -1 the count
// includes the terminator: "abc" measures 4, so nChars is 3. A failed measurement returns 0 and
// gives -1, which ends as the empty string, like null or empty input.
CString& CString::operator=(const char* psz)
{
    int nChars = 0;
    if (psz && *psz)
        nChars = MultiByteToWideChar(SystemCodePage(), 0, psz, -1, nullptr, 0) - 1;
    if (nChars <= 0)
    {
        Empty();
        return *this;
    }
    Reserve(nChars);
    // The call writes the terminator as well, hence nChars + 1; Reserve allocates one character
    // beyond the requested length for it.
    MultiByteToWideChar(SystemCodePage(), 0, psz, -1, m_pchData, nChars + 1);
    SetLength(nChars);
    return *this;
}

int CString::GetLength() const
{
    return GetHeader()->nDataLength;
}

// Gives the buffer back instead of keeping its capacity, so pointers obtained earlier from
// GetBuffer or GetString become invalid.
void CString::Empty()
{
    Release();
    m_pchData = EmptyData();
}

// An index outside the text reads as the terminator character instead of touching memory;
// operator[] relies on this too.
wchar_t CString::GetAt(int nIndex) const
{
    return (nIndex >= 0 && nIndex < GetLength()) ? m_pchData[nIndex] : L'\0';
}

// Ignores an index outside the text. As an empty string has no valid index, this cannot write to
// the shared empty value.
void CString::SetAt(int nIndex, wchar_t ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_pchData[nIndex] = ch;
}

CString& CString::operator+=(const CString& s)
{
    Append(s.m_pchData, s.GetLength());
    return *this;
}

CString& CString::operator+=(LPCWSTR psz)
{
    Append(psz, SafeLength(psz));
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    Append(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, LPCWSTR b)
{
    CString r(a);
    r += b;
    return r;
}
// A null left operand becomes the empty string, so the result is then a copy of b.
CString operator+(LPCWSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, wchar_t b)
{
    CString r(a);
    r += b;
    return r;
}
CString operator+(wchar_t a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

// Compares UTF-16 units up to the first terminator, whatever the stored length; null is compared
// as empty text.
int CString::Compare(LPCWSTR psz) const
{
    return wcscmp(m_pchData, psz ? psz : L"");
}

// Folding to lower case decides how punctuation sorts: "_" (95) comes before "A", which folds to
// 97, while Compare puts it after "A" (65).
int CString::CompareNoCase(LPCWSTR psz) const
{
    const wchar_t* a = m_pchData;
    const wchar_t* b = psz ? psz : L"";
    for (;; ++a, ++b)
    {
        wchar_t ca = FoldLower(*a), cb = FoldLower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, INT_MAX);
}

// Out-of-range arguments are clamped, not refused. On "abcdef", Mid(4, 10) becomes start 4 and
// count 2, giving "ef"; Mid(-1, 3) becomes start 0 with the count unchanged, giving "abc".
CString CString::Mid(int nFirst, int nCount) const
{
    int nLength = GetLength();
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    if (nCount < 0)
        nCount = 0;
    // Compared by subtraction because nFirst + nCount could overflow when the one-argument Mid
    // passes INT_MAX.
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    int nLength = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > nLength)
        nCount = nLength;
    return CString(m_pchData + nLength - nCount, nCount);
}

int CString::Find(wchar_t ch, int nStart) const
{
    int nLength = GetLength();
    if (nStart < 0)
        nStart = 0;
    for (int i = nStart; i < nLength; ++i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

// An empty or null pszSub matches at nStart itself, provided nStart lies within the text or at its
// end. The search runs up to the first terminator.
int CString::Find(LPCWSTR pszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart > GetLength())
        return -1;
    if (!pszSub || !*pszSub)
        return nStart;
    const wchar_t* p = wcsstr(m_pchData + nStart, pszSub);
    return p ? static_cast<int>(p - m_pchData) : -1;
}

int CString::ReverseFind(wchar_t ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(LPCWSTR pszCharSet) const
{
    int nLength = GetLength();
    for (int i = 0; i < nLength; ++i)
        if (InSet(m_pchData[i], pszCharSet))
            return i;
    return -1;
}

void CString::MakeUpper()
{
    if (GetLength())
        CharUpperBuffW(m_pchData, static_cast<DWORD>(GetLength()));
}

void CString::MakeLower()
{
    if (GetLength())
        CharLowerBuffW(m_pchData, static_cast<DWORD>(GetLength()));
}

void CString::MakeReverse()
{
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j)
    {
        wchar_t t = m_pchData[i];
        m_pchData[i] = m_pchData[j];
        m_pchData[j] = t;
    }
}

// Counts the leading white space first and removes it with one Delete, so the remaining text moves
// once; a count of 0 makes Delete do nothing.
void CString::TrimLeft()
{
    int n = 0, nLength = GetLength();
    while (n < nLength && IsSpace(m_pchData[n]))
        ++n;
    Delete(0, n);
}

void CString::TrimLeft(wchar_t ch)
{
    int n = 0, nLength = GetLength();
    while (n < nLength && m_pchData[n] == ch)
        ++n;
    Delete(0, n);
}

void CString::TrimLeft(LPCWSTR pszChars)
{
    int n = 0, nLength = GetLength();
    while (n < nLength && InSet(m_pchData[n], pszChars))
        ++n;
    Delete(0, n);
}

// Shortens in place by moving the terminator. The buffer keeps its size; FreeExtra can give the
// rest back.
void CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsSpace(m_pchData[n - 1]))
        --n;
    if (n < GetLength())
        SetLength(n);
}

void CString::TrimRight(wchar_t ch)
{
    int n = GetLength();
    while (n > 0 && m_pchData[n - 1] == ch)
        --n;
    if (n < GetLength())
        SetLength(n);
}

void CString::TrimRight(LPCWSTR pszChars)
{
    int n = GetLength();
    while (n > 0 && InSet(m_pchData[n - 1], pszChars))
        --n;
    if (n < GetLength())
        SetLength(n);
}

void CString::Trim()
{
    // Trimming the right end first leaves fewer characters for TrimLeft to move.
    TrimRight();
    TrimLeft();
}

void CString::Trim(wchar_t ch)
{
    TrimRight(ch);
    TrimLeft(ch);
}

void CString::Trim(LPCWSTR pszChars)
{
    TrimRight(pszChars);
    TrimLeft(pszChars);
}

int CString::Replace(wchar_t chOld, wchar_t chNew)
{
    int nCount = 0;
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < GetLength(); ++i)
    {
        if (m_pchData[i] == chOld)
        {
            m_pchData[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

// Searches the original and builds the result apart, so pszOld and pszNew may point into this
// string and inserted text is not searched again. Replacing "aa" with "b" in "aaa" hits at 0,
// continues at 2 and appends the remaining "a": "ba", count 1. A null pszNew deletes the matches;
// an empty pszOld changes nothing.
int CString::Replace(LPCWSTR pszOld, LPCWSTR pszNew)
{
    int nOld = SafeLength(pszOld);
    if (nOld == 0)
        return 0;
    int nNew = SafeLength(pszNew);
    CString result;
    int nCount = 0, nPos = 0, nLength = GetLength();
    for (;;)
    {
        const wchar_t* p = wcsstr(m_pchData + nPos, pszOld);
        if (!p)
            break;
        int nHit = static_cast<int>(p - m_pchData);
        result.Append(m_pchData + nPos, nHit - nPos);
        result.Append(pszNew, nNew);
        nPos = nHit + nOld;
        ++nCount;
    }
    // Without a match the string and its buffer stay as they are.
    if (nCount)
    {
        result.Append(m_pchData + nPos, nLength - nPos);
        *this = static_cast<CString&&>(result);
    }
    return nCount;
}

// Packs the kept characters to the front in one pass; j cannot pass i, so nothing is overwritten
// before it is read. Removing '-' from "a-b-c" leaves j at 3 of 5 and returns 2.
int CString::Remove(wchar_t ch)
{
    int nLength = GetLength(), j = 0;
    for (int i = 0; i < nLength; ++i)
        if (m_pchData[i] != ch)
            m_pchData[j++] = m_pchData[i];
    if (j < nLength)
        SetLength(j);
    return nLength - j;
}

int CString::Insert(int nIndex, wchar_t ch)
{
    // A zero ch makes this an empty text, so nothing is inserted.
    wchar_t sz[2] = {ch, 0};
    return Insert(nIndex, sz);
}

// Clamps the index to the text, so a negative one inserts at the front and a large one appends.
int CString::Insert(int nIndex, LPCWSTR psz)
{
    int nInsert = SafeLength(psz);
    int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nLength)
        nIndex = nLength;
    if (nInsert > 0)
    {
        CString source(psz, nInsert); // psz may point into this string
        Reserve(nLength + nInsert);
        // Opens the gap from the end of the text. Inserting "cd" at 2 in "abef" moves "ef" from 2
        // to 4, then fills 2 and 3, for a length of 6. The terminator is not moved; SetLength
        // writes a new one.
        wmemmove(m_pchData + nIndex + nInsert, m_pchData + nIndex, nLength - nIndex);
        wmemcpy(m_pchData + nIndex, source.m_pchData, nInsert);
        SetLength(nLength + nInsert);
    }
    return GetLength();
}

// A negative index becomes 0 without shortening nCount, and a count reaching past the end is cut
// there. A count of 0 or less removes nothing.
int CString::Delete(int nIndex, int nCount)
{
    int nLength = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < nLength)
    {
        if (nCount > nLength - nIndex)
            nCount = nLength - nIndex;
        wmemmove(m_pchData + nIndex, m_pchData + nIndex + nCount, nLength - nIndex - nCount);
        SetLength(nLength - nCount);
    }
    return GetLength();
}

BOOL CString::LoadString(UINT nId)
{
    const wchar_t* pRes = nullptr;
    // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself in pRes
    // and returns its length. That text need not be terminated, so it is copied by length.
    int nLength = ::LoadStringW(AfxGetResourceHandle(), nId, reinterpret_cast<LPWSTR>(&pRes), 0);
    if (nLength <= 0 || !pRes)
    {
        Empty();
        return FALSE;
    }
    Assign(pRes, nLength);
    return TRUE;
}

CString AfxLoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

// Reserves even for a request of 0, because an empty string must leave the shared value before
// anyone writes through the pointer. After writing, call ReleaseBuffer to set the new length; the
// pointer lasts until the buffer is replaced or freed.
LPWSTR CString::GetBuffer(int nMinBufLength)
{
    int nLength = GetLength();
    Reserve(nMinBufLength > nLength ? nMinBufLength : nLength);
    return m_pchData;
}

// Sets the length at once, so the terminator is in place, but characters beyond the old text are
// uninitialised until the caller fills them.
LPWSTR CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = 0;
    Reserve(nNewLength);
    SetLength(nNewLength);
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    Header* h = GetHeader();
    if (h->nAllocLength == 0)
        return;
    // The scan is bounded by the allocation, so text written without a terminator yields the full
    // capacity instead of reading on.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(wcsnlen(m_pchData, static_cast<size_t>(h->nAllocLength)));
    if (nNewLength > h->nAllocLength)
        nNewLength = h->nAllocLength;
    SetLength(nNewLength);
}

// The copy is allocated at exact size and moving it in frees the larger buffer. An empty string
// that still held a buffer returns to the shared value.
void CString::FreeExtra()
{
    if (GetHeader()->nAllocLength > GetLength())
    {
        CString copy(m_pchData, GetLength());
        *this = static_cast<CString&&>(copy);
    }
}

void CString::Assign(LPCWSTR pch, int nLength)
{
    if (nLength <= 0)
    {
        Empty();
        return;
    }
    // Copies first when the source lies in this string, as in s = s.GetString() + 2, since the
    // plain copy below needs ranges that do not overlap.
    if (pch >= m_pchData && pch <= m_pchData + GetLength())
    { // a part of this string
        CString copy(pch, nLength);
        *this = static_cast<CString&&>(copy);
        return;
    }
    if (GetHeader()->nAllocLength < nLength)
    {
        // The old text is not needed, so it is freed before Reserve would copy it. m_pchData must
        // point at the empty value first, because Reserve reads and releases whatever it finds
        // there.
        Release();
        m_pchData = EmptyData();
        Reserve(nLength);
    }
    wmemcpy(m_pchData, pch, nLength);
    SetLength(nLength);
}

void CString::Append(LPCWSTR pch, int nLength)
{
    if (nLength <= 0)
        return;
    int nOld = GetLength();
    // Growing would free the buffer that pch points into, so the piece is copied out first. When
    // the capacity suffices, the characters stay put and wmemmove copes with overlap.
    if (pch >= m_pchData && pch <= m_pchData + nOld && GetHeader()->nAllocLength < nOld + nLength)
    {
        CString copy(pch, nLength);
        Append(copy.m_pchData, nLength);
        return;
    }
    Reserve(nOld + nLength);
    wmemmove(m_pchData + nOld, pch, nLength);
    SetLength(nOld + nLength);
}

// Makes room for nLength characters plus terminator, possibly moving the buffer, and leaves the
// data length alone. Growth is at least half the old capacity: from 10, a request for 11 allocates
// 15, while 40 allocates 40.
void CString::Reserve(int nLength)
{
    Header* h = GetHeader();
    if (nLength <= h->nAllocLength && h->nAllocLength > 0)
        return;
    // At least 1, because an allocation length of 0 marks the shared empty value.
    int nAlloc = nLength < 1 ? 1 : nLength;
    if (h->nAllocLength > 0 && nAlloc < h->nAllocLength + h->nAllocLength / 2)
        nAlloc = h->nAllocLength + h->nAllocLength / 2; // amortised growth
    size_t nBytes = sizeof(Header) + (static_cast<size_t>(nAlloc) + 1) * sizeof(wchar_t);
    Header* n = static_cast<Header*>(HeapAlloc(GetProcessHeap(), 0, nBytes));
    // Running out of memory raises an exception that cannot be continued, so callers do not check
    // for failure.
    if (!n)
        RaiseException(STATUS_NO_MEMORY, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    n->nAllocLength = nAlloc;
    n->nDataLength = h->nDataLength;
    LPWSTR pNew = reinterpret_cast<LPWSTR>(n + 1);
    // The extra character is the terminator. The old buffer must be released after this copy.
    wmemcpy(pNew, m_pchData, h->nDataLength + 1);
    Release();
    m_pchData = pNew;
}

// Expects nLength to fit the allocation. For the shared empty value it does nothing, which
// protects that value from being written.
void CString::SetLength(int nLength)
{
    Header* h = GetHeader();
    if (h->nAllocLength == 0)
        return;
    h->nDataLength = nLength;
    m_pchData[nLength] = L'\0';
}

// Decides by the allocation length rather than by address, so an empty value belonging to another
// module is not freed either. m_pchData is left dangling: callers must replace it at once or be
// destroying the string.
void CString::Release()
{
    Header* h = GetHeader();
    if (h->nAllocLength > 0)
        HeapFree(GetProcessHeap(), 0, h);
}

// Formatting

namespace {

// Zero padding applies on the left; left alignment overrides it and fills with spaces on the
// right.
void AppendPadded(CString& out, LPCWSTR pch, int nLength, int nWidth, bool bLeft, bool bZero)
{
    int nPad = nWidth > nLength ? nWidth - nLength : 0;
    if (!bLeft)
        for (int i = 0; i < nPad; ++i)
            out += bZero ? L'0' : L' ';
    out += CString(pch, nLength);
    if (bLeft)
        for (int i = 0; i < nPad; ++i)
            out += L' ';
}

CString Widen(const char* psz, int nLength)
{
    CString s;
    if (nLength <= 0)
        return s;
    // The length is given explicitly, so no terminator is counted and n is the exact number of
    // characters. It can be smaller than the number of bytes.
    int n = MultiByteToWideChar(SystemCodePage(), 0, psz, nLength, nullptr, 0);
    if (n > 0)
    {
        MultiByteToWideChar(SystemCodePage(), 0, psz, nLength, s.GetBufferSetLength(n), n);
        s.ReleaseBuffer(n);
    }
    return s;
}

// Appends a number formatted by the C library from a narrow format.
template <class T>
void AppendNumber(CString& out, const char* narrowFmt, T value)
{
    char buf[512];
    int n = __mingw_snprintf(buf, sizeof buf, narrowFmt, value);
    if (n < 0)
        return;
    // The return value is the length needed without the terminator, so 512 already does not fit.
    // The number is then formatted again into a heap block of the exact size; if that cannot be
    // allocated, nothing is appended.
    if (n >= static_cast<int>(sizeof buf))
    {
        char* big = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<size_t>(n) + 1));
        if (!big)
            return;
        __mingw_snprintf(big, static_cast<size_t>(n) + 1, narrowFmt, value);
        for (int i = 0; i < n; ++i)
            out += static_cast<wchar_t>(static_cast<unsigned char>(big[i]));
        HeapFree(GetProcessHeap(), 0, big);
        return;
    }
    // Going through unsigned char keeps a byte above 127 from turning into a large value by sign
    // extension.
    for (int i = 0; i < n; ++i)
        out += static_cast<wchar_t>(static_cast<unsigned char>(buf[i]));
}

// The length prefix of a conversion, which decides the type read from the argument list. I, z and
// t share Ptr; I32 means the same as no prefix.
enum class Size
{
    Default,
    Char,
    Short,
    Long,
    LongLong,
    Ptr,
    Max,
    LongDouble,
    Wide
};

// Copies literal runs whole and handles one conversion per turn. Each argument must be read with
// the type it was passed as, or those after it are misread. A null format appends nothing.
void FormatInto(CString& out, LPCWSTR fmt, va_list args)
{
    if (!fmt)
        return;
    for (const wchar_t* p = fmt; *p;)
    {
        if (*p != L'%')
        {
            const wchar_t* q = p;
            while (*q && *q != L'%')
                ++q;
            out += CString(p, static_cast<int>(q - p));
            p = q;
            continue;
        }
        // Remembers the percent sign so that an incomplete or unknown conversion can be copied out
        // as written.
        const wchar_t* start = p++;
        if (*p == L'%')
        {
            out += L'%';
            ++p;
            continue;
        }
        char flags[8];
        int nFlags = 0;
        bool bLeft = false, bZero = false;
        while (*p == L'-' || *p == L'+' || *p == L' ' || *p == L'#' || *p == L'0')
        {
            if (*p == L'-')
                bLeft = true;
            if (*p == L'0')
                bZero = true;
            // Holds seven flags and the terminator; further ones are dropped from the copy, though
            // bLeft and bZero still register them.
            if (nFlags < 7)
                flags[nFlags++] = static_cast<char>(*p);
            ++p;
        }
        flags[nFlags] = 0;
        int nWidth = -1, nPrecision = -1;
        if (*p == L'*')
        {
            nWidth = va_arg(args, int);
            if (nWidth < 0)
            {
                bLeft = true;
                nWidth = -nWidth;
            }
            ++p;
        }
        else
        {
            // -1 means no width, so the first digit starts from 0: "12" gives 1, then 1 * 10 + 2 =
            // 12. A leading 0 was already taken as a flag.
            for (; *p >= L'0' && *p <= L'9'; ++p)
                nWidth = (nWidth < 0 ? 0 : nWidth * 10) + (*p - L'0');
        }
        if (*p == L'.')
        {
            ++p;
            // A point without digits means precision 0, so "%.s" prints no characters. A negative
            // value from '*' stays below 0 and counts as no precision.
            nPrecision = 0;
            if (*p == L'*')
            {
                nPrecision = va_arg(args, int);
                ++p;
            }
            else
            {
                for (; *p >= L'0' && *p <= L'9'; ++p)
                    nPrecision = nPrecision * 10 + (*p - L'0');
            }
        }
        Size size = Size::Default;
        // Longer prefixes are tested before their shorter beginnings: hh before h, ll before l,
        // I64 and I32 before I. Otherwise the rest of the prefix would be taken for the conversion
        // letter.
        if (p[0] == L'h' && p[1] == L'h')
        {
            size = Size::Char;
            p += 2;
        }
        else if (*p == L'h')
        {
            size = Size::Short;
            ++p;
        }
        else if (p[0] == L'l' && p[1] == L'l')
        {
            size = Size::LongLong;
            p += 2;
        }
        else if (*p == L'l')
        {
            size = Size::Long;
            ++p;
        }
        else if (*p == L'w')
        {
            size = Size::Wide;
            ++p;
        }
        else if (*p == L'L')
        {
            size = Size::LongDouble;
            ++p;
        }
        else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
        {
            size = Size::LongLong;
            p += 3;
        }
        else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2')
        {
            size = Size::Default;
            p += 3;
        }
        else if (*p == L'I' || *p == L'z' || *p == L't')
        {
            size = Size::Ptr;
            ++p;
        }
        else if (*p == L'j')
        {
            size = Size::Max;
            ++p;
        }
        wchar_t conv = *p;
        // The format ended inside a conversion, so its text is kept: "100%" prints as "100%".
        if (!conv)
        {
            out += CString(start, static_cast<int>(p - start));
            break;
        }
        ++p;

        // Narrow format for the C library: flags, width, precision.
        char narrowFmt[64];
        // Rebuilds the conversion in narrowFmt with the length prefix of the widened value, not
        // the one in the format: "%-8.3d" becomes "%-8.3lld".
        auto makeSpec = [&](const char* length, char c) {
            int n = __mingw_snprintf(narrowFmt, sizeof narrowFmt, "%%%s", flags);
            if (nWidth >= 0)
                n += __mingw_snprintf(narrowFmt + n, sizeof narrowFmt - n, "%d", nWidth);
            if (nPrecision >= 0)
                n += __mingw_snprintf(narrowFmt + n, sizeof narrowFmt - n, ".%d", nPrecision);
            __mingw_snprintf(narrowFmt + n, sizeof narrowFmt - n, "%s%c", length, c);
        };

        switch (conv)
        {
        case L's':
        case L'S':
        {
            bool bNarrow =
                (conv == L'S' && size != Size::Long && size != Size::Wide) || (conv == L's' && size == Size::Short);
            CString text;
            if (bNarrow)
            {
                const char* psz = va_arg(args, const char*);
                if (!psz)
                    psz = "(null)";
                int n = static_cast<int>(strlen(psz));
                text = Widen(psz, n);
            }
            else
            {
                const wchar_t* psz = va_arg(args, const wchar_t*);
                text = psz ? psz : L"(null)";
            }
            // Precision counts converted characters, not bytes. The whole text was measured before
            // the cut, so it needs a terminator even when a precision is given.
            int n = text.GetLength();
            if (nPrecision >= 0 && nPrecision < n)
                n = nPrecision;
            AppendPadded(out, text, n, nWidth, bLeft, bZero);
            break;
        }
        case L'c':
        case L'C':
        {
            bool bNarrow =
                (conv == L'C' && size != Size::Long && size != Size::Wide) || (conv == L'c' && size == Size::Short);
            // Both char and wchar_t arrive promoted to int in a variable argument list, so one
            // read serves both.
            int value = va_arg(args, int);
            CString text;
            if (bNarrow)
            {
                char ch = static_cast<char>(value);
                text = Widen(&ch, 1);
            }
            else
            {
                text = CString(static_cast<wchar_t>(value));
            }
            AppendPadded(out, text, text.GetLength(), nWidth, bLeft, bZero);
            break;
        }
        case L'd':
        case L'i':
        {
            // Each size is read as its own type, then widened to long long so one format serves
            // them all. Short sizes wrap first: %hhd of 300 prints 44 and %hd of 40000 prints
            // -25536.
            long long v;
            switch (size)
            {
            case Size::Char:
                v = static_cast<signed char>(va_arg(args, int));
                break;
            case Size::Short:
                v = static_cast<short>(va_arg(args, int));
                break;
            case Size::Long:
                v = va_arg(args, long);
                break;
            case Size::LongLong:
                v = va_arg(args, long long);
                break;
            case Size::Ptr:
                v = va_arg(args, INT_PTR);
                break;
            case Size::Max:
                v = va_arg(args, intmax_t);
                break;
            default:
                v = va_arg(args, int);
                break;
            }
            makeSpec("ll", 'd');
            AppendNumber(out, narrowFmt, v);
            break;
        }
        case L'u':
        case L'o':
        case L'x':
        case L'X':
        {
            // Reading as unsigned before widening keeps the upper half zero: %x of -1 prints
            // ffffffff, not sixteen digits.
            unsigned long long v;
            switch (size)
            {
            case Size::Char:
                v = static_cast<unsigned char>(va_arg(args, unsigned));
                break;
            case Size::Short:
                v = static_cast<unsigned short>(va_arg(args, unsigned));
                break;
            case Size::Long:
                v = va_arg(args, unsigned long);
                break;
            case Size::LongLong:
                v = va_arg(args, unsigned long long);
                break;
            case Size::Ptr:
                v = va_arg(args, UINT_PTR);
                break;
            case Size::Max:
                v = va_arg(args, uintmax_t);
                break;
            default:
                v = va_arg(args, unsigned);
                break;
            }
            makeSpec("ll", static_cast<char>(conv));
            AppendNumber(out, narrowFmt, v);
            break;
        }
        case L'e':
        case L'E':
        case L'f':
        case L'F':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
        {
            // Variable arguments carry float as double, so just L marks a long double. Widening a
            // double loses nothing and lets one format serve both.
            long double v =
                size == Size::LongDouble ? va_arg(args, long double) : static_cast<long double>(va_arg(args, double));
            makeSpec("L", static_cast<char>(conv));
            AppendNumber(out, narrowFmt, v);
            break;
        }
        case L'p':
        {
            UINT_PTR v = reinterpret_cast<UINT_PTR>(va_arg(args, void*));
            // Two hex digits for each byte of a pointer: with 8-byte pointers the format is
            // "%016llX". Flags, width and precision from the caller are not used.
            __mingw_snprintf(narrowFmt, sizeof narrowFmt, "%%0%dllX", static_cast<int>(2 * sizeof(void*)));
            AppendNumber(out, narrowFmt, static_cast<unsigned long long>(v));
            break;
        }
        // The argument is still taken from the list so that later conversions read the right ones.
        case L'n':
            (void)va_arg(args, void*); // never written
            break;
        // An unknown conversion is copied as text and takes no argument, so "%y" prints as "%y".
        default:
            out += CString(start, static_cast<int>(p - start));
            break;
        }
    }
}

} // namespace

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    // Formatting into a separate string keeps arguments that point into this one valid until the
    // end, as in s.Format(L"%s!", s).
    CString result;
    FormatInto(result, pszFormat, args);
    *this = static_cast<CString&&>(result);
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args)
{
    CString result;
    FormatInto(result, pszFormat, args);
    *this += result;
}

void CString::FormatRaw(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormatRaw(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

bool operator==(const CString& a, const CString& b)
{
    // The length test settles most unequal pairs cheaply and also separates strings that match up
    // to an embedded terminator but differ in length.
    return a.GetLength() == b.GetLength() && a.Compare(b) == 0;
}
bool operator==(const CString& a, LPCWSTR b)
{
    return a.Compare(b) == 0;
}
bool operator==(LPCWSTR a, const CString& b)
{
    return b.Compare(a) == 0;
}
bool operator!=(const CString& a, const CString& b)
{
    return !(a == b);
}
bool operator!=(const CString& a, LPCWSTR b)
{
    return !(a == b);
}
bool operator!=(LPCWSTR a, const CString& b)
{
    return !(a == b);
}
bool operator<(const CString& a, const CString& b)
{
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, LPCWSTR b)
{
    return a.Compare(b) < 0;
}
bool operator<(LPCWSTR a, const CString& b)
{
    // The operands are swapped to use the member Compare, so the sign is reversed as well.
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b)
{
    return a.Compare(b) > 0;
}
bool operator<=(const CString& a, const CString& b)
{
    return a.Compare(b) <= 0;
}
bool operator>=(const CString& a, const CString& b)
{
    return a.Compare(b) >= 0;
}
