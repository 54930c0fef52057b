// The answer widgets a test-paper view makes of its OBJECT slots.
#pragma once

#include "AfxWin.h"

#include <functional>
#include <memory>

#include "MediaSlots.h"

// Turns a file name of the page into the path of a local file, emptying it
// when there is none; true when that file is a work copy the caller deletes
// once read.
using PageFileFetch = std::function<bool(CString& strName)>;

// The answer widget an OBJECT slot ("LINKLINE" or "DRAGICON") asks for,
// made as a visible child of pView over the slot's rectangle, its background
// taken from hPageDC (the view's back buffer) at the rectangle's top-left,
// its answer set from pStoredLinks (null: nothing stored). Null when the
// slot makes no widget: another kind, counts outside 1..30, no icon size,
// no icon picture.
std::unique_ptr<CWnd> CreateAnswerWidget(const MediaSlot& object, CWnd* pView, HDC hPageDC, const PageFileFetch& fetch,
                                         const CString* pStoredLinks);
