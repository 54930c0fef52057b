// The colour slots of the markup colouring: 0 background, 1 brackets of a
// complete tag, 2 known tag names, 3 the rest of a tag, 4 quoted values,
// 5 an unclosed '<' and the rest of its line, 6 plain text; 7 is carried
// along and never used.
#pragma once

#include <windows.h>

struct SyntaxColours
{
    enum
    {
        BACKGROUND = 0,
        BRACKET = 1,
        KEYWORD = 2,
        TAG = 3,
        VALUE = 4,
        UNCLOSED = 5,
        PLAIN = 6,
        COUNT = 8,
    };
    COLORREF slot[COUNT];

    static SyntaxColours Defaults()
    {
        return {{RGB(255, 255, 233), RGB(0, 255, 255), RGB(200, 120, 200), RGB(160, 160, 160), RGB(120, 120, 200),
                 RGB(255, 0, 0), RGB(0, 0, 0), 0}};
    }
};
