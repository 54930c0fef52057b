/*
 * The rules of the remark overlay that need no window are checked here with plain numbers: which
 * tool a command arms and what its drag makes, how handles move a frame, when a drag is large
 * enough, which cursor a hit gives and which commands are allowed. Most tests walk a table of
 * cases and name the case in the failure text. One test also takes a CRemarkList along, to show
 * that a frame has to be normalized before its hit test works.
 */
#include "RemarkGeometry.h"
#include "RemarkList.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using G = CRemarkGeometry;

// RECT comes from the Windows headers without an operator==, so EXPECT_EQ can't compare two of
// them. Text below supplies the numbers for the failure message.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Text(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

TEST(RemarkGeometry, EachToolCommandArmsItsToolAndMakesItsKind)
{
    struct Case
    {
        UINT nID;
        int nTool, nNewKind, nKind;
    };
    // The tool alone doesn't settle the kind: line and arrow share TOOL_LINE, and note and
    // rectangle share TOOL_RECT, so the new kind tells them apart. Ellipse and icon have a tool of
    // their own and need NEW_NONE.
    const Case cases[] = {
        {ID_REMARK_NEW_LINE, G::TOOL_LINE, G::NEW_LINE, REMARK_LINE},
        {ID_REMARK_NEW_ARROW, G::TOOL_LINE, G::NEW_ARROW, REMARK_ARROW},
        {ID_REMARK_NEW_NOTE, G::TOOL_RECT, G::NEW_TEXT, REMARK_TEXT},
        {ID_REMARK_NEW_RECTANGLE, G::TOOL_RECT, G::NEW_RECT, REMARK_RECT},
        {ID_REMARK_NEW_ELLIPSE, G::TOOL_ELLIPSE, G::NEW_NONE, REMARK_ELLIPSE},
        {ID_REMARK_NEW_ICON, G::TOOL_ICON, G::NEW_NONE, REMARK_ICON},
    };
    for (const Case& c : cases)
    {
        G::ToolChoice choice;
        ASSERT_TRUE(G::ToolOfCommand(c.nID, choice)) << c.nID;
        EXPECT_EQ(c.nTool, choice.nTool) << c.nID;
        EXPECT_EQ(c.nNewKind, choice.nNewKind) << c.nID;
        EXPECT_EQ(c.nKind, G::KindOfDrag(choice.nTool, choice.nNewKind)) << c.nID;
    }
    G::ToolChoice choice;
    // Commands that arm no tool must return false, since the caller has nothing usable in the
    // choice then.
    EXPECT_FALSE(G::ToolOfCommand(ID_REMARK_DELETE, choice));
    EXPECT_FALSE(G::ToolOfCommand(ID_NOVEL_REMARK, choice));
    // A rectangle or line tool without its shape, and the select tool, add nothing.
    EXPECT_EQ(0, G::KindOfDrag(G::TOOL_RECT, G::NEW_LINE));
    EXPECT_EQ(0, G::KindOfDrag(G::TOOL_LINE, G::NEW_RECT));
    EXPECT_EQ(0, G::KindOfDrag(G::TOOL_SELECT, G::NEW_RECT));
}

// Handles 1 to 8 run clockwise from the top left corner: odd ones are corners and move two edges,
// even ones are sides and move one. For handle 1 the left edge goes from 10 to 15 and the top from
// 20 to 13. Handles 9 and 10 are the ends of a line and move the same edges as 1 and 5. The
// numbers 0 and 11 name no handle and leave the frame as it was.
TEST(RemarkGeometry, EachHandleMovesItsOwnEdges)
{
    const RECT start = {10, 20, 110, 220};
    struct Case
    {
        int nHandle;
        RECT expected;
    };
    // Dragged by (+5, -7).
    const Case cases[] = {
        {0, {10, 20, 110, 220}}, {1, {15, 13, 110, 220}}, {2, {10, 13, 110, 220}},  {3, {10, 13, 115, 220}},
        {4, {10, 20, 115, 220}}, {5, {10, 20, 115, 213}}, {6, {10, 20, 110, 213}},  {7, {15, 20, 110, 213}},
        {8, {15, 20, 110, 220}}, {9, {15, 13, 110, 220}}, {10, {10, 20, 115, 213}}, {11, {10, 20, 110, 220}},
    };
    for (const Case& c : cases)
    {
        RECT rc = start;
        G::DragHandle(rc, c.nHandle, 5, -7);
        EXPECT_TRUE(SameRect(c.expected, rc)) << "handle " << c.nHandle << ": " << Text(rc);
    }
}

TEST(RemarkGeometry, HandleDragsStopAtTheEndsOfTheRange)
{
    // Handle 3 moves the top and right edges. The right edge has 1 left before INT_MAX and is
    // moved by 10, the top has 3 left before INT_MIN and is moved by -10. Both stop at the limit,
    // as a plain addition would overflow, which is undefined for signed numbers. The left and
    // bottom edges stay.
    RECT rc = {INT_MAX - 3, INT_MIN + 3, INT_MAX - 1, 0};
    G::DragHandle(rc, 3, 10, -10);
    EXPECT_TRUE(SameRect(RECT{INT_MAX - 3, INT_MIN, INT_MAX, 0}, rc)) << Text(rc);
}

TEST(RemarkGeometry, AFrameTurnedInsideOutIsHitAgainOnceNormalized)
{
    CRemarkList list(L"");
    list.SetLocalCode(L"0123456789ABCDEF");
    list.Add(0, REMARK_RECT, L"", 10, 20, 110, 220);
    // The left handle dragged 150 to the right, past the right edge.
    RECT rc = {10, 20, 110, 220};
    // The left edge goes from 10 to 160 and passes the right edge at 110. DragHandle leaves them
    // crossed, so the same handle can go on being dragged.
    G::DragHandle(rc, 8, 150, 0);
    list.SetRect(0, rc);
    // The point 130 lies between the two edges, but no x is both at least 160 and at most 110, so
    // the crossed frame can't be hit. After Normalize swaps the edges to 110 and 160, the same
    // point finds the remark.
    EXPECT_EQ(-1, list.HitTest(0, 130, 100));
    G::Normalize(rc);
    EXPECT_TRUE(SameRect(RECT{110, 20, 160, 220}, rc)) << Text(rc);
    list.SetRect(0, rc);
    EXPECT_EQ(0, list.HitTest(0, 130, 100));
}

TEST(RemarkGeometry, DragsTooSmallMakeNothing)
{
    struct Case
    {
        POINT a, b;
        BOOL bLine, bArea;
    };
    // A line needs 4 pixels along at least one axis, not a length of 4: the drag by (3, 3) is
    // about 4.2 long and still makes none. An area needs a width and a height that are not zero,
    // so (3, 3) passes there, while a flat drag of 4 pixels fails.
    const Case cases[] = {
        {{100, 100}, {103, 103}, FALSE, TRUE}, // 3 pixels: no line
        {{100, 100}, {104, 100}, TRUE, FALSE}, // 4 pixels: a line; no height
        {{100, 100}, {100, 96}, TRUE, FALSE},  // upwards; no width
        {{100, 100}, {97, 97}, FALSE, TRUE},   {{100, 100}, {100, 100}, FALSE, FALSE},
        {{100, 100}, {60, 140}, TRUE, TRUE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.bLine, G::IsLineDrag(c.a, c.b)) << c.b.x << "," << c.b.y;
        const RECT rc = G::Span(c.a, c.b);
        EXPECT_EQ(c.bArea, G::IsAreaDrag(rc)) << c.b.x << "," << c.b.y;
        // Span has to order the corners whichever way the drag went: from (100, 100) to (60, 140)
        // it gives left 60, top 100, right 100, bottom 140.
        EXPECT_LE(rc.left, rc.right);
        EXPECT_LE(rc.top, rc.bottom);
    }
}

TEST(RemarkGeometry, ThePointerTakesTheCursorOfWhatItIsOver)
{
    struct Case
    {
        int nTool, nHandle, nIndex, nCursor;
    };
    // Opposite handles share a cursor, such as 1 and 5, because they stretch along the same line.
    // Under the select tool the handle or remark below the pointer decides. With a drawing tool
    // armed the tool decides alone, so TOOL_LINE over handle 1 still shows the cross.
    const Case cases[] = {
        {G::TOOL_SELECT, 0, -1, G::CURSOR_KEEP},
        {G::TOOL_SELECT, 0, 3, G::CURSOR_REMARK},
        {G::TOOL_SELECT, 1, -1, G::CURSOR_SIZE_NWSE},
        {G::TOOL_SELECT, 5, -1, G::CURSOR_SIZE_NWSE},
        {G::TOOL_SELECT, 2, -1, G::CURSOR_SIZE_NS},
        {G::TOOL_SELECT, 6, -1, G::CURSOR_SIZE_NS},
        {G::TOOL_SELECT, 3, -1, G::CURSOR_SIZE_NESW},
        {G::TOOL_SELECT, 7, -1, G::CURSOR_SIZE_NESW},
        {G::TOOL_SELECT, 4, -1, G::CURSOR_SIZE_WE},
        {G::TOOL_SELECT, 8, -1, G::CURSOR_SIZE_WE},
        {G::TOOL_SELECT, 9, -1, G::CURSOR_SIZE_ALL},
        {G::TOOL_SELECT, 10, -1, G::CURSOR_SIZE_ALL},
        {G::TOOL_RECT, 0, 3, G::CURSOR_CROSS},
        {G::TOOL_LINE, 1, -1, G::CURSOR_CROSS},
        {G::TOOL_ELLIPSE, 0, -1, G::CURSOR_CROSS},
        {G::TOOL_ICON, 0, 3, G::CURSOR_ICON_TOOL},
        {7, 0, -1, G::CURSOR_ARROW},
    };
    for (const Case& c : cases)
    {
        const int nHit = G::HitOf(c.nHandle, c.nIndex);
        // A hit over no handle has to come back as handle 0, so callers can test for a handle
        // without looking at the remark index.
        EXPECT_EQ(c.nHandle, G::HandleOfHit(nHit));
        EXPECT_EQ(c.nCursor, G::CursorOf(c.nTool, nHit)) << "tool " << c.nTool << " handle " << c.nHandle;
    }
    // The hit codes the overlay keeps: 16 .. 23 the frame, 24 and 25 a line's ends.
    EXPECT_EQ(16, G::HitOf(1, -1));
    EXPECT_EQ(25, G::HitOf(10, -1));
}

TEST(RemarkGeometry, TheContextMenuGreysWhatAnotherMachinesRemarkForbids)
{
    struct Case
    {
        BOOL bCanChange;
        int nType;
        BOOL bDelete, bNote, bStyle, bColour;
    };
    // Two rules meet here: a remark that can't be changed greys all four entries whatever its
    // type, and an icon greys the colour entry even when it can be changed.
    const Case cases[] = {
        {TRUE, REMARK_RECT, TRUE, TRUE, TRUE, TRUE},      {TRUE, REMARK_TEXT, TRUE, TRUE, TRUE, TRUE},
        {TRUE, REMARK_ICON, TRUE, TRUE, TRUE, FALSE},     {FALSE, REMARK_RECT, FALSE, FALSE, FALSE, FALSE},
        {FALSE, REMARK_ICON, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        const G::MenuStates s = G::ContextMenuStates(c.bCanChange, c.nType);
        EXPECT_EQ(c.bDelete, s.bDelete) << c.bCanChange << " " << c.nType;
        EXPECT_EQ(c.bNote, s.bNote) << c.bCanChange << " " << c.nType;
        EXPECT_EQ(c.bStyle, s.bStyle) << c.bCanChange << " " << c.nType;
        EXPECT_EQ(c.bColour, s.bColour) << c.bCanChange << " " << c.nType;
    }
}

TEST(RemarkGeometry, CommandsRunOnlyWhenTheirStateAllowsThem)
{
    // The other states are copies of one another with one or two fields changed, so a default of
    // G::State that changes also changes what these cases mean. This one depends on the defaults
    // for no spread and no remarks.
    G::State none;         // no spread, no remarks
    G::State shown = none; // a spread, no remarks
    shown.nPage = 2;
    G::State mine = shown; // a selected remark of this machine
    mine.nCount = 3;
    mine.nSelection = 1;
    mine.bCanChange = TRUE;
    mine.nSelectionType = REMARK_RECT;
    G::State icon = mine;
    icon.nSelectionType = REMARK_ICON;
    G::State locked = mine; // another machine's
    locked.bCanChange = FALSE;
    G::State unselected = mine;
    unselected.nSelection = -1;
    G::State stale = mine; // a selection beyond the records
    // With 3 records the valid indexes are 0 to 2, so 3 is just past the end and must be treated
    // like no selection.
    stale.nSelection = 3;

    struct Case
    {
        UINT nID;
        // A reference, so the states above have to live as long as the table does.
        const G::State& state;
        BOOL bAllowed;
    };
    // New remarks need a spread, lists need records, and style, note and colour need a valid
    // selection that may be changed. Reply needs a selection but not the right to change it, so it
    // stays open for another machine's remark. Delete and save are allowed even with nothing
    // there.
    const Case cases[] = {
        {ID_REMARK_NEW_RECTANGLE, none, FALSE}, {ID_REMARK_NEW_RECTANGLE, shown, TRUE},
        {ID_REMARK_NEW_ICON, none, FALSE},      {ID_REMARK_NEW_LINE, shown, TRUE},
        {ID_REMARK_LIST_ALL, shown, FALSE},     {ID_REMARK_LIST_ALL, unselected, TRUE},
        {ID_REMARK_LIST_PAGE, shown, FALSE},    {ID_REMARK_LIST_PAGE, mine, TRUE},
        {ID_REMARK_STYLE, mine, TRUE},          {ID_REMARK_STYLE, locked, FALSE},
        {ID_REMARK_STYLE, unselected, FALSE},   {ID_REMARK_STYLE, stale, FALSE},
        {ID_REMARK_NOTE, mine, TRUE},           {ID_REMARK_NOTE, locked, FALSE},
        {ID_REMARK_COLOUR, mine, TRUE},         {ID_REMARK_COLOUR, icon, FALSE},
        {ID_REMARK_COLOUR, locked, FALSE},      {ID_REMARK_REPLY, locked, TRUE},
        {ID_REMARK_REPLY, unselected, FALSE},   {ID_REMARK_DELETE, none, TRUE},
        {ID_REMARK_SAVE, none, TRUE},           {ID_NOVEL_REMARK, mine, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bAllowed, G::CommandAllowed(c.nID, c.state)) << c.nID << " (case " << (&c - cases) << ")";
}

} // namespace
