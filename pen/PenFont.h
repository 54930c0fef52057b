// The pen font of the markup editor, kept in setup.xml (section "pen"):
// face, character height in pixels at 96 dots per inch, and colour.
#pragma once

#include "AfxCore.h"

class CSettings;

struct PenFont
{
    CString strFace;
    int nSize = 16;
    COLORREF crColor = 0;

    // Read results besides 0.
    enum ReadResult
    {
        NO_SETUP = 1, // setup.xml cannot be read whole
        NO_FACE = 2,  // it has no pen/FontFace
    };
    // The elements are only read; FontSize and FontColor default to 16 and 0.
    int Read(CSettings& setup);
    // Replaces the texts of the three elements (none is created) and writes
    // the file through a work file beside it; 0 or the save's result.
    int Write(CSettings& setup) const;

    // A font dialog's size in tenths of a point as a pixel height at 96 dpi.
    static int SizeFromPointTenths(int nTenths) { return 4 * nTenths / 30; }
};
