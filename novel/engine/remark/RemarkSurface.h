// What the remark layer asks of the page it lies over. The layer keeps the
// remarks, the tools, the mouse and the commands; the page shows them, owns
// the pointer and the windows, and opens the dialogs that sit above this
// layer. Every answer has a default that does nothing, so the layer runs
// without a window (tests, benchmarks) under a surface that watches only
// what it needs.
#pragma once

#include "AfxCore.h"

#include "RemarkGeometry.h"

class CRemarkList;
struct RemarkRecord;

class CRemarkSurface
{
public:
    virtual ~CRemarkSurface() {}

    // The page ShowRemarkList is given for the remarks of every page.
    static constexpr int kAllPages = -1;

    // ---- the page
    // Draws the shown spread again, its remarks with it, and shows it.
    virtual void RedrawPage() {}
    // Shows the back buffer as it is now (an outline changed on it).
    virtual void Repaint() {}
    // Points of the page in screen coordinates and back.
    virtual CPoint ToScreen(CPoint point) const { return point; }
    virtual CPoint ToClient(CPoint point) const { return point; }
    // Keeps the pointer's messages while a drag lasts, or lets them go.
    virtual void CapturePointer(BOOL /*bCapture*/) {}
    // A click on the page gives the keys back to the frame.
    virtual void FocusFrame() {}
    // The text of the host's status bar.
    virtual void SetStatusTip(LPCTSTR /*lpszText*/) {}
    // The window the layer's boxes and its colour choice stand over.
    virtual HWND OwnerWindow() const { return nullptr; }
    // The number the reader's status bar gives the first spread (from 1).
    virtual int FirstPageNumber() const { return 1; }

    // ---- what the reader is asked; FALSE when he cancelled
    // The list of the remarks of a page (or all): TRUE when rows were
    // deleted or moved.
    virtual BOOL ShowRemarkList(CRemarkList& /*remarks*/, int /*nPage*/, int /*nFirstNumber*/) { return FALSE; }
    // The style dialog of the remark's kind, which sets what was chosen.
    virtual BOOL EditRemarkStyle(CRemarkList& /*remarks*/, int /*nIndex*/, const CString& /*strIconStrip*/)
    {
        return FALSE;
    }
    virtual BOOL EditRemarkNote(const RemarkRecord& /*rec*/, CString& /*strNote*/) { return FALSE; }
    virtual BOOL ReplyToRemark(const RemarkRecord& /*rec*/, CString& /*strNote*/) { return FALSE; }
    // The context menu of a remark at a client point, its items enabled as
    // the states say; its commands come back to the layer.
    virtual void ShowRemarkMenu(CPoint /*point*/, const CRemarkGeometry::MenuStates& /*states*/) {}
};
