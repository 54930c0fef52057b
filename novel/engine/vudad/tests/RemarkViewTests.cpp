// The remark layer of the page view driven as a reader drives it: tool
// commands, mouse messages posted to the window, the Delete key, the
// context menu, saving beside a loose book and into a container, and the
// question when a book with changed remarks closes.
#include <gtest/gtest.h>

#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "DozazBinder.h"
#include "HostRecorder.h"
#include "LanguageTable.h"
#include "ModalDialog.h"
#include "NovelApp.h"
#include "NovelView.h"
#include "Pump.h"
#include "RemarkGeometry.h"
#include "Resource.h"
#include "ScopedFileRestore.h"
#include "ViewFixtures.h"

#include <commctrl.h>

#include <functional>
#include <map>
#include <set>

using namespace viewtest;

namespace {

// The machine code stamped on remarks that must count as somebody else's. It has to differ from
// the code of the machine running the tests, or CanChange would allow what the tests expect to be
// refused.
const LPCWSTR kOtherMachine = L"FEDCBA9876543210";

// The view under test with two windows into it: the kind of remark the remark button would make
// next, and a count of page redraws. Its drawing and input handling are those of the base class.
class CRemarkTestView : public CNovelView
{
public:
    int RemarkKind() const { return m_nRemarkKind; }
    void RedrawPage() override
    {
        ++redraws;
        CNovelView::RedrawPage();
    }
    // Runs on from creation, through opening and every drag, so a test sets it to 0 just before
    // the step it measures.
    int redraws = 0;
};

// Prints the type number and the corners exactly as stored, without sorting them, so a rectangle
// kept from (130,120) to (230,200) reads "5 (130,120,230,200)" and a frame left inside out would
// show in a failed comparison.
std::string Text(const RemarkRecord& rec)
{
    return std::to_string(rec.nType) + " (" + std::to_string(rec.nLeft) + "," + std::to_string(rec.nTop) + "," +
           std::to_string(rec.nRight) + "," + std::to_string(rec.nBottom) + ")";
}

// A string of the language module the view uses.
std::wstring PublicString(UINT nID)
{
    HMODULE hModule = CLanguageTable::LoadModule(L"rPublic.dll");
    const wchar_t* p = nullptr;
    // With a buffer size of 0 LoadStringW copies nothing: it stores a pointer to the text inside
    // the module's resources and returns its length. That text need not end in a null, so the copy
    // below goes by length, and it must be made before FreeLibrary takes the resources away. A
    // missing module or string gives an empty string.
    const int n = hModule ? LoadStringW(hModule, nID, reinterpret_cast<LPWSTR>(&p), 0) : 0;
    std::wstring text = n > 0 ? std::wstring(p, static_cast<size_t>(n)) : std::wstring();
    if (hModule)
        FreeLibrary(hModule);
    return text;
}

// A remark file of one rectangle made on another machine.
std::string ForeignRemarkFile(const std::wstring& dir)
{
    const std::wstring path = dir + L"foreign.rmk";
    // The list is used without a view: code first, then the path through Read, then the remark,
    // then Write.
    CRemarkList list(L"");
    // Set before Add, so that the new remark is stamped with the other machine's code.
    list.SetLocalCode(kOtherMachine);
    // Nothing is there to read yet. The call tells the list its file, which Write, having no path
    // argument, then uses.
    list.Read(path.c_str());
    list.Add(0, REMARK_RECT, L"theirs", 100, 100, 200, 160);
    EXPECT_EQ(CRemarkList::WRITE_OK, list.Write());
    const std::string bytes = ReadBytes(path);
    // Just the bytes are wanted, for packing into a book. The file must not stay in the test's
    // folder beside the books made there.
    DeleteFileW(path.c_str());
    return bytes;
}

// The remarks of a remark file, read as the store reads them.
int CountRemarks(const std::wstring& path)
{
    CRemarkList list(L"");
    // A result of -1 means the file could not be read, which the tests use for "no file"; 0 would
    // mean a file that holds no remarks.
    return list.Read(path.c_str()) == CRemarkList::READ_OK ? list.GetCount() : -1;
}

// The states of the context menu's items, read while it is up; the menu is
// then closed as Escape would.
struct MenuWatch
{
    // A hook procedure gets no pointer of the caller's own, so OnSent finds its watch here. That
    // allows one watch at a time on this thread.
    static MenuWatch* s_pActive;
    // Holds MF_GRAYED or 0 for each command. An item the menu lacks makes GetMenuState return -1,
    // and -1 masked with MF_GRAYED reads as greyed, so whether an item exists has to be asked of
    // `present`.
    std::map<UINT, UINT> states;
    std::set<UINT> present; // commands the menu (or a popup of it) has
    // Counts popups as they open, so 1 means the right click brought up one menu and no submenu
    // was opened.
    int nShown = 0;
    HHOOK hHook = nullptr;

    MenuWatch()
    {
        s_pActive = this;
        // WH_CALLWNDPROC sees sent messages, which both WM_INITMENUPOPUP and WM_ENTERIDLE are. The
        // hook is limited to this thread, so it needs no module handle.
        hHook = SetWindowsHookExW(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId());
    }
    ~MenuWatch()
    {
        // The hook goes first, so that OnSent is not called for a watch that is being destroyed.
        UnhookWindowsHookEx(hHook);
        s_pActive = nullptr;
    }
    // Works in two steps. WM_INITMENUPOPUP arrives before the popup is drawn, and the item states
    // are noted then. WM_ENTERIDLE arrives once the menu's own message loop has nothing left to
    // do, and the menu is ended there; without that the loop would wait for a reader and
    // testkit::Pump would not return.
    static LRESULT CALLBACK OnSent(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // The cast alone reads nothing. The structure is looked at after nCode has proved to be
        // HC_ACTION.
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && s_pActive)
        {
            // The hook runs before the window procedure gets the message, so the states are those
            // the menu was given when it was built, not ones a handler of this message might still
            // set.
            if (p->message == WM_INITMENUPOPUP)
            {
                const HMENU hMenu = reinterpret_cast<HMENU>(p->wParam);
                for (UINT nID : {ID_REMARK_DELETE, ID_REMARK_NOTE, ID_REMARK_STYLE, ID_REMARK_COLOUR, ID_REMARK_REPLY,
                                 ID_REMARK_NEW_NOTE, ID_REMARK_NEW_ICON, ID_REMARK_NEW_LINE, ID_REMARK_NEW_ARROW,
                                 ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, ID_REMARK_LIST_PAGE,
                                 ID_REMARK_LIST_ALL, ID_REMARK_SAVE})
                {
                    const UINT nState = GetMenuState(hMenu, nID, MF_BYCOMMAND);
                    if (nState != static_cast<UINT>(-1))
                        s_pActive->present.insert(nID);
                    s_pActive->states[nID] = nState & MF_GRAYED;
                }
                ++s_pActive->nShown;
            }
            else if (p->message == WM_ENTERIDLE && p->wParam == MSGF_MENU)
                EndMenu();
        }
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
};
MenuWatch* MenuWatch::s_pActive = nullptr;

// A host window with the page view as its child, and a fresh folder for each test's books. A test
// opens a book, drives the view through the helpers below, then checks the records of the view's
// own remark list, the boxes shown and what the host was told.
class RemarkOverlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object must be running before windows are registered and created.
        AfxGetNovelApp().Start();
        // Real pointer moves must not slip into the posted drags.
        SetCursorPos(1270, 1010);
        m_dir = NewFolder(L"remarkwnd");
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
        // Points into the view's remark layer, which owns the list. Tests keep using this one
        // pointer after closing and reopening books, so the layer has to refill the same list
        // object rather than replace it.
        m_remarks = &m_view.GetRemarkLayer().GetRemarks();
    }

    void TearDown() override
    {
        // Many tests end with unsaved remarks, and the view may ask about them as it goes. No lets
        // it close without writing anything.
        m_boxes.SetAnswer(IDNO);
        // The view goes before its parent, and the folder last, once the view no longer has a book
        // in it open.
        m_view.DestroyWindow();
        m_host.DestroyWindow();
        RemoveTree(m_dir);
    }

    std::wstring OpenLoose(const std::wstring& name = L"story.txt")
    {
        const std::wstring path = m_dir + name;
        // Writes the book afresh but leaves a remark file already lying beside it alone, so a test
        // can put one there first and have it read by this open.
        WriteBytes(path, NovelPage(L"", 3000));
        EXPECT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
        return path;
    }

    // Packs main.txt, and main.rmk if bytes for it are given, into book.ovk. An empty string
    // leaves the remark entry out altogether. The name is fixed, so a second call in one test
    // makes the same book again.
    std::wstring MakeBook(const std::string& remarkFile = std::string())
    {
        const std::wstring src = NewFolder(L"remarkwndsrc");
        WriteBytes(src + L"main.txt", NovelPage(L"", 2000));
        if (!remarkFile.empty())
            WriteBytes(src + L"main.rmk", remarkFile);
        // The book lies in the test's folder while its sources are in another, so nothing loose is
        // left next to it that could be taken for its remarks.
        const std::wstring book = m_dir + L"book.ovk";
        EXPECT_EQ(0, MakeContainer(book, src, BookMessage(L"main.txt", L"Book")));
        RemoveTree(src);
        return book;
    }

    // Posted rather than sent: the messages wait in the queue in their order and take effect at
    // the next testkit::Pump. A test can therefore queue a click and still set something up before
    // it is handled.
    void Post(UINT message, WPARAM wParam, CPoint pt) { m_view.PostMessage(message, wParam, MAKELPARAM(pt.x, pt.y)); }

    // The pointer comes over `from`, the left button goes down there, the
    // pointer moves through the middle to `to`, and the button goes up.
    void Drag(CPoint from, CPoint to)
    {
        // With `from` equal to `to` this whole sequence is a plain click, which is how the tests
        // select a remark: the moves in between cover no distance.
        Post(WM_MOUSEMOVE, 0, from);
        Post(WM_LBUTTONDOWN, MK_LBUTTON, from);
        // The middle is found by whole-number division: from (600,500) to (610,505) it is
        // (605,502), so the two steps are (5,2) and (5,3).
        Post(WM_MOUSEMOVE, MK_LBUTTON, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Post(WM_MOUSEMOVE, MK_LBUTTON, to);
        Post(WM_LBUTTONUP, 0, to);
        // Nothing has happened until here. After it the drag has been handled to its end and the
        // records can be checked.
        testkit::Pump();
    }

    void Hover(CPoint pt)
    {
        Post(WM_MOUSEMOVE, 0, pt);
        testkit::Pump();
    }

    // Sent, so the call returns when the command is done. For a command that opens a modal dialog
    // that is after the dialog has closed, so whatever answers the dialog must be in place
    // beforehand.
    void Command(UINT nID) { m_view.SendMessage(WM_COMMAND, nID, 0); }

    void Key(UINT nKey)
    {
        // The key is handed straight to PreTranslateMessage, where the view acts on Delete. No
        // message is queued and no keyboard focus is needed.
        MSG msg = {m_view.m_hWnd, WM_KEYDOWN, nKey, 0, 0, {0, 0}};
        m_view.PreTranslateMessage(&msg);
    }

    // A remark of this machine made by dragging with a tool.
    void Make(UINT nTool, CPoint from, CPoint to)
    {
        // A tool serves for one drag and then gives way to selecting, so it is armed anew for each
        // remark.
        Command(nTool);
        Drag(from, to);
    }

    // Follows the pointer without a check, so nIndex must be below GetCount(). Tests that are
    // unsure of the count assert it first.
    const RemarkRecord& Record(int nIndex) { return *m_remarks->GetRecord(nIndex); }

    // Ends in a separator, since file names are appended to it directly.
    std::wstring m_dir;
    // The remark store keeps its kind defaults in the program's settings:
    // other tests must not find the ones these tests set.
    testkit::ScopedFileRestore m_setup{testkit::BinFolder() + L"setup.xml"};
    // Takes the place of message boxes: it keeps their text, caption and type and gives the set
    // answer, IDOK until a test chooses another.
    testkit::BoxCapture m_boxes{IDOK};
    testkit::HostRecorder m_talk;
    CWnd m_host;
    // Members are destroyed in reverse order, so the view and its host are gone before m_setup,
    // declared first of these helpers, is.
    CRemarkTestView m_view;
    CRemarkList* m_remarks = nullptr;
};

// Each new remark is appended, so its index is the count from before the drag. The earlier ones
// stay on the page while the next is made.
TEST_F(RemarkOverlay, EachToolMakesOneRemarkOfItsKindAndDisarms)
{
    OpenLoose();
    struct Case
    {
        UINT nTool;
        CPoint from, to;
        int nType;
        // The stored corners expected, which are not simply the drag's for each kind.
        RECT rc;
    };
    // Lines and arrows keep their direction: the arrow drawn from (300,200) to (250,120) is stored
    // with its left greater than its right. A note is a frame and is sorted, so the drag from
    // (400,300) to (340,250) becomes (340,250,400,300). An icon ignores the drag's size and is 24
    // by 24: a click at (650,400) gives (650,400,674,424).
    const Case cases[] = {
        {ID_REMARK_NEW_LINE, {100, 100}, {200, 150}, REMARK_LINE, {100, 100, 200, 150}},
        {ID_REMARK_NEW_ARROW, {300, 200}, {250, 120}, REMARK_ARROW, {300, 200, 250, 120}},
        {ID_REMARK_NEW_NOTE, {400, 300}, {340, 250}, REMARK_TEXT, {340, 250, 400, 300}},
        {ID_REMARK_NEW_RECTANGLE, {50, 300}, {150, 380}, REMARK_RECT, {50, 300, 150, 380}},
        {ID_REMARK_NEW_ELLIPSE, {500, 50}, {600, 120}, REMARK_ELLIPSE, {500, 50, 600, 120}},
        {ID_REMARK_NEW_ICON, {650, 400}, {650, 400}, REMARK_ICON, {650, 400, 674, 424}},
    };
    for (const Case& c : cases)
    {
        const int nBefore = m_remarks->GetCount();
        Make(c.nTool, c.from, c.to);
        ASSERT_EQ(nBefore + 1, m_remarks->GetCount()) << c.nTool;
        const RemarkRecord& rec = Record(nBefore);
        EXPECT_EQ(c.nType, rec.nType) << c.nTool;
        EXPECT_EQ(0, rec.nPage);
        // A note's bottom edge is not compared, because its height need not be the one dragged.
        EXPECT_TRUE(rec.nLeft == c.rc.left && rec.nTop == c.rc.top && rec.nRight == c.rc.right &&
                    (rec.nBottom == c.rc.bottom || rec.nType == REMARK_TEXT))
            << Text(rec);
        // A new remark starts with the standard note text of the language module.
        EXPECT_EQ(PublicString(IDS_PUB_REMARK_NOTE), std::wstring(rec.strNote.GetString()));
        EXPECT_EQ(-1, m_remarks->GetSelection()) << "a new remark is not selected";
        EXPECT_EQ(CRemarkGeometry::TOOL_SELECT, m_view.GetRemarkLayer().GetTool());
        EXPECT_FALSE(m_view.GetRemarkLayer().IsCapturing());
    }
    EXPECT_TRUE(m_remarks->IsModified());
    // Armed tools never scrolled the host.
    const std::vector<WPARAM> codes = m_talk.Codes(testkit::HostRecorder::Notifications);
    // A drag on the bare page with no tool armed does scroll the host, so a count of 0 shows that
    // the tool took these drags for itself.
    EXPECT_EQ(0, std::count(codes.begin(), codes.end(), PN_SCROLL_BY));
}

// The limits differ by kind. A line needs 4 pixels along one axis: (3,3) makes nothing although it
// is over 4 long diagonally, while (4,0) makes one. A rectangle or an ellipse with no width or no
// height is dropped. A note is made even from a drag of one pixel.
TEST_F(RemarkOverlay, DragsTooSmallMakeNothing)
{
    OpenLoose();
    struct Case
    {
        UINT nTool;
        CPoint to;
        int nCount;
    };
    const Case cases[] = {
        {ID_REMARK_NEW_LINE, {203, 203}, 0},      {ID_REMARK_NEW_LINE, {204, 200}, 1},
        {ID_REMARK_NEW_RECTANGLE, {200, 260}, 0}, {ID_REMARK_NEW_ELLIPSE, {260, 200}, 0},
        {ID_REMARK_NEW_NOTE, {201, 201}, 1},
    };
    // The remarks made stay, so this is a running total: 0, 1, 1, 1, 2.
    int nCount = 0;
    for (const Case& c : cases)
    {
        m_view.redraws = 0;
        Make(c.nTool, {200, 200}, c.to);
        nCount += c.nCount;
        EXPECT_EQ(nCount, m_remarks->GetCount()) << c.nTool << " to " << c.to.x << "," << c.to.y;
        // Only the button going down redraws (it drops the selection) when
        // nothing was made.
        EXPECT_EQ(1 + c.nCount, m_view.redraws) << c.nTool;
    }
}

TEST_F(RemarkOverlay, WithoutAShownSpreadNoToolArms)
{
    // Sent before any book is open: the command is accepted but leaves nothing armed.
    Command(ID_REMARK_NEW_RECTANGLE);
    EXPECT_FALSE(m_view.GetRemarkLayer().IsCapturing());
    OpenLoose();
    Command(ID_REMARK_NEW_RECTANGLE);
    EXPECT_TRUE(m_view.GetRemarkLayer().IsCapturing());
    EXPECT_EQ(CRemarkGeometry::TOOL_RECT, m_view.GetRemarkLayer().GetTool());
    // A right click disarms it.
    Post(WM_RBUTTONDOWN, MK_RBUTTON, CPoint(700, 500));
    // The right click is still waiting in the queue. The watch must exist before the pump opens
    // the menu, or nothing would close it.
    MenuWatch watch;
    testkit::Pump();
    EXPECT_FALSE(m_view.GetRemarkLayer().IsCapturing());
    EXPECT_EQ(CRemarkGeometry::TOOL_SELECT, m_view.GetRemarkLayer().GetTool());
}

TEST_F(RemarkOverlay, ARemarkIsMovedByItsBodyAndTellsItsAuthorAndNote)
{
    OpenLoose();
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    ASSERT_EQ(1, m_remarks->GetCount());
    // Forgets what was said while the remark was being made, so the tip found below comes from the
    // hover.
    m_talk.Clear();
    Hover({150, 140});
    // The status text is the author between the brackets U+3010 and U+3011, followed directly by
    // the note.
    const std::string tip = "PN_STATUS_TEXT " + Utf8(L"\x3010" + std::wstring(Record(0).strAuthor) + L"\x3011" +
                                                     PublicString(IDS_PUB_REMARK_NOTE));
    EXPECT_TRUE(m_talk.Contains({tip}, testkit::HostRecorder::Notifications));

    Drag({150, 140}, {180, 160});
    // The pointer went 30 right and 20 down, and all four edges went with it: 100+30, 100+20,
    // 200+30, 180+20. The size is unchanged.
    EXPECT_EQ("5 (130,120,230,200)", Text(Record(0)));
    EXPECT_EQ(0, m_remarks->GetSelection());
    // Away from it the tip goes.
    m_talk.Clear();
    Hover({600, 500});
    // The tip is cleared with a text of one space, not an empty one: the first space here parts
    // the name from the text, the second is the text.
    EXPECT_TRUE(m_talk.Contains({"PN_STATUS_TEXT  "}, testkit::HostRecorder::Notifications));
    // The drag never scrolled the host.
    Drag({600, 500}, {610, 505});
    // Each scroll step is measured from the previous pointer position, not from where the drag
    // began: the last step goes from (605,502) to (610,505), hence 5,3.
    EXPECT_TRUE(m_talk.Contains({"PN_SCROLL_BY 5,3"}, testkit::HostRecorder::Notifications));
}

TEST_F(RemarkOverlay, HandlesResizeTheSelectionAndAnInsideOutFrameIsTurnedBack)
{
    OpenLoose();
    Make(ID_REMARK_NEW_ELLIPSE, {100, 100}, {200, 180});
    Make(ID_REMARK_NEW_LINE, {300, 300}, {400, 350});
    Drag({150, 140}, {150, 140}); // selects the ellipse
    ASSERT_EQ(0, m_remarks->GetSelection());
    struct Case
    {
        CPoint from, to;
        const char* expected;
    };
    // Each case starts from the frame the one before left, so their order matters. The top handle
    // is at x 160 because the frame then spans 100 to 220, and the left handle at y 135 because it
    // then spans 80 to 190. The last drag carries the left edge to 260, past the right edge at
    // 220, and the two are swapped into 220 and 260.
    const Case cases[] = {
        {{200, 180}, {220, 190}, "6 (100,100,220,190)"}, // bottom right
        {{160, 100}, {160, 80}, "6 (100,80,220,190)"},   // top
        {{100, 135}, {260, 135}, "6 (220,80,260,190)"},  // left past the right edge
    };
    for (const Case& c : cases)
    {
        Drag(c.from, c.to);
        EXPECT_EQ(c.expected, Text(Record(0)));
        EXPECT_EQ(0, m_remarks->GetSelection());
    }
    // The turned frame is hit where it now lies.
    EXPECT_EQ(0, m_remarks->HitTest(0, 240, 150));

    // A line's end moves alone.
    Drag({350, 325}, {350, 325});
    // The click at (350,325) falls on the middle of the line from (300,300) to (400,350), so it
    // takes the line by its body and not by an end.
    ASSERT_EQ(1, m_remarks->GetSelection());
    Drag({400, 350}, {420, 330});
    // The end went to where the pointer let go while the start stayed at (300,300).
    EXPECT_EQ("3 (300,300,420,330)", Text(Record(1)));
}

TEST_F(RemarkOverlay, AnotherMachinesRemarkStaysPutAndItsMenuIsGreyed)
{
    // The foreign remark comes packed in the container, so opening the book reads it as a reader
    // would meet it.
    const std::wstring book = MakeBook(ForeignRemarkFile(m_dir));
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    ASSERT_EQ(1, m_remarks->GetCount());
    EXPECT_FALSE(m_remarks->CanChange(0));
    Drag({150, 130}, {190, 170});
    // The drag began inside the remark, at a point that would have moved one of this machine's.
    EXPECT_EQ("5 (100,100,200,160)", Text(Record(0)));
    Key(VK_DELETE);
    EXPECT_EQ(1, m_remarks->GetCount());
    // Refused changes must not mark the list as changed, or closing the book would ask about
    // saving nothing new.
    EXPECT_FALSE(m_remarks->IsModified());

    // Placed clear of the foreign rectangle, so both kinds of ownership can be tried on one page.
    // It covers (400,400) to (424,424), which holds the point (410,410) clicked below.
    Make(ID_REMARK_NEW_ICON, {400, 400}, {400, 400});
    struct Case
    {
        CPoint pt;
        UINT nGreyed; // MF_GRAYED for delete, note and style
        UINT nColour;
    };
    const Case cases[] = {
        {{150, 130}, MF_GRAYED, MF_GRAYED}, // theirs
        {{410, 410}, 0, MF_GRAYED},         // an icon of this machine has no colour
    };
    for (const Case& c : cases)
    {
        // A new watch for each click, so that states and counts of the previous menu do not carry
        // over.
        MenuWatch watch;
        Post(WM_RBUTTONDOWN, MK_RBUTTON, c.pt);
        testkit::Pump();
        ASSERT_EQ(1, watch.nShown);
        EXPECT_EQ(c.nGreyed, watch.states[ID_REMARK_DELETE]);
        EXPECT_EQ(c.nGreyed, watch.states[ID_REMARK_NOTE]);
        EXPECT_EQ(c.nGreyed, watch.states[ID_REMARK_STYLE]);
        EXPECT_EQ(c.nColour, watch.states[ID_REMARK_COLOUR]);
        // Anyone may reply, even to a remark that may not otherwise be changed.
        EXPECT_EQ(0u, watch.states[ID_REMARK_REPLY]);
        // The right click also selects the remark under it, so the menu's commands act on the one
        // that was clicked.
        EXPECT_EQ(m_remarks->HitTest(0, c.pt.x, c.pt.y), m_remarks->GetSelection());
    }
    m_boxes.SetAnswer(IDNO);
}

TEST_F(RemarkOverlay, DeleteRemovesTheSelectionOnly)
{
    OpenLoose();
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    Make(ID_REMARK_NEW_RECTANGLE, {300, 100}, {400, 180});
    m_view.redraws = 0;
    Key(VK_DELETE); // nothing selected
    EXPECT_EQ(2, m_remarks->GetCount());
    // Delete redraws the page once even when there was nothing to remove.
    EXPECT_EQ(1, m_view.redraws);
    Drag({150, 140}, {150, 140});
    Key(VK_DELETE);
    ASSERT_EQ(1, m_remarks->GetCount());
    // The second rectangle has moved down to index 0. Indexes are positions in the list and do not
    // stay with a remark.
    EXPECT_EQ(300, Record(0).nLeft);
    // The selection went with its remark: a second Delete removes nothing.
    Key(VK_DELETE);
    EXPECT_EQ(1, m_remarks->GetCount());
}

TEST_F(RemarkOverlay, ALooseBookKeepsItsRemarksBesideIt)
{
    // A name with two dots: just the last extension gives way, so the remarks belong in ch.one.rmk
    // and not in ch.rmk.
    const std::wstring book = OpenLoose(L"ch.one.txt");
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    Command(ID_REMARK_SAVE);
    // A save that works is silent.
    EXPECT_TRUE(m_boxes.Texts().empty());
    EXPECT_FALSE(m_remarks->IsModified());
    EXPECT_EQ(1, CountRemarks(m_dir + L"ch.one.rmk"));
    // Reopened, the remark is back; closing asks nothing.
    ASSERT_EQ(1, m_view.CloseDocument());
    EXPECT_TRUE(m_boxes.Texts().empty());
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    EXPECT_EQ(1, m_remarks->GetCount());
}

TEST_F(RemarkOverlay, ClosingWithChangedRemarksAsksFirst)
{
    const std::wstring book = OpenLoose();
    const std::wstring rmk = m_dir + L"story.rmk";
    struct Case
    {
        int nAnswer;
        int nClosed;
        // Read back from the disk with a list of its own, not from the view's memory.
        int nSaved; // remarks in the file afterwards, -1 no file
    };
    // The order matters. Cancel keeps the book open with its remark, so the second round closes
    // with two of them; No drops both; the third round starts from a reopened book without
    // remarks. The single remark in the file after Yes shows that the earlier two were really
    // dropped.
    const Case cases[] = {{IDCANCEL, 0, -1}, {IDNO, 1, -1}, {IDYES, 1, 1}};
    for (const Case& c : cases)
    {
        Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
        m_boxes.Clear();
        m_boxes.SetAnswer(c.nAnswer);
        EXPECT_EQ(c.nClosed, m_view.CloseDocument()) << c.nAnswer;
        ASSERT_EQ(1u, m_boxes.Boxes().size()) << c.nAnswer;
        EXPECT_EQ(PublicString(IDS_PUB_REMARK_SAVE), m_boxes.Boxes()[0].text);
        EXPECT_EQ(L"", m_boxes.Boxes()[0].caption);
        // Compared whole, so an added default button or another icon would fail too.
        EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL), m_boxes.Boxes()[0].type);
        EXPECT_EQ(c.nSaved, CountRemarks(rmk)) << c.nAnswer;
        // After Cancel the same book is still open and must not be opened again.
        if (c.nClosed)
        {
            ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
        }
    }
}

TEST_F(RemarkOverlay, ARemarkFileThatCannotBeWrittenIsShownAndKeepsAsking)
{
    OpenLoose();
    // A folder where the remark file should go.
    ASSERT_TRUE(CreateDirectoryW((m_dir + L"story.rmk").c_str(), nullptr));
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    Command(ID_REMARK_SAVE);
    ASSERT_EQ(1u, m_boxes.Texts().size());
    // The message gives the full path of the remark file, not that of the book.
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(m_dir + L"story.rmk")) << Utf8(m_boxes.Texts()[0]);
    EXPECT_TRUE(m_remarks->IsModified());

    // Yes to saving fails again: the book stays open, and asks next time.
    m_boxes.Clear();
    m_boxes.SetAnswer(IDYES);
    EXPECT_EQ(0, m_view.CloseDocument());
    // Two boxes: the question, answered with Yes, and then the report that the file could not be
    // written.
    EXPECT_EQ(2u, m_boxes.Texts().size());
    // A failed save must leave the mark set. If it were cleared, the next close would drop the
    // remark without a word.
    EXPECT_TRUE(m_remarks->IsModified());
    EXPECT_EQ(1, m_remarks->GetCount());
    m_boxes.Clear();
    m_boxes.SetAnswer(IDNO);
    EXPECT_EQ(1, m_view.CloseDocument());
    // Now there is the question alone, since No tries no writing.
    EXPECT_EQ(1u, m_boxes.Texts().size());
    RemoveDirectoryW((m_dir + L"story.rmk").c_str());
}

TEST_F(RemarkOverlay, AContainerTakesItsRemarksAsAnEntry)
{
    const std::wstring book = MakeBook();
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    // The entry takes the name of the page inside the container, main.txt, with the remark
    // extension.
    EXPECT_EQ(L"main.rmk", std::wstring(m_view.GetRemarkLayer().GetRemarkEntry().GetString()));
    Make(ID_REMARK_NEW_ELLIPSE, {100, 100}, {200, 180});
    Make(ID_REMARK_NEW_ICON, {300, 300}, {300, 300});
    m_boxes.SetAnswer(IDYES);
    ASSERT_EQ(1, m_view.CloseDocument());
    // The question alone: writing into the container raised no failure box.
    EXPECT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(0, CountViewFolders()) << "the work copy is gone";

    const std::wstring out = NewFolder(L"remarkwndout");
    CDozazBinder binder;
    // The entry is taken out with the binder and counted without the view, so the check does not
    // rest on the view reading back its own work.
    ASSERT_EQ(0, binder.Extract(book.c_str(), out.c_str(), L"main.rmk"));
    EXPECT_EQ(2, CountRemarks(out + L"main.rmk"));
    RemoveTree(out);

    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    ASSERT_EQ(2, m_remarks->GetCount());
    EXPECT_EQ(REMARK_ICON, Record(1).nType);
    // The machine code is saved with the remark, so after the round trip it is still known as this
    // machine's own.
    EXPECT_TRUE(m_remarks->CanChange(1));
}

TEST_F(RemarkOverlay, AContainerThatRefusesTheRemarksIsShownAndKeepsThemUnsaved)
{
    const std::wstring book = MakeBook();
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    {
        // Another program holds the book open.
        HANDLE hBook = CreateFileW(book.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        // With a share mode of 0 no one else can open the book while this handle lives, so the
        // save has to be tried before CloseHandle.
        ASSERT_NE(INVALID_HANDLE_VALUE, hBook);
        Command(ID_REMARK_SAVE);
        CloseHandle(hBook);
    }
    ASSERT_EQ(1u, m_boxes.Texts().size());
    // For a container the book is the file that could not be written, so the message names it.
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(L"book.ovk")) << Utf8(m_boxes.Texts()[0]);
    EXPECT_TRUE(m_remarks->IsModified());
    // Once the container can be written, saving on close puts them in.
    m_boxes.Clear();
    m_boxes.SetAnswer(IDYES);
    // The remarks refused earlier were kept in memory and still marked as changed, which is why
    // Yes has something to write.
    ASSERT_EQ(1, m_view.CloseDocument());
    const std::wstring out = NewFolder(L"remarkwndout");
    CDozazBinder binder;
    ASSERT_EQ(0, binder.Extract(book.c_str(), out.c_str(), L"main.rmk"));
    EXPECT_EQ(1, CountRemarks(out + L"main.rmk"));
    RemoveTree(out);
}

TEST_F(RemarkOverlay, ANewRemarkOfAnotherKindBecomesTheRemarkButtonsKind)
{
    OpenLoose();
    m_view.ShowCurrentKind();
    Make(ID_REMARK_NEW_ARROW, {100, 100}, {200, 150});
    EXPECT_EQ(REMARK_ARROW, m_view.RemarkKind());
    // The remark button now arms the arrow tool.
    Command(ID_NOVEL_REMARK);
    // Lines and arrows are drawn with one tool, so the tool alone does not tell which is armed.
    // The type of the record made next does.
    EXPECT_EQ(CRemarkGeometry::TOOL_LINE, m_view.GetRemarkLayer().GetTool());
    // A bare Drag and not Make, since the button's command has already armed the tool.
    Drag({300, 300}, {350, 360});
    EXPECT_EQ(REMARK_ARROW, Record(1).nType);
}

TEST_F(RemarkOverlay, EveryKindIsDrawnOverTheSpread)
{
    OpenLoose();
    Make(ID_REMARK_NEW_NOTE, {60, 60}, {300, 140});
    Make(ID_REMARK_NEW_ICON, {330, 70}, {330, 70});
    Make(ID_REMARK_NEW_LINE, {60, 200}, {300, 260});
    Make(ID_REMARK_NEW_ARROW, {60, 300}, {300, 360});
    Make(ID_REMARK_NEW_RECTANGLE, {560, 60}, {760, 200});
    Make(ID_REMARK_NEW_ELLIPSE, {560, 260}, {760, 400});
    Make(ID_REMARK_NEW_RECTANGLE, {600, 430}, {720, 520});
    // The loop below goes over seven indexes and pairs them with the styles by position, so a
    // remark that was not made would put the styles on the wrong ones.
    ASSERT_EQ(7, m_remarks->GetCount());
    // A framed, shaded bold note; icon 5; a wide dashed line; a wide arrow;
    // a translucent filled rectangle; a hollow ellipse; a rectangle beneath
    // the text.
    const struct
    {
        // Several settings packed a byte each, with the lowest byte first: 50 << 8 | 2 << 16 is
        // 0x023200, that is bytes 0, 50 and 2. The shifts bind before the | signs, so 1 | 3 << 8
        // is 0x0301.
        int nSubtype;
        COLORREF crColour;
    } styles[] = {{(0x18 | 0x01) << 8 | 8, RGB(0, 0, 160)},
                  {5, 0},
                  {1 | 3 << 8, RGB(200, 0, 0)},
                  {1 | 5 << 8, RGB(0, 140, 0)},
                  {50 << 8 | 2 << 16, RGB(255, 160, 0)},
                  {1 | 3 << 16, RGB(160, 0, 160)},
                  {2 | 2 << 16, RGB(120, 200, 255)}};
    for (int i = 0; i < 7; ++i)
    {
        m_remarks->SetSubtype(i, styles[i].nSubtype);
        // Index 1 is the icon, which has no colour.
        if (i != 1)
            m_remarks->SetColour(i, styles[i].crColour);
    }
    Drag({640, 300}, {640, 300}); // the ellipse selected, with its handles
    // The styles were set directly on the list, which goes round the view's commands, so the page
    // is drawn once more before it is looked at.
    m_view.RedrawPage();
    EXPECT_TRUE(testkit::DumpPng(m_view.GetBackBufferDC(), L"Z:" OVK_ARTEFACT_DIR L"/remarks_every_kind.png"));
    // The back buffer carries each kind's colour where it lies.
    int nWidth = 0, nHeight = 0;
    // The call also fills in nWidth and nHeight, which the counting below needs to find a row and
    // to stay inside the buffer.
    const std::vector<DWORD> pixels = viewtest::ReadPixels(m_view.GetBackBufferDC(), nWidth, nHeight);
    auto count = [&](const RECT& rc, COLORREF cr) {
        // A COLORREF has red in its lowest byte while the buffer's pixels have blue there, so the
        // parts are swapped: RGB(200,0,0) is looked for as 0xC80000.
        const DWORD want = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        int n = 0;
        for (int y = rc.top; y < rc.bottom && y < nHeight; ++y)
            for (int x = rc.left; x < rc.right && x < nWidth; ++x)
                n += pixels[static_cast<size_t>(y) * nWidth + x] == want ? 1 : 0;
        return n;
    };
    // The areas reach 5 pixels beyond the corners to take in a wide stroke. More than 100 pixels
    // of the exact colour is a low bar that gaps between dashes do not endanger.
    EXPECT_GT(count({60, 195, 300, 265}, RGB(200, 0, 0)), 100) << "the dashed line";
    EXPECT_GT(count({60, 295, 300, 365}, RGB(0, 140, 0)), 100) << "the arrow";
    EXPECT_GT(count({555, 255, 765, 405}, RGB(160, 0, 160)), 100) << "the ellipse";
    // The area lies inside the rectangle's left and right edges. Blending mixes the fill with the
    // page beneath, so its pure colour must not occur there at all.
    EXPECT_EQ(0, count({620, 60, 700, 200}, RGB(255, 160, 0))) << "a translucent fill is blended";
}

TEST_F(RemarkOverlay, TheColourDialogRecoloursTheSelectionExceptAnIcon)
{
    OpenLoose();
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    Make(ID_REMARK_NEW_ICON, {300, 300}, {300, 300});
    Drag({150, 140}, {150, 140});
    ASSERT_EQ(0, m_remarks->GetSelection());
    // A colour with three different parts, so that a mix-up of red, green and blue would show.
    m_remarks->SetColour(0, RGB(200, 100, 50));
    COLORREF crShown = 0;
    {
        // The dialog opens fully on the remark's colour; the reader types
        // another and takes it.
        testkit::DialogAnswer answer([&crShown](HWND hDialog) {
            // 706, 707 and 708 are the red, green and blue number fields of the system's colour
            // dialog. They are read before anything is typed, to catch the colour it opened with.
            crShown = RGB(GetDlgItemInt(hDialog, 706, nullptr, FALSE), GetDlgItemInt(hDialog, 707, nullptr, FALSE),
                          GetDlgItemInt(hDialog, 708, nullptr, FALSE));
            SetDlgItemInt(hDialog, 706, 10, FALSE);
            SetDlgItemInt(hDialog, 707, 20, FALSE);
            SetDlgItemInt(hDialog, 708, 30, FALSE);
            // Posted, so this callback has returned before the dialog starts to close.
            PostMessageW(hDialog, WM_COMMAND, IDOK, 0);
        });
        Command(ID_REMARK_COLOUR);
        EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(RGB(200, 100, 50), crShown);
    EXPECT_EQ(RGB(10, 20, 30), Record(0).crColour);
    // An icon has no colour: no dialog opens.
    Drag({310, 310}, {310, 310});
    ASSERT_EQ(1, m_remarks->GetSelection());
    const COLORREF crIcon = Record(1).crColour;
    // The answer above has gone out of scope. A dialog opening here would find nobody to answer
    // it, and the command would not return.
    Command(ID_REMARK_COLOUR);
    EXPECT_EQ(crIcon, Record(1).crColour);
}

// A button of a dialog pressed as the mouse presses it.
void Click(HWND hDialog, int nID)
{
    // BM_CLICK is sent, so the dialog has handled the button before the next line of the caller
    // runs.
    SendMessageW(GetDlgItem(hDialog, nID), BM_CLICK, 0, 0);
}

// One remark of each sort needed: index 0 is the line, 1 the icon and 2 the note. Each case
// selects one with a click, runs a command whose dialog is answered by its first function, then
// checks the record with its second.
TEST_F(RemarkOverlay, EditingCommandsApplyWhatTheirDialogsGive)
{
    OpenLoose();
    Make(ID_REMARK_NEW_LINE, {100, 100}, {300, 150});
    Make(ID_REMARK_NEW_ICON, {400, 300}, {400, 300});
    Make(ID_REMARK_NEW_NOTE, {100, 300}, {300, 400});
    struct Case
    {
        const char* what;
        CPoint ptSelect;
        UINT nCommand;
        std::function<void(HWND)> answer;
        std::function<void()> check;
    };
    // The order matters: the reply case expects the text that the note case left. A reply is added
    // behind the existing note after a character 1, so the note then begins with "edited" and that
    // mark.
    const Case cases[] = {
        {"note",
         {200, 350},
         ID_REMARK_NOTE,
         [](HWND d) {
             SetDlgItemTextW(d, IDC_PUB_REMARK_NOTE_EDIT, L"edited");
             PostMessageW(d, WM_COMMAND, IDOK, 0);
         },
         [this] { EXPECT_EQ(L"edited", std::wstring(Record(2).strNote.GetString())); }},
        {"reply",
         {200, 350},
         ID_REMARK_REPLY,
         [](HWND d) {
             SetDlgItemTextW(d, IDC_PUB_REMARK_REPLY_EDIT, L"thanks");
             // The reply is taken when its button is pressed. Closing the dialog with Cancel
             // afterwards does not undo it, and the list counts as changed.
             Click(d, IDC_PUB_REMARK_REPLY);
             PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
         },
         [this] {
             const std::wstring note = Record(2).strNote.GetString();
             EXPECT_EQ(0u, note.find(L"edited\x0001")) << Utf8(note);
             EXPECT_NE(std::wstring::npos, note.find(L"thanks")) << Utf8(note);
         }},
        {"line style",
         {200, 125},
         ID_REMARK_STYLE,
         [](HWND d) {
             // The dialog shows a width counted from 1 while byte 1 of the subtype counts from 0,
             // so 3 is kept as 2.
             SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, L"3");
             PostMessageW(d, WM_COMMAND, IDOK, 0);
         },
         [this] { EXPECT_EQ(2, Record(0).SubtypeByte(1)) << "width 3 kept as 2"; }},
        {"icon",
         {410, 310},
         ID_REMARK_STYLE,
         [](HWND d) {
             // The icon buttons have consecutive numbers, and the offset from the first is the
             // subtype stored.
             Click(d, IDC_PUB_REMARK_ICON_FIRST + 5);
             PostMessageW(d, WM_COMMAND, IDOK, 0);
         },
         [this] { EXPECT_EQ(5, Record(1).nSubtype); }},
        {"note cancelled",
         {200, 350},
         ID_REMARK_NOTE,
         [](HWND d) {
             SetDlgItemTextW(d, IDC_PUB_REMARK_NOTE_EDIT, L"dropped");
             PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
         },
         [this] { EXPECT_EQ(std::wstring::npos, std::wstring(Record(2).strNote.GetString()).find(L"dropped")); }},
    };
    for (const Case& c : cases)
    {
        Drag(c.ptSelect, c.ptSelect);
        // Cleared after the selecting click, so what is found set below was set by this command.
        m_remarks->SetModified(FALSE);
        // In place before the command is sent, because Command does not return until the dialog
        // has closed.
        testkit::OnDialog dialog(c.answer);
        Command(c.nCommand);
        EXPECT_EQ(1, dialog.Seen()) << c.what;
        c.check();
        // True is expected for each case but the cancelled one, which must leave the list
        // unmarked.
        EXPECT_EQ(strcmp(c.what, "note cancelled") != 0, m_remarks->IsModified() != FALSE) << c.what;
    }
}

TEST_F(RemarkOverlay, TheListOfAPageDeletesAndDropsTheSelection)
{
    OpenLoose();
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    Make(ID_REMARK_NEW_RECTANGLE, {300, 100}, {400, 180});
    // Selects the second rectangle while the list will delete the first. After that the index of
    // the selection no longer fits, so it has to be dropped.
    Drag({350, 140}, {350, 140});
    ASSERT_EQ(1, m_remarks->GetSelection());
    m_view.redraws = 0;
    {
        testkit::OnDialog dialog([](HWND d) {
            HWND hList = GetDlgItem(d, IDC_PUB_REMARK_LIST);
            LVITEMW item = {};
            item.stateMask = LVIS_SELECTED;
            item.state = LVIS_SELECTED;
            // The row is given by the message's wParam, here 0 for the first. The item carries
            // just the state, and stateMask says which of its bits count.
            SendMessageW(hList, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
            Click(d, IDC_PUB_REMARK_DELETE);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        Command(ID_REMARK_LIST_PAGE);
        EXPECT_EQ(1, dialog.Seen());
    }
    ASSERT_EQ(1, m_remarks->GetCount());
    EXPECT_EQ(300, Record(0).nLeft);
    EXPECT_EQ(-1, m_remarks->GetSelection()) << "no other remark inherits the selection";
    EXPECT_TRUE(m_remarks->IsModified());
    // The page is redrawn once for the whole visit to the list.
    EXPECT_EQ(1, m_view.redraws);
}

// The list said page 0 for a remark on the spread the status bar calls 1:
// its page column counts as the reader does (the host page + 1, a cover
// counting as a page).
TEST_F(RemarkOverlay, TheListNumbersPagesAsTheReaderShowsThem)
{
    struct Case
    {
        const char* what;
        const wchar_t* head;
        // With a cover, one step leads from the cover to the first spread, which the reader then
        // sees as the page after it.
        int nMoves; // next-page commands before the remark is made
    } const cases[] = {
        {"first spread", L"", 0},
        {"third spread", L"", 2},
        {"first spread after a cover", L"<HEAD COVER=front.jpg>", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::wstring path = m_dir + L"numbers.txt";
        WriteBytes(path, NovelPage(c.head, 9000));
        ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
        // Goes to the spread under test first. The remark made later belongs to whichever spread
        // is shown at that moment.
        for (int i = 0; i < c.nMoves; ++i)
            Command(ID_NOVEL_NEXT);
        testkit::Pump();
        m_talk.Clear();
        // One step forward and one back end on the same spread, but make the view announce its
        // page. Without them the case with no moves would have nothing recorded after the Clear
        // above.
        Command(ID_NOVEL_NEXT);
        Command(ID_NOVEL_PREVIOUS);
        // What the host was told last is what its status bar shows, + 1.
        int nShown = -1;
        // Later announcements overwrite earlier ones, so the step back decides. If there was none,
        // -1 stays and the assertion below stops the test.
        for (const testkit::HostRecorder::Message& m : m_talk.Messages())
            if (m.direction == testkit::HostRecorder::Notifications && m.code == PN_PAGE_CHANGED)
                nShown = static_cast<int>(m.value) + 1;
        ASSERT_GT(nShown, 0);
        Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
        std::vector<std::wstring> pages;
        for (UINT nList : {ID_REMARK_LIST_ALL, ID_REMARK_LIST_PAGE})
        {
            testkit::OnDialog dialog([&pages](HWND d) {
                wchar_t text[32] = {};
                // Row 0, column 1: the remark made in this round is the single one in the list,
                // and the page is in the second column.
                ListView_GetItemText(GetDlgItem(d, IDC_PUB_REMARK_LIST), 0, 1, text, 32);
                pages.push_back(text);
                PostMessageW(d, WM_COMMAND, IDOK, 0);
            });
            Command(nList);
            EXPECT_EQ(1, dialog.Seen());
        }
        // Both lists must give the reader's number, the one of the whole book and the one of the
        // page alike.
        EXPECT_EQ((std::vector<std::wstring>{std::to_wstring(nShown), std::to_wstring(nShown)}), pages);
        // Lets the book close without a question and without saving, so the next round, which uses
        // the same file name, starts with no remarks.
        m_remarks->SetModified(FALSE);
        m_view.CloseDocument();
    }
}

// After each action the buffer is compared with a full redraw of the same state. A band that was
// drawn and not taken away again would differ from the fresh page.
TEST_F(RemarkOverlay, NoRubberBandIsLeftOnThePage)
{
    OpenLoose();
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    auto page = [this] {
        int nWidth = 0, nHeight = 0;
        return viewtest::ReadPixels(m_view.GetBackBufferDC(), nWidth, nHeight);
    };
    struct Case
    {
        const char* what;
        std::function<void()> act;
    };
    // The cases build on each other: the click selects the rectangle, which gives it the handle at
    // (200,180) that the next case drags. The two tool drags are too small to make a remark, so no
    // redraw for a new one can wipe away a band that was left behind.
    const Case cases[] = {
        {"a click on the remark",
         [this] {
             Drag({150, 140}, {150, 140});
         }},
        {"a drag by a handle",
         [this] {
             Drag({200, 180}, {230, 200});
         }},
        {"a rectangle tool's drag",
         [this] {
             Make(ID_REMARK_NEW_RECTANGLE, {400, 400}, {402, 400});
         }},
        {"a line tool's drag",
         [this] {
             Make(ID_REMARK_NEW_LINE, {400, 400}, {402, 402});
         }},
        {"the page drawn again while the button is down",
         [this] {
             // Written out instead of using Drag, because the redraw has to fall between the
             // button going down and coming up.
             Post(WM_MOUSEMOVE, 0, {150, 140});
             Post(WM_LBUTTONDOWN, MK_LBUTTON, {150, 140});
             testkit::Pump();
             m_view.RedrawPage();
             Post(WM_LBUTTONUP, 0, {150, 140});
             testkit::Pump();
         }},
    };
    for (const Case& c : cases)
    {
        c.act();
        // Taken before RedrawPage, which would cover up what the action left.
        const std::vector<DWORD> after = page();
        m_view.RedrawPage();
        EXPECT_TRUE(after == page()) << c.what;
    }
}

} // namespace

// The page's own context menu offers the remark tools, lists and saving,
// enabled as the commands allow.
TEST_F(RemarkOverlay, ThePagesMenuOffersEveryRemarkCommand)
{
    // The page is clicked at (500,300), away from the ellipse made at the end of a round, so the
    // menu is the page's and not that of a remark.
    OpenLoose();
    struct Step
    {
        const char* what;
        // Both lists are greyed while there is nothing to list; the tools and saving are open from
        // the start.
        UINT nListsGreyed;
    };
    for (const Step& step : {Step{"no remark yet", MF_GRAYED}, Step{"a remark made", 0u}})
    {
        MenuWatch watch;
        Post(WM_RBUTTONDOWN, MK_RBUTTON, {500, 300});
        testkit::Pump();
        ASSERT_EQ(1, watch.nShown) << step.what;
        for (UINT nID : {ID_REMARK_NEW_NOTE, ID_REMARK_NEW_ICON, ID_REMARK_NEW_LINE, ID_REMARK_NEW_ARROW,
                         ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, ID_REMARK_SAVE})
        {
            // Checked on its own because a missing item would be recorded as greyed, which is just
            // what the lists are expected to be in the first round.
            EXPECT_EQ(1u, watch.present.count(nID)) << nID << ", " << step.what;
            EXPECT_EQ(0u, watch.states[nID]) << nID << ", " << step.what;
        }
        for (UINT nID : {ID_REMARK_LIST_PAGE, ID_REMARK_LIST_ALL})
        {
            EXPECT_EQ(1u, watch.present.count(nID)) << nID << ", " << step.what;
            EXPECT_EQ(step.nListsGreyed, watch.states[nID]) << nID << ", " << step.what;
        }
        // Made at the end, for the round that follows.
        Make(ID_REMARK_NEW_ELLIPSE, {100, 100}, {200, 160});
    }
}

// A remark file that breaks off is told once, naming the file as the
// reader knows it and the text read last; the remarks before it are shown.
TEST_F(RemarkOverlay, ADamagedRemarkFileIsToldWithTheTextReadLast)
{
    // The count promises two remarks, but the text stops inside the second one's note, before its
    // type, its rectangle or a closing tag has come.
    const std::string damaged = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<remark>\r\n<count>2</count>\r\n"
                                "<UI>\r\n<page>0</page>\r\n<type>5</type>\r\n<rect>10,10,50,50</rect>\r\n"
                                "<time>0</time>\r\n<str>first</str>\r\n</UI>\r\n<UI>\r\n<page>0</page>\r\n<str>sec";
    // Written before the book is opened, as opening is when the remark file is read.
    WriteBytes(m_dir + L"story.rmk", damaged);
    OpenLoose();
    EXPECT_EQ(2, m_remarks->GetCount()); // the second as far as it came
    ASSERT_EQ(1u, m_boxes.Texts().size());
    const std::wstring loose = m_boxes.Texts()[0];
    EXPECT_NE(std::wstring::npos, loose.find(m_dir + L"story.rmk")) << Utf8(loose);
    // The message quotes the last tag that was read before the break.
    EXPECT_NE(std::wstring::npos, loose.find(L"<str>")) << Utf8(loose);
    m_boxes.Clear();
    // Closing must not ask about saving: reading a damaged file is no change by the reader. A box
    // shown here would also upset the count of one below.
    ASSERT_EQ(1, m_view.CloseDocument());

    const std::wstring book = MakeBook(damaged);
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    EXPECT_EQ(2, m_remarks->GetCount());
    ASSERT_EQ(1u, m_boxes.Texts().size());
    // Inside a container the file is named as the book's path followed by the entry, although it
    // was read from a work copy elsewhere.
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(book + L"\\main.rmk")) << Utf8(m_boxes.Texts()[0]);
}

// The remark file of a loose book that cannot even be made (its name is too
// long for the file system) is the file the failure names, not the book.
TEST_F(RemarkOverlay, ARemarkFileThatCannotBeMadeIsNamedWhenSaving)
{
    // 84 characters of three bytes each: the book's name fits the file
    // system, the remark file's four more bytes do not.
    const std::wstring name(84, L'\x4E66');
    // 84 times 3 is 252 bytes; ".rmk" makes it 256, one more than the 255 a file name may have on
    // common file systems. The book's name has no extension to replace, so the four characters are
    // added to it in full.
    const std::wstring book = OpenLoose(name);
    Make(ID_REMARK_NEW_RECTANGLE, {100, 100}, {200, 180});
    Command(ID_REMARK_SAVE);
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(book + L".rmk")) << Utf8(m_boxes.Texts()[0]);
    // The remark exists nowhere but in memory, so it must still count as unsaved.
    EXPECT_TRUE(m_remarks->IsModified());
}
