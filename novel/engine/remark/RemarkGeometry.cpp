/*
 * Holds the calculations and decision tables for making, dragging and hitting remarks; it keeps no
 * changing state, so results follow from the arguments. ToolOfCommand turns a command into a tool
 * and a new kind, and KindOfDrag turns that pair into a remark type. HitOf packs a handle or body
 * hit into one number, which CursorOf takes apart again. CommandAllowed asks the same tool table,
 * so a tool added there is enabled by the same rule.
 */
#include "RemarkGeometry.h"

#include "RemarkRecord.h"
#include "Resource.h"

#include <climits>

namespace {

// Remark coordinates come from files: a drag never wraps them around.
LONG AddClamped(LONG nValue, int nDelta)
{
    // Widened before adding, because the sum may not fit a LONG: INT_MAX - 5 moved by 10 stops at
    // INT_MAX instead of turning negative.
    const long long n = static_cast<long long>(nValue) + nDelta;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return static_cast<LONG>(n);
}

} // namespace

// On FALSE the choice is left untouched, so the caller must not read it.
BOOL CRemarkGeometry::ToolOfCommand(UINT nID, ToolChoice& choice)
{
    struct Entry
    {
        UINT nID;
        int nTool;
        int nNewKind;
    };
    static const Entry kTools[] = {
        {ID_REMARK_NEW_LINE, TOOL_LINE, NEW_LINE},       {ID_REMARK_NEW_ARROW, TOOL_LINE, NEW_ARROW},
        {ID_REMARK_NEW_NOTE, TOOL_RECT, NEW_TEXT},       {ID_REMARK_NEW_RECTANGLE, TOOL_RECT, NEW_RECT},
        {ID_REMARK_NEW_ELLIPSE, TOOL_ELLIPSE, NEW_NONE}, {ID_REMARK_NEW_ICON, TOOL_ICON, NEW_NONE},
    };
    for (const Entry& e : kTools)
    {
        if (e.nID == nID)
        {
            choice.nTool = e.nTool;
            choice.nNewKind = e.nNewKind;
            return TRUE;
        }
    }
    return FALSE;
}

// Returns 0 when tool and kind do not belong together, such as TOOL_RECT with NEW_ARROW. The
// ellipse and icon tools ignore the kind.
int CRemarkGeometry::KindOfDrag(int nTool, int nNewKind)
{
    switch (nTool)
    {
    case TOOL_RECT:
        return nNewKind == NEW_TEXT ? REMARK_TEXT : nNewKind == NEW_RECT ? REMARK_RECT : 0;
    case TOOL_LINE:
        return nNewKind == NEW_LINE ? REMARK_LINE : nNewKind == NEW_ARROW ? REMARK_ARROW : 0;
    case TOOL_ELLIPSE:
        return REMARK_ELLIPSE;
    case TOOL_ICON:
        return REMARK_ICON;
    default:
        return 0;
    }
}

RECT CRemarkGeometry::Span(POINT a, POINT b)
{
    RECT rc = {a.x, a.y, b.x, b.y};
    Normalize(rc);
    return rc;
}

// One direction is enough, but it must exceed kMinLineSpan; a span equal to it is still no line.
// The differences are taken in 64 bits because far apart coordinates would overflow.
BOOL CRemarkGeometry::IsLineDrag(POINT a, POINT b)
{
    const long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
    return dx > kMinLineSpan || dx < -kMinLineSpan || dy > kMinLineSpan || dy < -kMinLineSpan;
}

// The rectangle may come out reversed: handle 8 moved by 60 turns left 10, right 50 into left 70,
// right 50. It is not normalized here, since for a line the order of the corners is its direction.
void CRemarkGeometry::DragHandle(RECT& rc, int nHandle, int nDx, int nDy)
{
    // Which edges each handle holds: left, top, right, bottom.
    struct Edges
    {
        bool bLeft, bTop, bRight, bBottom;
    };
    static const Edges kEdges[] = {
        {false, false, false, false}, // no handle
        {true, true, false, false},   // 1 top left
        {false, true, false, false},  // 2 top
        {false, true, true, false},   // 3 top right
        {false, false, true, false},  // 4 right
        {false, false, true, true},   // 5 bottom right
        {false, false, false, true},  // 6 bottom
        {true, false, false, true},   // 7 bottom left
        {true, false, false, false},  // 8 left
        {true, true, false, false},   // 9 a line's start
        {false, false, true, true},   // 10 a line's end
    };
    // Keeps the table index in range. The unused entry 0 lets handle numbers index the table
    // directly.
    if (nHandle < 1 || nHandle > 10)
        return;
    const Edges& e = kEdges[nHandle];
    if (e.bLeft)
        rc.left = AddClamped(rc.left, nDx);
    if (e.bTop)
        rc.top = AddClamped(rc.top, nDy);
    if (e.bRight)
        rc.right = AddClamped(rc.right, nDx);
    if (e.bBottom)
        rc.bottom = AddClamped(rc.bottom, nDy);
}

void CRemarkGeometry::Normalize(RECT& rc)
{
    if (rc.left > rc.right)
    {
        const LONG n = rc.left;
        rc.left = rc.right;
        rc.right = n;
    }
    if (rc.top > rc.bottom)
    {
        const LONG n = rc.top;
        rc.top = rc.bottom;
        rc.bottom = n;
    }
}

int CRemarkGeometry::HitOf(int nHandle, int nIndex)
{
    // A handle wins over the body it lies on; the index counts only when no handle was hit.
    if (nHandle > 0)
        return HIT_HANDLE_BASE + nHandle;
    return nIndex >= 0 ? HIT_BODY : HIT_NONE;
}

int CRemarkGeometry::CursorOf(int nTool, int nHit)
{
    switch (nTool)
    {
    case TOOL_SELECT:
        // Only the selection tool goes on to look at the hit; the others have one cursor wherever
        // the mouse is.
        break;
    case TOOL_RECT:
    case TOOL_LINE:
    case TOOL_ELLIPSE:
        return CURSOR_CROSS;
    case TOOL_ICON:
        return CURSOR_ICON_TOOL;
    default:
        return CURSOR_ARROW;
    }
    if (nHit == HIT_BODY)
        return CURSOR_REMARK;
    // Opposite handles share a cursor because they pull along the same axis, as 1 (top left) and 5
    // (bottom right) do.
    switch (HandleOfHit(nHit))
    {
    case 1:
    case 5:
        return CURSOR_SIZE_NWSE;
    case 2:
    case 6:
        return CURSOR_SIZE_NS;
    case 3:
    case 7:
        return CURSOR_SIZE_NESW;
    case 4:
    case 8:
        return CURSOR_SIZE_WE;
    case 9:
    case 10:
        return CURSOR_SIZE_ALL;
    default:
        return CURSOR_KEEP;
    }
}

CRemarkGeometry::MenuStates CRemarkGeometry::ContextMenuStates(BOOL bCanChange, int nType)
{
    MenuStates states;
    states.bDelete = states.bNote = states.bStyle = bCanChange;
    // An icon has no colour of its own.
    states.bColour = bCanChange && nType != REMARK_ICON;
    return states;
}

BOOL CRemarkGeometry::CommandAllowed(UINT nID, const State& state)
{
    ToolChoice choice;
    // The choice itself is not used, only whether the command is a tool. Page 0 counts as a page;
    // a negative number means none.
    if (ToolOfCommand(nID, choice))
        return state.nPage >= 0;
    // Checks both ends, so an index left over from a longer list does not count: with 3 remarks
    // only 0 to 2 are a selection.
    const BOOL bSelected = state.nSelection >= 0 && state.nSelection < state.nCount;
    switch (nID)
    {
    case ID_REMARK_LIST_ALL:
    case ID_REMARK_LIST_PAGE:
        return state.nCount > 0;
    case ID_REMARK_STYLE:
    case ID_REMARK_NOTE:
        return bSelected && state.bCanChange;
    case ID_REMARK_COLOUR:
        return bSelected && state.bCanChange && state.nSelectionType != REMARK_ICON;
    case ID_REMARK_REPLY:
        // A reply does not need bCanChange, unlike the style, note and colour commands.
        return bSelected;
    case ID_REMARK_DELETE:
    // Allowed whatever the state, so being enabled here does not promise a selection or even a
    // remark.
    case ID_REMARK_SAVE:
        return TRUE;
    default:
        return FALSE;
    }
}
