#include "PageFile.h"

#include "AfxCore.h"
#include "PageMarkup.h"

namespace {

// Decodes well-formed UTF-8 into UTF-16; false at the first ill-formed
// sequence. Counts first so that the text is allocated once.
template <bool kWrite>
bool WalkUtf8(const BYTE* p, size_t n, WCHAR* out, size_t& units)
{
    units = 0;
    size_t i = 0;
    while (i < n)
    {
        const BYTE b = p[i];
        if (b < 0x80)
        {
            if (kWrite)
                out[units] = b;
            ++units;
            ++i;
            continue;
        }
        int extra;
        UINT32 c;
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
            return false;
        if (i + static_cast<size_t>(extra) >= n)
            return false;
        for (int k = 1; k <= extra; ++k)
        {
            const BYTE t = p[i + static_cast<size_t>(k)];
            if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF))
                return false;
            c = (c << 6) | (t & 0x3Fu);
        }
        i += static_cast<size_t>(extra) + 1;
        if (c >= 0x10000)
        {
            if (kWrite)
            {
                out[units] = static_cast<WCHAR>(0xD800 + ((c - 0x10000) >> 10));
                out[units + 1] = static_cast<WCHAR>(0xDC00 + ((c - 0x10000) & 0x3FF));
            }
            units += 2;
        }
        else
        {
            if (kWrite)
                out[units] = static_cast<WCHAR>(c);
            ++units;
        }
    }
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
    const bool bom = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    if (bom || (charSet == 2 && size > 0))
    {
        const BYTE* p = bom ? data + 3 : data;
        const size_t n = bom ? size - 3 : size;
        size_t units = 0;
        if (WalkUtf8<false>(p, n, nullptr, units))
        {
            if (bom)
                charSet = 2;
            text.resize(units);
            WalkUtf8<true>(p, n, units ? &text[0] : nullptr, units);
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
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart <= kMaxPageFileBytes;
    if (ok && size.QuadPart == 0)
        text.clear();
    else if (ok)
    {
        ScopedHandle mapping(CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
        const void* view = mapping.IsValid() ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
        ok = view != nullptr;
        if (ok)
        {
            DecodePage(static_cast<const BYTE*>(view), static_cast<size_t>(size.QuadPart), charSet, text);
            UnmapViewOfFile(view);
        }
    }
    return ok;
}
