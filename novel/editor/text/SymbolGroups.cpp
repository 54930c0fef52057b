/*
 * Builds the text of one symbol group by walking its lead and trail bytes and decoding each pair
 * through code page 936.
 */
#include "SymbolGroups.h"

namespace {

struct ByteRange
{
    BYTE first;
    BYTE last;
};

struct GroupRanges
{
    ByteRange lead;
    ByteRange trail;
    bool skip7F;
};

const GroupRanges kRanges[CSymbolGroups::kGroups] = {
    {{0xA1, 0xA9}, {0xA1, 0xFD}, false}, {{0xB0, 0xF7}, {0xA1, 0xFD}, false}, {{0x81, 0xA0}, {0x40, 0xFD}, true},
    {{0xAA, 0xFE}, {0x40, 0x9F}, true},  {{0xA8, 0xA9}, {0x40, 0x9F}, true},
};

} // namespace

CString CSymbolGroups::Build(int nGroup)
{
    CString out;
    if (nGroup < 0 || nGroup >= kGroups)
        return out;
    const GroupRanges& r = kRanges[nGroup];
    int count = 0;
    for (int lead = r.lead.first; lead <= r.lead.last; ++lead)
        for (int trail = r.trail.first; trail <= r.trail.last; ++trail)
        {
            // Skipped before the count, so a left-out code takes no place in its line.
            if (r.skip7F && trail == 0x7F)
                continue;
            const char code[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            WCHAR wide[4] = {};
            const int n = MultiByteToWideChar(936, 0, code, 2, wide, 4);
            for (int i = 0; i < n; ++i)
                out += wide[i];
            // The count runs on across lead bytes: 93 trail bytes fill five lines and 13 places of
            // a sixth, which the next lead byte completes.
            if (++count % kPerLine == 0)
                out += L"\r\n";
        }
    return out;
}
