#include <climits>
#include <cstring>

#include "CodePage.h"
#include "PageMarkup.h"

bool DecodePageText(const void* bytes, size_t size, INT32& charSet, CString& text)
{
    text.Empty();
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
    int units = MultiByteToWideChar(codePage, 0, in, static_cast<int>(size), nullptr, 0);
    if (units <= 0)
        return false;
    LPWSTR out = text.GetBufferSetLength(units);
    int written = MultiByteToWideChar(codePage, 0, in, static_cast<int>(size), out, units);
    text.ReleaseBuffer(written > 0 ? written : 0);
    return written > 0;
}
