// What the remark overlay decides from the mouse and its menus, apart from
// any window: which tool a command arms, what a drag makes, how a handle
// drag moves a remark's edges, which cursor the pointer takes and which
// menu items and commands a selection allows.
#pragma once

#include "AfxCore.h"

class CRemarkGeometry
{
public:
    // The armed tool of the overlay.
    enum Tool
    {
        TOOL_SELECT = 0,
        TOOL_RECT = 1, // drag a rectangle: a text note or a rectangle
        TOOL_LINE = 2, // drag a line: a line or an arrow
        TOOL_ELLIPSE = 3,
        TOOL_ICON = 4, // click to place an icon
    };
    // The shape a line or rectangle tool makes.
    enum NewKind
    {
        NEW_NONE = 0,
        NEW_LINE = 1,
        NEW_ARROW = 2,
        NEW_TEXT = 3,
        NEW_RECT = 4,
    };
    // What lies under the pointer: nothing, a remark's body, or handle h of
    // the selected remark as HIT_HANDLE_BASE + h (16 .. 23 the frame's
    // handles 1 .. 8, 24 and 25 a line's start and end).
    enum Hit
    {
        HIT_NONE = 0,
        HIT_BODY = 2,
        HIT_HANDLE_BASE = 15,
    };
    enum Cursor
    {
        CURSOR_KEEP,      // left as it is
        CURSOR_REMARK,    // over a remark (the language module's)
        CURSOR_ICON_TOOL, // the icon tool (the language module's)
        CURSOR_SIZE_NWSE, // diagonal, down to the right
        CURSOR_SIZE_NS,
        CURSOR_SIZE_NESW, // diagonal, up to the right
        CURSOR_SIZE_WE,
        CURSOR_SIZE_ALL,
        CURSOR_CROSS,
        CURSOR_ARROW,
    };
    // An icon remark is a square of this side placed at the click.
    static constexpr int kIconSide = 24;
    // A dragged line shorter than this in both directions makes nothing.
    static constexpr int kMinLineSpan = 3;

    struct ToolChoice
    {
        int nTool = TOOL_SELECT;
        int nNewKind = NEW_NONE;
    };
    // The tool a remark command arms; FALSE for any other command.
    static BOOL ToolOfCommand(UINT nID, ToolChoice& choice);
    // The remark kind a finished drag of the tool adds (0 none).
    static int KindOfDrag(int nTool, int nNewKind);

    // The rectangle spanned by two points, left above right.
    static RECT Span(POINT a, POINT b);
    static BOOL IsAreaDrag(const RECT& rc) { return rc.right > rc.left && rc.bottom > rc.top; }
    static BOOL IsLineDrag(POINT a, POINT b);

    // Moves the edges that handle nHandle (1 .. 10) holds by the delta;
    // coordinates stop at the ends of the 32-bit range.
    static void DragHandle(RECT& rc, int nHandle, int nDx, int nDy);
    // Left above right again after a handle crossed the opposite edge.
    static void Normalize(RECT& rc);
    // The hit code of a handle (1 .. 10) or a remark found under the point.
    static int HitOf(int nHandle, int nIndex);
    static int HandleOfHit(int nHit) { return nHit > HIT_HANDLE_BASE ? nHit - HIT_HANDLE_BASE : 0; }

    // The cursor for the pointer over a hit with a tool armed.
    static int CursorOf(int nTool, int nHit);

    // Which of the context menu's delete, note, style and colour commands
    // a remark allows.
    struct MenuStates
    {
        BOOL bDelete = FALSE;
        BOOL bNote = FALSE;
        BOOL bStyle = FALSE;
        BOOL bColour = FALSE;
    };
    static MenuStates ContextMenuStates(BOOL bCanChange, int nType);

    // What a remark command needs of the overlay's state.
    struct State
    {
        int nPage = -10;     // the spread shown, below 0 for none
        int nCount = 0;      // remarks of the book
        int nSelection = -1; // the selected remark
        BOOL bCanChange = FALSE;
        int nSelectionType = 0;
    };
    static BOOL CommandAllowed(UINT nID, const State& state);
};
