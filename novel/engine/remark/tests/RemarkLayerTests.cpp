// The remark layer driven as the page view drives it, without a page view:
// commands and mouse messages in, what it asks of its surface out.
#include <gtest/gtest.h>

#include "Canvas.h"
#include "DozazBinder.h"
#include "RemarkLayer.h"
#include "Resource.h"
#include "Settings.h"
#include "SuperDC.h"
#include "TempFiles.h"

namespace {

using Geometry = CRemarkGeometry;

// Set as the local code while a remark is added, which makes that remark foreign once the list has
// its own code back.
const LPCWSTR kOtherMachine = L"FEDCBA9876543210";

// A surface that does what a page does with nothing on screen, and keeps
// what it was asked.
class RecordingSurface : public CRemarkSurface
{
public:
    void RedrawPage() override { ++redraws; }
    void CapturePointer(BOOL bCapture) override { captured = bCapture; }
    BOOL EditRemarkStyle(CRemarkList& remarks, int nIndex, const CString&) override
    {
        // Counted before the answer is looked at, so a cancelled dialog counts as shown too. Only
        // the TRUE answer changes the record, as a real dialog would on OK, and that change is
        // what sets the list's modified flag.
        ++styleDialogs;
        if (styleAnswer)
            remarks.SetSubtype(nIndex, 0x030201);
        return styleAnswer;
    }
    void ShowRemarkMenu(CPoint, const Geometry::MenuStates& states) override
    {
        ++menus;
        menu = states;
    }

    int redraws = 0;
    BOOL captured = FALSE;
    int styleDialogs = 0;
    BOOL styleAnswer = FALSE;
    int menus = 0;
    Geometry::MenuStates menu;
};

class RemarkLayerTest : public ::testing::Test
{
protected:
    // A spread has to be set before a tool can be taken up, so the fixture shows spread 0. Remarks
    // that the tests add to page 0 can then be clicked.
    RemarkLayerTest() : m_settings((m_folder / L"setup.xml").c_str()), m_layer(m_settings, m_binder)
    {
        m_layer.SetSurface(&m_surface);
        m_layer.SetSpread(0);
    }

    void Drag(CPoint from, CPoint to)
    {
        // The pointer moves over the start before the button goes down, as it would with a real
        // mouse, so the layer gets its hover message first.
        m_layer.OnMouseMove(0, from);
        m_layer.OnLButtonDown(from);
        m_layer.OnMouseMove(MK_LBUTTON, to);
        m_layer.OnLButtonUp(to);
    }
    // A press and release on one spot. It selects the remark there, or places an icon if that tool
    // is armed.
    void Click(CPoint point) { Drag(point, point); }
    CRemarkList& Remarks() { return m_layer.GetRemarks(); }

    // Members are built in this order and destroyed in reverse. The folder must exist before the
    // settings take a path in it, and the settings, binder and surface must outlive the layer,
    // which is handed all three.
    testkit::TempFolder m_folder{L"remarklayer"};
    CSettings m_settings;
    CDozazBinder m_binder;
    RecordingSurface m_surface;
    CRemarkLayer m_layer;
};

TEST_F(RemarkLayerTest, ADragWithAToolMakesItsRemarkOnTheShownSpread)
{
    const struct
    {
        const char* what;
        UINT nCommand;
        int nType;
        RECT rc;
    } cases[] = {
        {"note", ID_REMARK_NEW_NOTE, REMARK_TEXT, {100, 100, 200, 160}},
        {"rectangle", ID_REMARK_NEW_RECTANGLE, REMARK_RECT, {100, 100, 200, 160}},
        {"ellipse", ID_REMARK_NEW_ELLIPSE, REMARK_ELLIPSE, {100, 100, 200, 160}},
        {"line", ID_REMARK_NEW_LINE, REMARK_LINE, {100, 100, 200, 160}},
        {"arrow", ID_REMARK_NEW_ARROW, REMARK_ARROW, {100, 100, 200, 160}},
        {"icon (a click)",
         ID_REMARK_NEW_ICON,
         REMARK_ICON,
         {100, 100, 100 + Geometry::kIconSide, 100 + Geometry::kIconSide}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The fixture lives through the whole table, so the remark of the case before has to go
        // first, or the count of 1 below would fail.
        while (Remarks().GetCount() > 0)
            Remarks().Delete(0);
        // Spread 3 differs from the fixture's 0, so the page check shows that the remark takes the
        // spread shown at the time.
        m_layer.SetSpread(3);
        const int nRedraws = m_surface.redraws;
        ASSERT_TRUE(m_layer.OnCommand(c.nCommand));
        // The layer wants the mouse as soon as the tool is armed, before a button is pressed. This
        // is its own state, while m_surface.captured tells what it asked of the surface.
        EXPECT_TRUE(m_layer.IsCapturing());
        // An icon has a fixed size: the click gives its top left corner and kIconSide gives the
        // rest, so no drag is needed.
        if (c.nType == REMARK_ICON)
            Click(CPoint(c.rc.left, c.rc.top));
        else
            Drag(CPoint(c.rc.left, c.rc.top), CPoint(c.rc.right, c.rc.bottom));
        ASSERT_EQ(1, Remarks().GetCount());
        const RemarkRecord& rec = *Remarks().GetRecord(0);
        EXPECT_EQ(c.nType, rec.nType);
        EXPECT_EQ(3, rec.nPage);
        EXPECT_EQ(c.rc.left, rec.nLeft);
        EXPECT_EQ(c.rc.top, rec.nTop);
        EXPECT_EQ(c.rc.right, rec.nRight);
        EXPECT_EQ(c.rc.bottom, rec.nBottom);
        EXPECT_LT(nRedraws, m_surface.redraws) << "the new remark is not drawn";
        // The drag is over: the pointer is let go and the next drag selects.
        EXPECT_FALSE(m_surface.captured);
        EXPECT_FALSE(m_layer.IsCapturing());
        EXPECT_EQ(Geometry::TOOL_SELECT, m_layer.GetTool());
    }
}

TEST_F(RemarkLayerTest, NoToolIsTakenUpWhileNoSpreadIsShown)
{
    // A negative spread means that none is shown. The command still returns TRUE, as it was
    // handled, but arms nothing, so the drag that follows adds no remark.
    m_layer.SetSpread(-10);
    EXPECT_TRUE(m_layer.OnCommand(ID_REMARK_NEW_RECTANGLE));
    EXPECT_FALSE(m_layer.IsCapturing());
    Drag(CPoint(100, 100), CPoint(200, 160));
    EXPECT_EQ(0, Remarks().GetCount());
}

// The recording surface only counts redraw requests and paints nothing, so the pixels can become
// white again only if the layer itself takes its outline off the canvas. An outline left behind
// would show up as pixels of another colour.
TEST_F(RemarkLayerTest, TheOutlineOfADragLeavesNothingOnThePage)
{
    testkit::Canvas page(400, 300, 32);
    CSuperDC dc(page.Dc());
    m_layer.SetCanvas(&dc);
    for (UINT nCommand : {ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, ID_REMARK_NEW_LINE})
    {
        SCOPED_TRACE(nCommand);
        m_layer.OnCommand(nCommand);
        m_layer.OnLButtonDown(CPoint(50, 50));
        m_layer.OnMouseMove(MK_LBUTTON, CPoint(150, 120));
        // Checked in the middle of the drag, as the white page at the end would prove nothing if
        // no outline had been drawn at all.
        EXPECT_LT(0, page.CountOther(RGB(255, 255, 255))) << "no outline while dragging";
        m_layer.OnLButtonUp(CPoint(150, 120));
        // The page drawn again would show the remark: here nothing draws it.
        EXPECT_EQ(0, page.CountOther(RGB(255, 255, 255)));
    }
    // The canvas DC is local to this test while the layer belongs to the fixture, so the layer
    // must let go of the pointer before the DC is destroyed.
    m_layer.SetCanvas(nullptr);
}

TEST_F(RemarkLayerTest, DeleteTakesTheSelectedRemarkAndASecondDeleteNoOther)
{
    Remarks().Add(0, REMARK_RECT, L"first", 10, 10, 60, 60);
    Remarks().Add(0, REMARK_RECT, L"second", 100, 10, 160, 60);
    // The point lies in the first remark, which spans 10 to 60 both ways, and is left of the
    // second, which starts at 100.
    Click(CPoint(30, 30));
    ASSERT_EQ(0, Remarks().GetSelection());
    m_layer.OnCommand(ID_REMARK_DELETE);
    ASSERT_EQ(1, Remarks().GetCount());
    EXPECT_EQ(L"second", Remarks().GetRecord(0)->strNote);
    // After the first delete the second remark has moved up to index 0, the index that was
    // selected. If the selection were kept, this command would take a remark the user never
    // picked.
    m_layer.OnCommand(ID_REMARK_DELETE);
    EXPECT_EQ(1, Remarks().GetCount());
}

TEST_F(RemarkLayerTest, ARightClickOffersWhatTheRemarkAllows)
{
    const struct
    {
        const char* what;
        bool bForeign;
        BOOL bDelete;
        BOOL bStyle;
    } cases[] = {
        {"a remark of this machine", false, TRUE, TRUE},
        {"a remark made on another machine", true, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRemarkList& remarks = Remarks();
        // Kept as a copy of its own, because the list's code is replaced on the next lines and has
        // to be put back afterwards.
        const CString strOwn = remarks.GetLocalCode();
        if (c.bForeign)
            remarks.SetLocalCode(kOtherMachine);
        remarks.Add(0, REMARK_RECT, L"", 10, 10, 60, 60);
        // A remark keeps the code that was set when it was added, and the right to change it
        // depends on the code set now. Without this line the foreign case would count as the
        // machine's own.
        remarks.SetLocalCode(strOwn);
        const int nMenus = m_surface.menus;
        m_layer.OnRButtonDown(CPoint(300, 300)); // beside it: no menu
        EXPECT_EQ(nMenus, m_surface.menus);
        m_layer.OnRButtonDown(CPoint(30, 30));
        ASSERT_EQ(nMenus + 1, m_surface.menus);
        EXPECT_EQ(c.bDelete, m_surface.menu.bDelete);
        EXPECT_EQ(c.bStyle, m_surface.menu.bStyle);
        remarks.Delete(-1);
    }
}

TEST_F(RemarkLayerTest, TheStyleDialogRedrawsOnlyWhatItChanged)
{
    Remarks().Add(0, REMARK_RECT, L"", 10, 10, 60, 60);
    Click(CPoint(30, 30));
    // Adding the remark set the modified flag, so it is cleared here to let the flag show what the
    // dialog did.
    Remarks().SetModified(FALSE);
    // The refused dialog has to come first: after the accepted one the flag stays set, and the
    // check for FALSE would fail.
    for (BOOL bAnswer : {FALSE, TRUE})
    {
        SCOPED_TRACE(bAnswer);
        m_surface.styleAnswer = bAnswer;
        const int nRedraws = m_surface.redraws;
        m_layer.OnCommand(ID_REMARK_STYLE);
        EXPECT_EQ(bAnswer ? nRedraws + 1 : nRedraws, m_surface.redraws);
        EXPECT_EQ(bAnswer, Remarks().IsModified());
    }
    // The dialog opened in both rounds, so the missing redraw in the first comes from the answer
    // and not from a command that did nothing.
    EXPECT_EQ(2, m_surface.styleDialogs);
}

} // namespace
