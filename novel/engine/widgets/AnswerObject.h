// What an OBJECT of a test paper asks of an answer widget, read from its
// slot: the kind, the counts, the items and the drawing settings. A slot
// that asks for something no widget can be is refused whole.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "LinkAnswer.h"
#include "MediaSlots.h"

struct AnswerObject
{
    AnswerKind kind = ANSWER_LINES;
    RECT rect = {0, 0, 0, 0}; // in the view
    std::wstring name;        // the test variable
    int frames = 1;
    int left = 0;            // left items or targets
    int right = 0;           // right items or icons
    std::vector<RECT> items; // left + right, in widget coordinates
    COLORREF colour = 0;
    // Icon widgets only.
    std::wstring iconFile; // as the page names it
    SIZE iconSize = {0, 0};
    COLORREF key = 0;
    int tolerance = 0;
    int fillOrder = 0;
};

// "LINKLINE" or "DRAGICON" with both counts in 1..30 (and for icons an icon
// size above 0 and a TEXT of name "," file); false otherwise. ARRAY values
// the tag does not give count as 0.
bool ReadAnswerObject(const MediaSlot& object, AnswerObject& answer);
