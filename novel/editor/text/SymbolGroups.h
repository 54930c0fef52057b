// The characters of the two-byte code page 936 offered for insertion, in
// five groups of lead and trail byte ranges, sixteen codes a line.
#pragma once

#include "AfxCore.h"

class CSymbolGroups
{
public:
    static constexpr int kGroups = 5;
    static constexpr int kPerLine = 16;

    // Every code of the group decoded through code page 936 in ascending
    // order (lead outer, trail inner), CR LF after every sixteen codes; a
    // code the code page does not assign is appended as the conversion
    // returns it. Empty for an index outside 0 to 4.
    static CString Build(int nGroup);
};
