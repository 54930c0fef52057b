// The colours of the page views' bar pictures (the navigation bar and the
// countdown bar); the bars themselves are CBarDialogs.
#pragma once

#include "AfxCore.h"

// The bars' own pictures are drawn on this colour.
const COLORREF kBarPictureBack = RGB(242, 241, 245);
// The page and full-screen pictures are the text reader's bar's, on magenta.
const COLORREF kTextBarPictureKey = RGB(255, 0, 255);
