/*
 * Checks CRemarkList from outside: how records are added, stamped with a machine code, changed,
 * deleted, swapped, selected and found under a point. Each test builds its own list, so no state
 * passes between them; the settings tests also write a file into a temporary folder and read it
 * back through a second list. Expected values that hang on ownership need SetLocalCode first,
 * because a record keeps the code in force when it was added. The table tests feed rows of numbers
 * through one loop, so a new case is a new row.
 */
#include "RemarkList.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Sixteen hex digits, the same form as LocalMachineCode gives, so the ownership checks do not
// depend on the computer that runs them.
const LPCTSTR kHere = L"0123456789ABCDEF";

// A list on this machine's code holding the given records.
struct Rec
{
    int nType, nSubtype, l, t, r, b;
};

// Add takes no subtype, so it is set afterwards on the last index. It is set even when it is 0,
// because a new record starts with the last subtype used for its kind and would otherwise inherit
// the one of the record before.
void Fill(CRemarkList& list, std::initializer_list<Rec> recs, int nPage = 0)
{
    for (const Rec& rec : recs)
    {
        list.Add(nPage, rec.nType, L"", rec.l, rec.t, rec.r, rec.b);
        list.SetSubtype(list.GetCount() - 1, rec.nSubtype);
    }
}

TEST(RemarkList, AddGrowsTheArrayBeforeItFills)
{
    CRemarkList list(L"");
    EXPECT_EQ(64, list.GetCapacity());
    for (int i = 0; i < 60; ++i)
        list.Add(0, REMARK_ICON, L"", 0, 0, 24, 24);
    EXPECT_EQ(64, list.GetCapacity());
    // The array doubles while there is still room: 60 records leave it at 64, the 61st takes it to
    // 128.
    list.Add(0, REMARK_ICON, L"", 0, 0, 24, 24);
    EXPECT_EQ(61, list.GetCount());
    EXPECT_EQ(128, list.GetCapacity());
    // A negative page is refused and leaves the count alone.
    list.Add(-1, REMARK_ICON, L"", 0, 0, 24, 24);
    EXPECT_EQ(61, list.GetCount());
}

TEST(RemarkList, AddTakesTheKindDefaultsAndThisMachine)
{
    CRemarkList list(L"");
    list.SetLocalCode(kHere);
    list.Add(0, REMARK_TEXT, L"note", 0, 0, 50, 50);
    // A change to a record also becomes the default of its kind, which the second text record
    // below must pick up without any setter call.
    list.SetSubtype(0, 0x2004);
    list.SetColour(0, RGB(1, 2, 3));
    // The face is cut to 31 characters, which with the terminator fill the 32 of a LOGFONT face
    // name.
    list.SetFontFace(0, L"A face name far longer than thirty-one units");
    list.Add(2, REMARK_TEXT, L"second", 0, 0, 50, 50);
    const RemarkRecord* p = list.GetRecord(1);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0x2004, p->nSubtype);
    EXPECT_EQ(RGB(1, 2, 3), p->crColour);
    EXPECT_EQ(31, p->strFontFace.GetLength());
    EXPECT_EQ(CString(kHere), CString(p->szMacCode));
    EXPECT_EQ(REMARK_TEXT, list.GetCurrentKind());
    EXPECT_NE(0, p->nTime);
    // Icons take a subtype only.
    list.Add(0, REMARK_ICON, L"", 0, 0, 24, 24);
    // Index 2 is the icon: the two text records come before it.
    list.SetColour(2, RGB(9, 9, 9));
    EXPECT_EQ(0u, list.GetDefault(REMARK_ICON).crColour);
}

TEST(RemarkList, OnlyTheMakingMachineChangesARemark)
{
    struct Case
    {
        // The code the list has while the remark is changed, and the code it had when the remark
        // was added.
        LPCTSTR here, made;
        int nCanChange;
    } cases[] = {
        {kHere, kHere, 1},
        {kHere, L"0123456789ABCDEE", 0},
        {kHere, L"", 0},
        {L"", L"", 0}, // no code here: everything is read-only
    };
    for (const Case& c : cases)
    {
        CRemarkList list(L"");
        // The code in force at Add goes into the record; the switch below then plays the machine
        // that tries to change it.
        list.SetLocalCode(c.made);
        list.Add(0, REMARK_RECT, L"", 10, 10, 20, 20);
        list.SetLocalCode(c.here);
        EXPECT_EQ(c.nCanChange, list.CanChange(0)) << c.here << " / " << c.made;
        // A permitted move shifts left from 10 to 15 and bottom from 20 to 27; a refused one
        // leaves both as they were.
        list.Move(0, 5, 7);
        EXPECT_EQ(c.nCanChange ? 15 : 10, list.GetRecord(0)->nLeft);
        EXPECT_EQ(c.nCanChange ? 27 : 20, list.GetRecord(0)->nBottom);
        list.Select(0);
        // An index of -1 stands for the selected record.
        list.Delete(-1);
        EXPECT_EQ(c.nCanChange ? 0 : 1, list.GetCount());
        EXPECT_EQ(0, list.GetSelection()); // Delete leaves the selection to its caller
    }
    // An index without a record cannot be changed either, even 0 in an empty list.
    CRemarkList list(L"");
    EXPECT_EQ(0, list.CanChange(0));
}

TEST(RemarkList, DeleteAndSwapKeepTheOtherRecordsInOrder)
{
    CRemarkList list(L"");
    list.SetLocalCode(kHere);
    for (int i = 0; i < 4; ++i)
        list.Add(i, REMARK_LINE, L"", i, 0, 0, 0);
    // Pages 0, 1, 2, 3 become 0, 2, 3; swapping the first and third of these gives 3, 2, 0.
    list.Delete(1);
    list.Swap(0, 2);
    list.Swap(0, 7); // beyond the count: nothing
    // Stops the test on a wrong count, since the lines below dereference the records.
    ASSERT_EQ(3, list.GetCount());
    EXPECT_EQ(3, list.GetRecord(0)->nPage);
    EXPECT_EQ(2, list.GetRecord(1)->nPage);
    EXPECT_EQ(0, list.GetRecord(2)->nPage);
    EXPECT_EQ(nullptr, list.GetRecord(3));
}

TEST(RemarkList, SelectReportsAChange)
{
    CRemarkList list(L"");
    list.Add(0, REMARK_RECT, L"", 0, 0, 1, 1);
    EXPECT_EQ(1, list.Select(0));
    EXPECT_EQ(0, list.Select(0));
    // An index past the end is refused and the selection stays at 0, which is why clearing it next
    // still counts as a change.
    EXPECT_EQ(0, list.Select(1));
    EXPECT_EQ(1, list.Select(-1));
    EXPECT_EQ(-1, list.GetSelection());
}

// A single record, a point, and whether the point should find it.
struct HitCase
{
    Rec rec;
    int x, y;
    bool hit;
};

TEST(RemarkList, HitTestFindsShapesAndLinesWithinTheirPen)
{
    // The sloped line follows y = x / 10, so at x = 50 it lies at y = 5: a point at 10 is 5 away
    // and hits, one at 11 is 6 away and misses. Subtype 0x0400 stores width - 1 = 4 in its second
    // byte. The steep arrow is at x = 51 for y = 50, so 55 is 4 away and 57 is 6 away. The rows
    // with huge coordinates have spans that do not fit in an int.
    const HitCase cases[] = {
        {{REMARK_RECT, 0, 10, 10, 20, 20}, 10, 20, true},
        {{REMARK_RECT, 0, 10, 10, 20, 20}, 21, 15, false},
        {{REMARK_ICON, 9, 10, 10, 34, 34}, 30, 30, true}, // an icon that draws nothing is still found
        {{REMARK_LINE, 0, 0, 0, 100, 10}, 200, 20, true}, // on the line's extension
        {{REMARK_LINE, 0, 0, 0, 100, 10}, 50, 10, true},
        {{REMARK_LINE, 0, 0, 0, 100, 10}, 50, 11, false},
        {{REMARK_LINE, 0x0400, 0, 0, 100, 10}, 50, 11, true}, // width 5 widens the tolerance
        {{REMARK_ARROW, 0, 50, 0, 52, 100}, 57, 50, false},   // steep: measured across x
        {{REMARK_ARROW, 0, 50, 0, 52, 100}, 55, 50, true},
        {{REMARK_LINE, 0, 10, 40, 90, 40}, 95, 40, false}, // level lines end at their points
        {{REMARK_LINE, 0, 90, 40, 10, 40}, 50, 45, true},
        {{REMARK_LINE, 0, -2000000000, 0, 2000000000, 2000000000}, 0, 1000000000, true}, // no overflow
        {{REMARK_LINE, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0, 0, true},
        {{REMARK_LINE, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, true},
        {{REMARK_RECT, 0, INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MIN, INT_MAX, true},
    };
    for (const HitCase& c : cases)
    {
        CRemarkList list(L"");
        Fill(list, {c.rec}, 3);
        EXPECT_EQ(c.hit ? 0 : -1, list.HitTest(3, c.x, c.y)) << c.rec.nType << " at " << c.x << "," << c.y;
        // The record is on page 3, so the same point on page 2 finds nothing.
        EXPECT_EQ(-1, list.HitTest(2, c.x, c.y));
    }
}

TEST(RemarkList, HitTestFindsTheTopmostRecord)
{
    CRemarkList list(L"");
    // Point 30,30 lies in the first two rectangles and the later one wins. The third lies apart,
    // so simply returning the last record would fail.
    Fill(list, {{REMARK_RECT, 0, 0, 0, 50, 50}, {REMARK_RECT, 0, 20, 20, 40, 40}, {REMARK_RECT, 0, 100, 0, 120, 9}});
    EXPECT_EQ(1, list.HitTest(0, 30, 30));
    EXPECT_EQ(0, list.HitTest(0, 10, 10));
}

// The record to select, the point to try and the handle number expected, 0 for none.
struct HandleCase
{
    int nSelect, x, y, nHandle;
};

TEST(RemarkList, HitHandleTestsCornersThenSidesThenNothing)
{
    // Small shapes, where handles overlap, show the order they are tried in.
    CRemarkList list(L"");
    // Handles run clockwise from 1 at the top left to 8 at the left side; a line has 9 at its
    // start and 10 at its end, an icon has none. A handle reaches 3 pixels: on the text record
    // 97,97 hits corner 100,100, while x = 96 misses the left side. In the 4 by 4 square 2,2 is
    // near all four corners and gives 1, and 1,4 is near 5 and 7 and gives 5.
    Fill(list, {{REMARK_RECT, 0, 0, 0, 4, 4},
                {REMARK_RECT, 0, 0, 0, 10, 4},
                {REMARK_ELLIPSE, 0, 0, 0, 4, 10},
                {REMARK_TEXT, 0, 100, 100, 200, 161},
                {REMARK_LINE, 0, 0, 0, 4, 4},
                {REMARK_ICON, 0, 0, 0, 24, 24}});
    EXPECT_EQ(CRemarkList::HANDLE_NONE, list.HitHandle({0, 0})); // nothing selected
    const HandleCase cases[] = {
        {0, 2, 2, 1},     {0, 1, 4, 5},     {0, -1, 4, 7},    {0, 4, -1, 3},    {1, 5, 2, 2},    {1, 5, 5, 6},
        {2, 2, 5, 8},     {2, 5, 5, 4},     {3, 97, 97, 1},   {3, 150, 100, 2}, {3, 203, 97, 3}, {3, 200, 130, 4},
        {3, 200, 161, 5}, {3, 150, 164, 6}, {3, 100, 161, 7}, {3, 103, 130, 8}, {3, 96, 130, 0}, {3, 150, 130, 0},
        {4, 2, 2, 9},     {4, 6, 6, 10},    {4, 8, 8, 0},     {5, 0, 0, 0},
    };
    for (const HandleCase& c : cases)
    {
        list.Select(c.nSelect);
        EXPECT_EQ(c.nHandle, list.HitHandle({c.x, c.y})) << c.nSelect << ": " << c.x << "," << c.y;
    }
}

TEST(RemarkList, KindDefaultsComeBackFromTheSettingsFile)
{
    xmltest::TempFolder folder;
    const std::wstring path = folder / L"setup.xml";
    xmltest::WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup>\r\n<remark>\r\n<last>3</last>\r\n"
                              "<line><subtype>0</subtype><color>0</color></line>\r\n"
                              "<icon><subtype>0</subtype></icon>\r\n"
                              "<text><subtype>0</subtype><color>0</color><font></font></text>\r\n"
                              "</remark>\r\n</setup>\r\n");
    {
        // The inner block ends this list before the file is read again, so the values can only
        // come from the file.
        CRemarkList list(path.c_str());
        list.Add(0, REMARK_TEXT, L"", 0, 0, 9, 9);
        list.SetSubtype(0, 0x0105);
        list.SetColour(0, 4242);
        list.SetFontFace(0, L"Song");
        list.Add(0, REMARK_LINE, L"", 0, 0, 9, 9);
        // Needs more than 16 bits, so a narrower store would lose its top byte.
        list.SetSubtype(1, 0x020003);
        list.Add(0, REMARK_ICON, L"", 0, 0, 9, 9);
        list.SetSubtype(2, 6);
    }
    CRemarkList list(path.c_str());
    EXPECT_EQ(REMARK_ICON, list.GetCurrentKind());
    EXPECT_EQ(0x0105, list.GetDefault(REMARK_TEXT).nSubtype);
    EXPECT_EQ(4242u, list.GetDefault(REMARK_TEXT).crColour);
    EXPECT_EQ(CString(L"Song"), list.GetDefault(REMARK_TEXT).strFace);
    EXPECT_EQ(0x020003, list.GetDefault(REMARK_LINE).nSubtype);
    EXPECT_EQ(6, list.GetDefault(REMARK_ICON).nSubtype);
}

// A default is written when it changes; a list that goes writes nothing, so
// a value another program wrote meanwhile stays.
TEST(RemarkList, AChangedDefaultIsWrittenAtOnceAndNothingWhenTheListGoes)
{
    xmltest::TempFolder folder;
    const std::wstring path = folder / L"setup.xml";
    // Kept in a string because the same bytes are written a second time further down.
    const std::string setup = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup>\r\n<remark>\r\n<last>1</last>\r\n"
                              "<text><subtype>0</subtype><color>0</color><font></font></text>\r\n"
                              "</remark>\r\n</setup>\r\n";
    xmltest::WriteBytes(path, setup);
    {
        CRemarkList list(path.c_str());
        list.Add(0, REMARK_TEXT, L"", 0, 0, 9, 9);
        list.SetColour(0, 4242);
        // A second list reads the file while the first is still alive, so the colour must have
        // been written by SetColour itself.
        EXPECT_EQ(4242u, CRemarkList(path.c_str()).GetDefault(REMARK_TEXT).crColour);
        // Another program writes the settings while the list lives.
        xmltest::WriteBytes(path, setup);
    }
    CRemarkList list(path.c_str());
    // The colour 4242 here would mean that the first list had written its defaults again on its
    // way out.
    EXPECT_EQ(0u, list.GetDefault(REMARK_TEXT).crColour);
}

TEST(RemarkList, ThisMachineHasACodeOfSixteenHexDigits)
{
    const CString strCode = CRemarkList::LocalMachineCode();
    // The value differs between machines, so only its form is checked; a wrong length stops the
    // test before the loop indexes past the end.
    ASSERT_EQ(16, strCode.GetLength());
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(iswxdigit(strCode[i]));
}

} // namespace
