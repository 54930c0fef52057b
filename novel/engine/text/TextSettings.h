// The plain-text reader's settings: the `novel` section of setup.xml.
#pragma once

#include "AfxWin.h"

struct TextReaderSettings
{
    static constexpr int kFaceUnits = 32; // face name with its terminator
    static constexpr int kMaxMargin = 1024;

    CString fontFace;
    int fontSize = 0;
    int fontStyle = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    COLORREF fontColor = 0;
    int fontSmooth = 0; // text quality 0 .. 3
    int pageUp = 0;
    int pageDown = 0;
    int pageLeft = 0;  // outer margin of each page
    int pageRight = 0; // inner margin, at the spine
    int pageBrow = 0;  // kept and edited; the layout does not use them
    int pageFoot = 0;
    int lineStep = 0;
    int wordStep = 0;
    int paragraphStep = 0;
    int format = 0; // nonzero: columns from right to left
    COLORREF bkColor = 0;
    CString bkPic; // background picture file

    // Brings every value into the range the settings dialog allows, so that
    // a hand-edited file cannot break the layout.
    void Clamp();
};

// Reads the keys present under setup/novel (the others keep their values),
// then clamps. False, with nothing changed, when the file cannot be read.
bool ReadTextSettings(class CSettings& file, TextReaderSettings& settings);
// The same from the settings already read.
void ReadTextSettings(const class CXmlDocument& doc, TextReaderSettings& settings);
// Writes every key whose element exists; false when the file cannot be read
// or written.
bool WriteTextSettings(class CSettings& file, const TextReaderSettings& settings);
