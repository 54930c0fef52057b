// Layout state, page records and the collections the tag handlers fill.
#pragma once

#include <windows.h>

// Font settings of the layout state.
struct FontSettings
{
    WCHAR face[32];
    INT32 size;   // full-width cell size
    INT32 height; // character height
    INT32 style;  // 1 bold, 2 italic, 4 underline, 8 strikeout
    COLORREF color;
    INT32 bkMode; // kept for the tag, not used in drawing
    COLORREF bkColor;
};

enum FontStyleBits
{
    FSB_BOLD = 1,
    FSB_ITALIC = 2,
    FSB_UNDERLINE = 4,
    FSB_STRIKEOUT = 8,
};

// The block the tags change while text is walked; its fields and their
// order are the page record's layout.
struct LayoutState
{
    FontSettings previousFont;
    FontSettings font;
    INT32 leftIndent;
    INT32 rightIndent;
    INT32 wordStep;
    INT32 lineStep;
    INT32 sectStep;
    INT32 partIndex;
    INT32 titleIndex;
    INT32 backgroundIndex;
    INT32 vertical;
    INT32 topMargin;
    INT32 bottomMargin;
    INT32 leftMargin;
    INT32 rightMargin;
    INT32 pageOffset;
    INT32 noteContinuation;
    INT32 textOffset;
};

// One spread: the layout state at its start, with the part, title and
// background indices and the page offset in effect at its end.
typedef LayoutState PageRecord;

const int kBackgroundRecords = 256;
const int kBackgroundNameUnits = 64;

struct BackgroundRecord
{
    INT32 mode;
    COLORREF color;
    WCHAR image[kBackgroundNameUnits];
    WCHAR beforePattern[kBackgroundNameUnits];
    WCHAR afterPattern[kBackgroundNameUnits];
};

const int kMaxLabels = 1024;
const int kLabelNameChars = 15;

struct LabelEntry
{
    WCHAR name[kLabelNameChars + 1];
    int spread;
};

const COLORREF kDefaultPageColor = RGB(255, 255, 233);
