// Small helpers of the layout's own sources (not for other libraries): tag
// attribute names, the attributes a handler reads, and fixed-size fields.
#pragma once

#include <cwchar>

#include "PageMarkup.h"

namespace {

inline bool Is(const WCHAR* name, const WCHAR* full, const WCHAR* brief = nullptr)
{
    return wcscmp(name, full) == 0 || (brief && wcscmp(name, brief) == 0);
}

template <typename Fn>
void ForAttributes(const TagRecord& record, Fn fn)
{
    ForHandledAttributes(record, fn);
}

inline void CopyCut(WCHAR* field, int units, const WCHAR* text)
{
    wcsncpy(field, text, units - 1);
    field[units - 1] = 0;
}

} // namespace
