// Character tests shared by the markup sources.
#pragma once

#include <windows.h>

inline bool IsMarkupBlank(WCHAR c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

inline bool IsHighSurrogate(WCHAR c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

inline bool IsLowSurrogate(WCHAR c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Units of the character at p: 2 for a surrogate pair, else 1.
inline int CharUnits(const WCHAR* p)
{
    return IsHighSurrogate(p[0]) && IsLowSurrogate(p[1]) ? 2 : 1;
}
