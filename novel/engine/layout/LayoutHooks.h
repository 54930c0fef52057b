// What the layout walk asks of the view it lays pages out for. The layout
// reads every tag, runs its own handlers and draws a spread's text; the view
// adds its own tags (page objects, a test paper's fields and conditions),
// draws a spread its way, keeps the page objects and remarks around a
// spread's text and tells the reader what happened. The layout holds no
// pointer into a view beyond this interface, so it can be driven without a
// window (tests, benchmarks) by hooks that watch only what they need.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "PageMarkup.h"

class CLayoutHooks
{
public:
    virtual ~CLayoutHooks() {}

    // ---- tags
    // Every tag once read: tagClass and id are what the layout's own table
    // gave (TAGCLASS_UNKNOWN, TAG_NONE for a name it does not know, or while
    // the layout is switched off). The view may give a tag of its own a
    // class and id; the record stays the one the layout read.
    virtual int ClassifyTag(const TagRecord& /*record*/, int tagClass, int& /*id*/) { return tagClass; }
    // A tag the layout has no handler for (the object tags, a view's own):
    // 0 handled, -1 not.
    virtual int DoTag(const TagRecord& /*record*/, int /*id*/, const WCHAR* /*text*/, int /*index*/, int& /*x*/,
                      int& /*y*/, const RECT& /*rect*/, BOOL /*draw*/, BOOL /*first*/)
    {
        return -1;
    }
    // A tag that cutting pages at ENDPAGE does not handle itself.
    virtual void PreScanTag(const TagRecord& /*record*/) {}
    // The MUSIC of a BACKGROUND tag met while paginating.
    virtual void OnBackgroundMusic(LPCWSTR /*name*/) {}

    // ---- spreads
    // A page move wants the current spread drawn: true when the view drew it
    // its way (through the layout's DrawPage, DrawFullPage or
    // DrawFullPageOf); false lets the layout draw it as a spread of two
    // pages.
    virtual bool DrawSpread(BOOL /*first*/) { return false; }
    // Work copies of the spread drawn before may go.
    virtual void DeleteExtractedFiles() {}
    // The objects of the spread left; media that live across pages stay.
    virtual void DestroySpreadObjects() {}
    // The objects of the spread just drawn for the first time.
    virtual void CreatePageObjects() {}
    // Remarks of layer 0 (under the text) or 1 (over it).
    virtual void DrawRemarks(int /*layer*/) {}
    // A page move is about to show this spread (-1 the cover).
    virtual void OnShowPage(int /*spread*/) {}
    // A page move has shown this host page.
    virtual void OnPageChanged(int /*hostIndex*/) {}
    // The page was drawn blank: the book has nothing to show.
    virtual void OnBlankPage() {}
    // Problems met during a walk, once after it; by default in a box.
    virtual void ReportProblems(const std::vector<std::wstring>& problems);
};
