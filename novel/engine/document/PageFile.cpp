#include "PageFile.h"

#include <algorithm>
#include <cstring>

#include "AfxCore.h"
#include "PageMarkup.h"

namespace {

// Under this system every page of memory touched for the first time costs
// a fault that takes longer than decoding the page's bytes: a page file is
// read through one small buffer on the stack (twice: once to count, once to
// decode) rather than mapped, and its text is allocated once at its size
// and written once.
const size_t kPieceBytes = 64 * 1024;
const size_t kScratchUnits = 4096;

const BYTE kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

// The sum of the eight byte lanes of a word, each at most 255.
size_t SumOfLanes(UINT64 lanes)
{
    lanes = (lanes & 0x00FF00FF00FF00FFull) + ((lanes >> 8) & 0x00FF00FF00FF00FFull);
    return static_cast<size_t>((lanes * 0x0001000100010001ull) >> 48);
}

// The UTF-16 units that well-formed UTF-8 decodes to: one for each byte
// that starts a sequence, one more for each four-byte lead. For other
// bytes only an estimate; decoding then refuses them. Eight bytes at a
// time: the count is a pass of its own over the whole file.
size_t Utf16Units(const BYTE* p, size_t n)
{
    const UINT64 kTops = 0x8080808080808080ull;
    size_t continuations = 0, fourByteLeads = 0;
    size_t i = 0;
    while (i + 8 <= n)
    {
        // Lanes count up to 255 words before they are summed.
        UINT64 laneCont = 0, laneFour = 0;
        for (int words = 0; words < 255 && i + 8 <= n; ++words, i += 8)
        {
            UINT64 w;
            memcpy(&w, p + i, 8);
            // 10xxxxxx: the top bit set, the next clear; 1111xxxx: the top four set.
            laneCont += (w & ~(w << 1) & kTops) >> 7;
            laneFour += (w & (w << 1) & (w << 2) & (w << 3) & kTops) >> 7;
        }
        continuations += SumOfLanes(laneCont);
        fourByteLeads += SumOfLanes(laneFour);
    }
    for (; i < n; ++i)
    {
        continuations += static_cast<size_t>((p[i] & 0xC0) == 0x80);
        fourByteLeads += static_cast<size_t>(p[i] >= 0xF0);
    }
    return n - continuations + fourByteLeads;
}

// Decodes the UTF-8 sequences of p[0, n) onto the end of text; false at the
// first ill-formed one. A sequence that the bytes end inside is left for
// the next piece (used says where it starts, else it is n), unless these
// bytes are the last, where it is ill-formed.
bool AppendUtf8(const BYTE* p, size_t n, bool last, std::wstring& text, size_t& used)
{
    WCHAR out[kScratchUnits];
    size_t units = 0;
    size_t i = 0;
    bool ok = true;
    while (i < n)
    {
        if (units + 2 > kScratchUnits)
        {
            text.append(out, units);
            units = 0;
        }
        const BYTE b = p[i];
        if (b < 0x80)
        {
            out[units++] = b;
            ++i;
            continue;
        }
        if ((b & 0xF0) == 0xE0 && i + 2 < n)
        {
            // Three bytes, the whole of Chinese text, without the loop below.
            const BYTE second = p[i + 1], third = p[i + 2];
            if (second < (b == 0xE0 ? 0xA0 : 0x80) || second > (b == 0xED ? 0x9F : 0xBF) || (third & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            out[units++] = static_cast<WCHAR>(((b & 0x0Fu) << 12) | ((second & 0x3Fu) << 6) | (third & 0x3Fu));
            i += 3;
            continue;
        }
        size_t extra;
        UINT32 c;
        // The second byte's range rules out overlong forms, surrogates and
        // code points above U+10FFFF.
        BYTE lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF)
            extra = 1, c = b & 0x1Fu;
        else if (b >= 0xE0 && b <= 0xEF)
        {
            extra = 2, c = b & 0x0Fu;
            if (b == 0xE0)
                lo = 0xA0;
            else if (b == 0xED)
                hi = 0x9F;
        }
        else if (b >= 0xF0 && b <= 0xF4)
        {
            extra = 3, c = b & 0x07u;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F;
        }
        else
        {
            ok = false;
            break;
        }
        if (i + extra >= n)
        {
            ok = !last;
            break;
        }
        const BYTE second = p[i + 1];
        if (second < lo || second > hi)
        {
            ok = false;
            break;
        }
        c = (c << 6) | (second & 0x3Fu);
        for (size_t k = 2; k <= extra; ++k)
        {
            const BYTE t = p[i + k];
            if ((t & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            c = (c << 6) | (t & 0x3Fu);
        }
        if (!ok)
            break;
        i += extra + 1;
        if (c >= 0x10000)
        {
            out[units++] = static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
            out[units++] = static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            out[units++] = static_cast<WCHAR>(c);
    }
    text.append(out, units);
    used = i;
    return ok;
}

// Whole well-formed UTF-8 into text, allocated once; false (text empty) for
// anything else.
bool DecodeUtf8(const BYTE* p, size_t n, std::wstring& text)
{
    text.clear();
    text.reserve(Utf16Units(p, n));
    size_t used = 0;
    if (AppendUtf8(p, n, true, text, used))
        return true;
    text.clear();
    return false;
}

// Reads exactly n bytes at the file's position.
bool ReadExact(HANDLE file, BYTE* p, size_t n)
{
    DWORD got = 0;
    return ReadFile(file, p, static_cast<DWORD>(n), &got, nullptr) && got == n;
}

bool SeekTo(HANDLE file, LONGLONG offset)
{
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(file, to, nullptr, FILE_BEGIN) != FALSE;
}

// A UTF-8 page file (by its mark, else by charSet 2) decoded piece by piece
// as DecodePage decodes it whole; false, and the text empty, when it is no
// well-formed UTF-8 or cannot be read so: the caller then decodes it whole.
bool ReadUtf8File(HANDLE file, LONGLONG size, INT32& charSet, std::wstring& text)
{
    text.clear();
    BYTE piece[kPieceBytes];
    const size_t head = static_cast<size_t>(std::min<LONGLONG>(size, 3));
    if (!SeekTo(file, 0) || !ReadExact(file, piece, head))
        return false;
    const bool bom = head == 3 && memcmp(piece, kUtf8Mark, 3) == 0;
    if (!bom && (charSet != 2 || (head >= 2 && piece[0] == 0xFF && piece[1] == 0xFE)))
        return false;
    const LONGLONG start = bom ? 3 : 0;
    size_t units = 0;
    if (!SeekTo(file, start))
        return false;
    for (LONGLONG left = size - start; left > 0;)
    {
        const size_t n = static_cast<size_t>(std::min<LONGLONG>(left, kPieceBytes));
        if (!ReadExact(file, piece, n))
            return false;
        units += Utf16Units(piece, n);
        left -= static_cast<LONGLONG>(n);
    }
    text.reserve(units);
    if (!SeekTo(file, start))
        return false;
    // A sequence cut at the end of a piece moves to the front of the next.
    size_t carried = 0;
    for (LONGLONG left = size - start; left > 0;)
    {
        const size_t n = static_cast<size_t>(std::min<LONGLONG>(left, kPieceBytes - carried));
        if (!ReadExact(file, piece + carried, n))
        {
            text.clear();
            return false;
        }
        left -= static_cast<LONGLONG>(n);
        const size_t have = carried + n;
        size_t used = 0;
        if (!AppendUtf8(piece, have, left == 0, text, used))
        {
            text.clear();
            return false;
        }
        carried = have - used;
        memmove(piece, piece + used, carried);
    }
    if (bom)
        charSet = 2;
    return true;
}

} // namespace

// UTF-16 and well-formed UTF-8 without a detour, the rest through
// DecodePageText.
void DecodePage(const BYTE* data, size_t size, INT32& charSet, std::wstring& text)
{
    text.clear();
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
    {
        charSet = 1;
        text.assign(reinterpret_cast<const WCHAR*>(data + 2), (size - 2) / 2);
        return;
    }
    const bool bom = size >= 3 && memcmp(data, kUtf8Mark, 3) == 0;
    if (bom || (charSet == 2 && size > 0))
    {
        if (DecodeUtf8(bom ? data + 3 : data, bom ? size - 3 : size, text))
        {
            if (bom)
                charSet = 2;
            return;
        }
    }
    CString decoded;
    DecodePageText(data, size, charSet, decoded);
    text.assign(decoded.GetString(), static_cast<size_t>(decoded.GetLength()));
}

bool ReadPageFile(LPCWSTR lpszPath, INT32& charSet, std::wstring& text)
{
    ScopedHandle file(CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file, &size) || size.QuadPart > kMaxPageFileBytes)
        return false;
    if (size.QuadPart == 0)
    {
        text.clear();
        return true;
    }
    if (ReadUtf8File(file, size.QuadPart, charSet, text))
        return true;
    // Anything else (UTF-16, a code page, ill-formed UTF-8) is decoded whole
    // from the file mapped.
    ScopedHandle mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
    const void* view = mapping.IsValid() ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (!view)
        return false;
    DecodePage(static_cast<const BYTE*>(view), static_cast<size_t>(size.QuadPart), charSet, text);
    UnmapViewOfFile(view);
    return true;
}
