// The source pane's font as the settings file's pen entry gives it (face,
// size in points doubled, colour), and the character format that shows it.
#pragma once

#include "AfxCore.h"

#include <richedit.h>

class CSettings;

class CPenFont
{
public:
    CString strFace = L"Arial";
    int nSize = 16;
    COLORREF crColour = 0;

    // false when the settings file cannot be read: the pane keeps its font
    // then. Entries it lacks keep their defaults.
    bool Read(CSettings& setup);
    // Plain text of this face, size and colour over the format cf has.
    void ToCharFormat(CHARFORMAT2W& cf) const;
};
