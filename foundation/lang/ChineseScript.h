#pragma once

#include "AfxCore.h"

// One character pair of the conversion tables: a code point and the code
// point it becomes.
struct ScriptPair
{
    unsigned nFrom;
    unsigned nTo;
};

// Converts Chinese text between Simplified and Traditional characters, one
// character at a time, from tables made at build time out of the character
// dictionaries of the system's conversion data. The system's own locale
// mapping converts nothing under every platform we run on, so this is the
// conversion behind the utilities.
class CChineseScript
{
public:
    enum Direction
    {
        TO_TRADITIONAL,
        TO_SIMPLIFIED,
    };
    // Converts in place; characters beyond the basic plane are read and
    // written as surrogate pairs, so the length can change when one side of a
    // pair lies beyond it. Returns the number of characters changed.
    static int Convert(CString& strText, Direction direction);
    // The character that nCodePoint becomes (itself when the table has none).
    static unsigned Map(unsigned nCodePoint, Direction direction);
};
