#include <climits>
#include <cstring>

#include "CodePage.h"
#include "PageMarkup.h"

namespace {

// Well-formed UTF-8 turned into UTF-16 in one pass; false, with the text
// unusable, at the first byte that is not. The system's conversion of a
// well-formed text gives the same units, and it is left the rest (which it
// gives its replacement characters), so that both give the same text.
bool DecodeWellFormedUtf8(const unsigned char* in, size_t size, CString& text)
{
    LPWSTR out = text.GetBufferSetLength(static_cast<int>(size));
    size_t i = 0;
    int n = 0;
    while (i < size)
    {
        const unsigned c = in[i];
        if (c < 0x80)
        {
            out[n++] = static_cast<WCHAR>(c);
            ++i;
            continue;
        }
        unsigned code = 0;
        size_t len = 0;
        unsigned low = 0x80;
        if (c >= 0xC2 && c <= 0xDF)
        {
            code = c & 0x1F;
            len = 2;
        }
        else if (c >= 0xE0 && c <= 0xEF)
        {
            code = c & 0x0F;
            len = 3;
            low = c == 0xE0 ? 0x800 : 0x80;
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            code = c & 0x07;
            len = 4;
            low = 0x10000;
        }
        else
        {
            return false;
        }
        if (size - i < len)
            return false;
        for (size_t k = 1; k < len; ++k)
        {
            const unsigned t = in[i + k];
            if ((t & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (t & 0x3F);
        }
        if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out[n++] = static_cast<WCHAR>(0xD800 + (code >> 10));
            out[n++] = static_cast<WCHAR>(0xDC00 + (code & 0x3FF));
        }
        else
        {
            out[n++] = static_cast<WCHAR>(code);
        }
        i += len;
    }
    text.ReleaseBuffer(n);
    return true;
}

} // namespace

bool DecodePageText(const void* bytes, size_t size, INT32& charSet, CString& text)
{
    // The text's buffer is kept: a caller decoding page after page into one
    // text allocates once.
    text.GetBufferSetLength(0);
    const BYTE* data = static_cast<const BYTE*>(bytes);
    if (!data)
        size = 0;
    bool utf16 = false;
    UINT codePage = 0;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
    {
        charSet = 1;
        utf16 = true;
        data += 2;
        size -= 2;
    }
    else if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
    {
        charSet = 2;
        codePage = CP_UTF8;
        data += 3;
        size -= 3;
    }
    else if (charSet == 1)
    {
        utf16 = true;
    }
    else if (charSet == 2)
    {
        codePage = CP_UTF8;
    }
    else if (charSet == 0)
    {
        codePage = static_cast<UINT>(CCodePage().GetDefaultCodePage());
    }
    else
    {
        codePage = static_cast<UINT>(charSet);
    }
    if (size == 0)
        return true;

    if (utf16)
    {
        // An odd trailing byte is dropped.
        size_t units = size / 2;
        if (units > static_cast<size_t>(INT_MAX) - 1)
            return false;
        LPWSTR out = text.GetBufferSetLength(static_cast<int>(units));
        std::memcpy(out, data, units * sizeof(WCHAR));
        text.ReleaseBuffer(static_cast<int>(units));
        return true;
    }
    if (size > static_cast<size_t>(INT_MAX) - 1)
        return false;
    const char* in = reinterpret_cast<const char*>(data);
    // Most pages are UTF-8: a pass of its own is several times faster than
    // the system's conversion.
    if (codePage == CP_UTF8)
    {
        if (DecodeWellFormedUtf8(data, size, text))
            return true;
        text.Empty();
    }
    int units = MultiByteToWideChar(codePage, 0, in, static_cast<int>(size), nullptr, 0);
    if (units <= 0)
        return false;
    LPWSTR out = text.GetBufferSetLength(units);
    int written = MultiByteToWideChar(codePage, 0, in, static_cast<int>(size), out, units);
    text.ReleaseBuffer(written > 0 ? written : 0);
    return written > 0;
}
