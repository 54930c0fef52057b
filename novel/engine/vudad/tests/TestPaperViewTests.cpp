// The test-paper view in a real window: answer fields, conditions, value
// events and their redrawing, the countdown and its clock, time up, and the
// cursors over the paper's hot areas.
#include <gtest/gtest.h>

#include "AnswerWidget.h"
#include "BoxCapture.h"
#include "Canvas.h"
#include "HostProtocol.h"
#include "ModalDialog.h"
#include "NovelApp.h"
#include "Pump.h"
#include "Resource.h"
#include "ScoreLink.h"
#include "ScoreServer.h"
#include "TempFiles.h"
#include "TestPaperView.h"

namespace {

using testkit::TempFolder;
using testkit::Utf8;
using testkit::WriteBytes;

// Opens up protected members of the view to the tests: the loaded cursor, the variables and the
// clock's timer. It adds no behaviour, so the tests still drive the real message handlers.
class CPaperView : public CTestPaperView
{
public:
    HCURSOR EditCursor() const { return m_hEditCursor; }
    TestVar Variable(LPCWSTR id) const
    {
        // The copy starts zeroed and the result of Get is not checked, so a misspelt id is not
        // reported here; it shows up only as an unexpected value in the test that asked.
        TestVar v = {};
        m_vars.Get(m_vars.Find(id), v);
        return v;
    }
    // The view's timer 1 was running (it is stopped by asking).
    bool ClockWasRunning() { return ::KillTimer(m_hWnd, kClockTimer) != FALSE; }
};

// The fixed-pitch font lets a padded field be compared with typed spaces, since each character
// takes the same width. InkRuns counts on the width of 400.
const wchar_t kHead[] = L"<HEAD WIDTH=400 HEIGHT=120><FONT NAME=\"Courier New\" SIZE=20 COLOR=\"0,0,0\">";

// Each test gets a fresh host window with the view as its child. A test usually opens a paper,
// sends the view messages, then compares variables or pixels. The bar is made as well but handed
// over only by GiveDialogBar, so a test chooses whether the view has a countdown.
class TestPaperView : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AfxGetNovelApp().Start(); }

    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body but still run TearDown, which copes
        // because CWnd::DestroyWindow just returns FALSE when there is no window.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                                    400, nullptr, nullptr));
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 300, 600, 36, m_host.m_hWnd, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
    }

    void TearDown() override
    {
        // The view goes before its parent; the bar needs no line of its own because Windows
        // destroys it as a child of the host.
        m_view.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Opens "TESTPAP" + body as a loose page file; the open result.
    int Open(const std::wstring& body, CPaperView* pView = nullptr)
    {
        // The counter gives each paper a new name, so opening a second one in the same test never
        // overwrites the first.
        const std::wstring path = m_dir / (L"paper" + std::to_wstring(++m_nFiles) + L".txt");
        WriteBytes(path, "\xEF\xBB\xBF" + Utf8(L"TESTPAP" + body));
        return (pView ? *pView : m_view).OpenDocument(path.c_str(), nullptr);
    }

    // The first spread of the body as drawn.
    std::vector<DWORD> Drawn(const std::wstring& body)
    {
        // EXPECT and not ASSERT, because gtest's ASSERT can only be used in functions that return
        // void.
        EXPECT_EQ(0, Open(body));
        return Pixels();
    }

    std::vector<DWORD> Pixels()
    {
        // The size is dropped because the vectors compared are whole pages. The pixels come from
        // the view's back buffer, not from the window, which is why the clock test reads the
        // window itself.
        int width = 0, height = 0;
        return testkit::ReadPixels(m_view.GetBackBufferDC(), width, height);
    }

    void GiveDialogBar(CPaperView* pView = nullptr)
    {
        (pView ? *pView : m_view).SendMessage(UM_HOST_COMMAND, HC_SETUP_DIALOG_BAR, reinterpret_cast<LPARAM>(&m_bar));
    }

    void Click(int x, int y, CPaperView* pView = nullptr)
    {
        // SendMessage returns only after the view has handled the message, so the effects of a
        // click can be checked at once. For the same reason a click that opens a modal dialog does
        // not return until that dialog is closed.
        CPaperView& view = pView ? *pView : m_view;
        view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // Sends the view the time-up command directly, so no test has to wait for a countdown to run
    // down.
    void TimeUp() { m_view.SendMessage(WM_COMMAND, ID_COUNTDOWN_TIME, 0); }

    // Members are destroyed in reverse order: the window objects first, then the box capture, and
    // the folder with the paper files last.
    TempFolder m_dir{L"testpaperview"};
    int m_nFiles = 0;
    testkit::BoxCapture m_boxes;
    CWnd m_host;
    CWnd m_bar;
    CPaperView m_view;
};

// Runs of columns with ink in rows [top, bottom) of a page 400 pixels wide.
std::vector<std::pair<int, int>> InkRuns(const std::vector<DWORD>& pixels, int top, int bottom)
{
    const int width = 400;
    // The background is sampled at the right end of row `bottom`, just below the rows examined.
    // The page must therefore be taller than `bottom`, and that pixel must be free of ink.
    const DWORD back = pixels[static_cast<size_t>(bottom) * width + width - 1];
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < width; ++x)
    {
        bool ink = false;
        for (int y = top; y < bottom && !ink; ++y)
            ink = pixels[static_cast<size_t>(y) * width + x] != back;
        // The second number of a run is one past its last column, so a run goes on only when it
        // equals x. Ink in columns 3, 4 and 6 gives {3, 5} and {6, 7}.
        if (ink && (runs.empty() || runs.back().second != x))
            runs.push_back({x, x + 1});
        else if (ink)
            runs.back().second = x + 1;
    }
    return runs;
}

TEST_F(TestPaperView, AnAnswerFieldCentresItsValueInItsWidthWithTheFontsLines)
{
    // A value two spaces wide in a field of ten: four spaces of padding on
    // each side, and the font's lines over all ten.
    struct Case
    {
        const char* what;
        std::wstring style, field, same;
    };
    // Each field must draw exactly like the plain text beside it. Spaces leave no ink, so the
    // underline or strikeout is what makes the padding visible to the comparison. A value wider
    // than its field is not cut, and without the end tag the text is drawn unpadded.
    const Case cases[] = {
        {"underlined", L"<FONT UNDERLINE=1>", L"x<VARPOS VP=10>  </VARPOS>x", L"x          x"},
        {"struck out", L"<FONT STRIKEOUT=1>", L"x<VARPOS VP=10>  </VARPOS>x", L"x          x"},
        {"an empty field", L"<FONT UNDERLINE=1>", L"x<VARPOS VP=4></VARPOS>x", L"x    x"},
        {"a value wider than its field", L"<FONT UNDERLINE=1>", L"x<VARPOS VP=1>abc</VARPOS>x", L"xabcx"},
        {"a field without its end", L"<FONT UNDERLINE=1>", L"x<VARPOS VP=10>ab x", L"xab x"},
    };
    for (const Case& c : cases)
    {
        const std::vector<DWORD> field = Drawn(kHead + c.style + c.field);
        // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the contents
        // of both pixel vectors.
        EXPECT_TRUE(field == Drawn(kHead + c.style + c.same)) << c.what;
    }

    // A visible value stands in the middle: as far from the character
    // before the field as from the one after it.
    const std::vector<std::pair<int, int>> runs =
        InkRuns(Drawn(std::wstring(kHead) + L"x<VARPOS VP=10>ab</VARPOS>x"), 0, 18);
    // The same line with ten typed spaces gives the columns where the last x must stand if the
    // field is exactly ten characters wide.
    const std::vector<std::pair<int, int>> spaces = InkRuns(Drawn(std::wstring(kHead) + L"x          x"), 0, 18);
    ASSERT_EQ(4u, runs.size()); // x, a, b, x
    ASSERT_EQ(2u, spaces.size());
    EXPECT_EQ(spaces.back(), runs.back());
    // The minimum gap proves that there is padding at all; two equal but tiny gaps would pass the
    // next check alone. That check allows 2 pixels because letters do not fill their cells evenly.
    EXPECT_GT(runs[1].first - runs[0].second, 30);
    EXPECT_NEAR(runs[1].first - runs[0].second, runs[3].first - runs[2].second, 2);
}

TEST_F(TestPaperView, AFalseBranchTakesNoRoomAndATrueOneShows)
{
    // Q1 is 7 from the start although it shows no value (field width 0).
    const std::wstring q1 = L"<VAR ID=Q1 TYPE=3 INIT=7 ML=0>";
    struct Case
    {
        const char* what;
        std::wstring paper, same;
    };
    // In the nested case Q1 is 7, so the outer test for 1 fails. The inner test for 7 would hold,
    // yet neither y nor its else z may show, and the inner ENDIF must not close the outer test.
    // The ELSEIF, 7 >= 7, then shows v, giving "avb". In the last case a font tag that was obeyed
    // would leave the b large and red.
    const Case cases[] = {
        {"an undeclared variable is false", L"abc<IF ID=Q9 VALUE=0 COMP=\"=\">def<VARPOS VP=10>x</VARPOS><ENDIF>g",
         L"abcg"},
        {"true with its else hidden", q1 + L"a<IF ID=Q1 VALUE=7 COMP=\"=\">shown<ELSE>else<ENDIF>b", L"ashownb"},
        {"else of a false test", q1 + L"a<IF ID=Q1 VALUE=6 COMP=\"<=\">no<ELSE>else<ENDIF>b", L"aelseb"},
        {"a nested test in a hidden branch stays hidden",
         q1 + L"a<IF ID=Q1 VALUE=1 COMP=\"=\">x<IF ID=Q1 VALUE=7 COMP=\"=\">y<ELSE>z<ENDIF>w"
              L"<ELSEIF ID=Q1 VALUE=7 COMP=\">=\">v<ENDIF>b",
         L"avb"},
        {"tags of a hidden branch do nothing",
         L"a<IF ID=Q9 VALUE=0 COMP=\"=\"><FONT SIZE=40 COLOR=\"255,0,0\">big<ENDIF>b", L"ab"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Drawn(kHead + c.paper) == Drawn(kHead + c.same)) << c.what;
    // An undeclared variable in a condition is an ordinary false test and brings up no message.
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(TestPaperView, ConditionProblemsAreShownOnceForEachDrawing)
{
    std::wstring deep;
    // These tests are never closed, so all 33 are open at once, which is enough to bring up the
    // nesting message.
    for (int i = 0; i < 33; ++i)
        deep += L"<IF ID=Q VALUE=0 COMP=\"=\">";
    const std::pair<std::wstring, std::wstring> cases[] = {
        {deep, L"Too many IF control!"},
        {L"a<ENDIF><ENDIF>b", L"ENDIF Error!"},
    };
    // Two stray ENDIFs still give a single box, so the count is per drawing and not per faulty
    // tag. Opening draws the page once, and RedrawPage adds exactly one more box.
    for (const auto& c : cases)
    {
        // The capture collects over the whole test, so the boxes of the previous case have to go
        // first.
        m_boxes.Clear();
        ASSERT_EQ(0, Open(kHead + c.first));
        EXPECT_EQ(std::vector<std::wstring>{c.second}, m_boxes.Texts());
        m_view.RedrawPage();
        EXPECT_EQ((std::vector<std::wstring>{c.second, c.second}), m_boxes.Texts());
    }
}

TEST_F(TestPaperView, ASetValueClickRedrawsTheValueUntilThePaperIsGraded)
{
    // Q1 holds a set of letters; each click toggles B. The grade link's
    // marker M makes Q1 graded.
    const std::wstring paper = std::wstring(kHead) +
                               L"<VAR ID=Q1 TYPE=7 ML=6 KEY=\"B\" DESVAR=\"S\"><VAR ID=S TYPE=4 ML=0><VAR ID=M ML=0>"
                               L"<HOTAREA RECT=\"0,60,100,100\" EVENT=\"SETV:\\\\Q1,B\">"
                               L"<HOTAREA RECT=\"200,60,300,100\" EVENT=\"GRAD:\\\\M\">";
    const std::vector<DWORD> blank = Drawn(paper);
    // The expected look of the answered paper, built without variables: the value in blue, centred
    // in a field of 6, which matches ML=6 of Q1.
    const std::vector<DWORD> withB =
        Drawn(std::wstring(kHead) + L"<FONT COLOR=\"0,0,255\"><VARPOS VP=6>B</VARPOS></FONT>");
    // Guards the comparisons below, which would prove nothing if the two pictures were equal.
    ASSERT_FALSE(blank == withB);

    // Drawing the expected picture replaced the paper, so it is opened again with Q1 empty.
    ASSERT_EQ(0, Open(paper));
    Click(50, 80);
    EXPECT_EQ(CString(L"B"), m_view.Variable(L"Q1").text);
    EXPECT_TRUE(Pixels() == withB);
    Click(50, 80);
    EXPECT_TRUE(Pixels() == blank);

    // The third toggle puts B back, so that grading finds the key's letter and the result is
    // right.
    Click(50, 80);
    Click(250, 80);
    EXPECT_EQ(TEST_RIGHT, m_view.Variable(L"Q1").result);
    const std::vector<DWORD> graded = Pixels();
    // If the set were still open to change, this click would take B out again, and both the text
    // and the picture would differ.
    Click(50, 80);
    EXPECT_EQ(CString(L"B"), m_view.Variable(L"Q1").text);
    EXPECT_TRUE(Pixels() == graded);
}

TEST_F(TestPaperView, ATypedAnswerIsStoredButNotOverTheGradeOfTimeUp)
{
    const std::wstring paper = std::wstring(kHead) + L"<VAR ID=Q1 ML=6 KEY=\"x\" DESVAR=\"S\"><VAR ID=S TYPE=4 ML=0>"
                                                     L"<HOTAREA RECT=\"0,60,100,100\" EVENT=\"EDIT:\\\\Q1\">"
                                                     L"<HOTAREA RECT=\"200,60,300,100\" EVENT=\"GRAD:\\\\\">";
    // Fills in the dialog's edit field and presses OK, which ends the modal loop that the click is
    // waiting in.
    auto type = [](HWND hDialog, const wchar_t* text) {
        ::SetDlgItemTextW(hDialog, IDC_PUB_INPUT_EDIT, text);
        ::SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
    };
    ASSERT_EQ(0, Open(paper));
    {
        // The handler must be in place before the click, because the click returns only once the
        // dialog is closed. The block ends its life before the next handler is set up.
        testkit::OnDialog answer([&](HWND hDialog) { type(hDialog, L"abc"); });
        Click(50, 80);
        EXPECT_EQ(1, answer.Seen());
    }
    EXPECT_EQ(CString(L"abc"), m_view.Variable(L"Q1").text);
    EXPECT_EQ(TEST_ANSWERED, m_view.Variable(L"Q1").result);

    // The time runs out while the dialog is up: the paper is graded with
    // the answer it had, and the typed one is dropped.
    {
        testkit::OnDialog answer([&](HWND hDialog) {
            // Grading happens while the view's edit handler is still waiting for the dialog. The
            // text typed next, "x", is the key itself, so storing it late would show: Q1 would no
            // longer hold "abc", which is graded wrong.
            TimeUp();
            type(hDialog, L"x");
        });
        Click(50, 80);
        EXPECT_EQ(1, answer.Seen());
    }
    EXPECT_EQ(CString(L"abc"), m_view.Variable(L"Q1").text);
    EXPECT_EQ(TEST_WRONG, m_view.Variable(L"Q1").result);
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(TestPaperView, AnAnswerAnotherVariableHoldsIsRefused)
{
    // The ^Q1 in the event of Q2 names the variable whose value Q2 may not repeat. Q1 has no such
    // condition, so the first "same" is accepted.
    const std::wstring paper = std::wstring(kHead) + L"<VAR ID=Q1 ML=6><VAR ID=Q2 ML=6>"
                                                     L"<HOTAREA RECT=\"0,60,100,100\" EVENT=\"EDIT:\\\\Q1\">"
                                                     L"<HOTAREA RECT=\"200,60,300,100\" EVENT=\"EDIT:\\\\Q2,,^Q1\">";
    ASSERT_EQ(0, Open(paper));
    for (const auto& click : {std::make_pair(50, L"same"), std::make_pair(250, L"same")})
    {
        testkit::OnDialog answer([&](HWND hDialog) {
            ::SetDlgItemTextW(hDialog, IDC_PUB_INPUT_EDIT, click.second);
            ::SendMessageW(hDialog, WM_COMMAND, IDOK, 0);
        });
        Click(click.first, 80);
    }
    // The expected text is loaded from the resources, so the test holds whatever the language. The
    // check for an empty string keeps a missing resource from passing as a match.
    CString strTaken;
    strTaken.LoadString(IDS_TEST_VALUE_TAKEN);
    ASSERT_FALSE(strTaken.IsEmpty());
    // Exactly one box for two dialogs: the second answer was refused and the first was not.
    EXPECT_EQ(std::vector<std::wstring>{strTaken.GetString()}, m_boxes.Texts());
    EXPECT_EQ(TEST_UNANSWERED, m_view.Variable(L"Q2").result);
}

TEST_F(TestPaperView, AWidgetsAnswerIsKeptByItsVariableAndShownAgainAfterGrading)
{
    // Two items on each side; the answer "BA" links left 0 to right 1 and
    // left 1 to right 0.
    const std::wstring paper =
        std::wstring(kHead) +
        L"<VAR ID=W TYPE=9 ML=0 KEY=\"BA\" DESVAR=\"S\"><VAR ID=S TYPE=4 ML=0><VAR ID=M TYPE=255 ML=0>"
        L"<OBJECT TYPE=\"LINKLINE\" RECT=\"0,0,200,100\" TEXT=\"W\" "
        L"ARRAY=\"1,2,2,40,40,80,10,10,40,30,10,60,40,80,150,10,180,30,150,60,180,80\">"
        L"<HOTAREA RECT=\"300,60,400,100\" EVENT=\"GRAD:\\\\M\">";
    // Looks the widget up on each use, because grading replaces the window and a kept pointer
    // would go stale. The cast gives null if the slot holds another kind of window.
    auto widget = [&] { return dynamic_cast<CAnswerWidget*>(m_view.GetSlotWindow(1)); };
    auto drag = [&](POINT from, POINT to) {
        CWnd* pWidget = widget();
        // An ASSERT in a lambda leaves only the lambda, so the test itself carries on after a
        // failure here.
        ASSERT_NE(nullptr, pWidget);
        pWidget->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        pWidget->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        pWidget->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    };
    ASSERT_EQ(0, Open(paper));
    ASSERT_NE(nullptr, widget());
    EXPECT_EQ(IDC_ENGINE_LINK_WIDGET, ::GetDlgCtrlID(widget()->m_hWnd));
    // The points are the widget's own and lie inside the item rectangles at the end of ARRAY:
    // (25,20) is in 10,10,40,30, left item 0, and (165,70) is in 150,60,180,80, right item 1. That
    // link gives the B, and the second drag gives the A.
    drag({25, 20}, {165, 70});
    drag({25, 70}, {165, 20});
    EXPECT_EQ(CString(L"BA"), m_view.Variable(L"W").text);
    EXPECT_EQ(TEST_ANSWERED, m_view.Variable(L"W").result);

    // Graded, the page is drawn anew: a new widget shows the stored answer,
    // and moving its lines no longer changes it.
    Click(350, 80);
    EXPECT_EQ(TEST_RIGHT, m_view.Variable(L"W").result);
    ASSERT_NE(nullptr, widget());
    EXPECT_EQ(std::wstring(L"BA"), widget()->Answer().Units());
    // This would link left 0 to right 0 and turn the first letter into A if the variable still
    // took answers from the widget.
    drag({25, 20}, {165, 20});
    EXPECT_EQ(CString(L"BA"), m_view.Variable(L"W").text);
}

TEST_F(TestPaperView, TheClockStartsOnTheFirstStepAwayFromTheFirstSpread)
{
    // The bar comes before the paper, because the countdown that receives the paper's time is made
    // only when the view is given its bar.
    GiveDialogBar();
    ASSERT_TRUE(m_view.GetCountdown().GetSafeHwnd());
    ASSERT_EQ(0, Open(std::wstring(kHead) + L"<SET NAME=\"TIME\" VAR=90>one<E>two<E>three"));
    // The paper gives its time in minutes and the countdown counts seconds: 90 * 60 = 5400.
    EXPECT_EQ(5400, m_view.GetCountdown().GetTotal());
    // Going to the spread already shown is no step away, so it must not start the clock.
    m_view.GoToPage(0);
    EXPECT_FALSE(m_view.IsCountdownStarted());
    EXPECT_FALSE(m_view.ClockWasRunning());

    m_view.SendMessage(WM_COMMAND, ID_NOVEL_NEXT, 0);
    EXPECT_TRUE(m_view.IsCountdownStarted());
    // Asking also stops the timer, and the check after the next page changes depends on that: a
    // second start would set the timer running again.
    EXPECT_TRUE(m_view.ClockWasRunning());
    EXPECT_EQ(5400, m_view.GetCountdown().GetRemaining());
    // Back and forth again: the count goes on from where it is.
    m_view.GetCountdown().SendMessage(WM_TIMER, CCountdownDlg::kTimer, 0);
    m_view.GoToPage(0);
    m_view.GoToPage(2);
    EXPECT_EQ(5399, m_view.GetCountdown().GetRemaining());
    EXPECT_FALSE(m_view.ClockWasRunning()); // not started a second time

    // Opening the paper again stops it.
    ASSERT_EQ(0, Open(std::wstring(kHead) + L"one<E>two"));
    EXPECT_FALSE(m_view.IsCountdownStarted());
    // This paper sets no TIME, so the total is the default of 3600 seconds and not the 5400 left
    // by the paper before.
    EXPECT_EQ(3600, m_view.GetCountdown().GetTotal());
}

TEST_F(TestPaperView, WithoutADialogBarThereIsNoClock)
{
    ASSERT_EQ(0, Open(std::wstring(kHead) + L"one<E>two"));
    m_view.GoToPage(1);
    // The page still turns; only the countdown and its timer are left out.
    EXPECT_EQ(1, m_view.GetCurrentPage());
    EXPECT_FALSE(m_view.IsCountdownStarted());
    EXPECT_FALSE(m_view.ClockWasRunning());
}

TEST_F(TestPaperView, TheClockIsPaintedOnlyInFullScreen)
{
    GiveDialogBar();
    // Blank pages: nothing on them has the clock's colour.
    ASSERT_EQ(0, Open(L"<HEAD WIDTH=400 HEIGHT=120><E>"));
    m_view.GoToPage(1);
    // Called to stop the timer, not for its answer, so that the clock is painted only by the ticks
    // the loop sends.
    m_view.ClockWasRunning();
    auto clockPixels = [&] {
        testkit::Canvas screen(200, 100);
        // Copies from the window and not from the back buffer, so that what is painted straight
        // onto the window is counted too.
        HDC hdc = ::GetDC(m_view.m_hWnd);
        BitBlt(screen.Dc(), 0, 0, 200, 100, hdc, 0, 0, SRCCOPY);
        ::ReleaseDC(m_view.m_hWnd, hdc);
        return screen.Count(RGB(192, 192, 192));
    };
    // Off, on and off again: the last round shows that leaving full screen also ends the painting,
    // not just that it is absent at the start.
    for (int full : {0, 1, 0})
    {
        m_view.SendMessage(UM_HOST_COMMAND, HC_SET_FULLSCREEN, full);
        // The page as the host shows it after the change of screen.
        ::RedrawWindow(m_view.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        m_view.SendMessage(WM_TIMER, CTestPaperView::kClockTimer, 0);
        if (full)
            EXPECT_GT(clockPixels(), 20) << full;
        else
            EXPECT_EQ(0, clockPixels()) << full;
    }
    EXPECT_TRUE(m_view.IsCountdownStarted()); // leaving full screen stops only the painting
}

TEST_F(TestPaperView, TimeUpRunsThePapersFirstGradeLinkOnly)
{
    GiveDialogBar();
    struct Case
    {
        const char* what;
        std::wstring links;
        bool graded;
    };
    // Both links stand on the first spread while time runs out on the second, so the grade link
    // has to be found although its spread is not the one shown.
    const Case cases[] = {
        {"no grade link", L"<HOTAREA RECT=\"0,0,50,50\" EVENT=\"PAGE:\\\\1\">", false},
        {"a grade link with a marker", L"<HOTAREA RECT=\"0,0,50,50\" EVENT=\"GRAD:\\\\M\">", true},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(0, Open(std::wstring(kHead) + L"<VAR ID=M ML=0>" + c.links + L"one<E>two")) << c.what;
        m_view.GoToPage(1);
        ASSERT_TRUE(m_view.IsCountdownStarted()) << c.what;
        TimeUp();
        EXPECT_EQ(c.graded, m_view.GetVariables().IsGraded() != FALSE) << c.what;
        // The link is run with its marker, as a click would do: M goes from 0 to 1.
        EXPECT_EQ(c.graded ? 1 : 0, m_view.Variable(L"M").integer) << c.what;
        // Grading stops the countdown. With no grade link nothing is graded, and the countdown
        // stays started.
        EXPECT_EQ(!c.graded, m_view.IsCountdownStarted() != FALSE) << c.what;
        EXPECT_EQ(1, m_view.GetCurrentPage()) << c.what;
    }
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(TestPaperView, HotAreasThatSetValuesShowTheTestCursors)
{
    ASSERT_EQ(0, Open(std::wstring(kHead) + L"<VAR ID=Q1 ML=0>"
                                            L"<HOTAREA RECT=\"0,0,50,50\" EVENT=\"EDIT:\\\\Q1\">"
                                            L"<HOTAREA RECT=\"100,0,150,50\" EVENT=\"SETV:\\\\Q1,2\">"
                                            L"<HOTAREA RECT=\"200,0,250,50\" EVENT=\"PAGE:\\\\1\">"));
    // Without this check a cursor that failed to load would be null and could equal the null
    // cursor set before each move.
    ASSERT_NE(nullptr, m_view.EditCursor());
    // LoadCursor returns the same shared handle each time for the same resource, so the handles
    // can be compared directly.
    const HCURSOR hSet = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_TEST_SET_CURSOR));
    ASSERT_NE(nullptr, hSet);
    const std::pair<int, HCURSOR> cases[] = {
        {20, m_view.EditCursor()}, {120, hSet}, {220, ::LoadCursorW(nullptr, IDC_HAND)}};
    for (const auto& c : cases)
    {
        ::SetCursor(nullptr);
        m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.first, 20));
        EXPECT_EQ(c.second, ::GetCursor()) << c.first;
    }
}

// The view's score link against the test kit's server, with settings of a
// program folder of the test's own.
class TestPaperLink : public TestPaperView
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite starts the application first; the program folder is switched only after
        // that.
        TestPaperView::SetUpTestSuite();
        const std::wstring bin = testkit::BinFolder();
        s_program = testkit::NewFolder(L"testpaperlink");
        // The tests write the server's address into setup.xml, so they work on a copy and leave
        // the one in the binaries' folder unchanged.
        CopyFileW((bin + L"setup.xml").c_str(), (s_program + L"setup.xml").c_str(), FALSE);
        CreateDirectoryW((s_program + L"Language").c_str(), nullptr);
        for (const wchar_t* code : {L"en_US", L"zh_CN"})
        {
            // The source path ends in a backslash and the target does not, because
            // CreateDirectoryW is given the target as it stands; the copy below adds the
            // separator.
            const std::wstring from = bin + L"Language\\" + code + L"\\", to = s_program + L"Language\\" + code;
            CreateDirectoryW(to.c_str(), nullptr);
            for (const wchar_t* file : {L"rPublic.dll", L"rAdaze.dll", L"Language.xml", L"PlugIns.xml"})
                CopyFileW((from + file).c_str(), (to + L"\\" + file).c_str(), FALSE);
        }
        CopyFileW((bin + L"Dozaz.dll").c_str(), (s_program + L"Dozaz.dll").c_str(), FALSE);
        AfxSetProgramDir(s_program.c_str());
    }
    static void TearDownTestSuite()
    {
        // The program folder is set back before the temporary one is removed, so that later suites
        // do not run with a folder that is gone.
        AfxSetProgramDir(testkit::BinFolder().c_str());
        testkit::RemoveTree(s_program);
    }

    // A view of the test's own, made once the server is named in the
    // settings (a view opens its link when it is made).
    void Make(CPaperView& view)
    {
        // The view from SetUp was made before the server was named, so it is dropped. TearDown
        // destroys it a second time, which does nothing on a CWnd without a window.
        m_view.DestroyWindow();
        ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
        GiveDialogBar(&view);
    }

    static std::wstring s_program;
};

std::wstring TestPaperLink::s_program;

TEST_F(TestPaperLink, AServersGoodbyeEndsTheLinkAndThePaperGoesOnUnreported)
{
    testkit::ScoreServer server;
    // The order matters: the server must be running before its address goes into the settings, and
    // both must be done before Make, when the view connects.
    ASSERT_TRUE(server.Start(testkit::ScoreServer::Mode::Answer, {"wait 31", "send 0"}));
    ASSERT_TRUE(server.PointSetupXml(s_program + L"setup.xml"));
    CPaperView view;
    Make(view);
    ASSERT_TRUE(view.GetScoreLink().IsConnected());
    ASSERT_EQ(0, Open(std::wstring(kHead) + L"<SET NAME=\"TIME\" VAR=10><VAR ID=M TYPE=255 ML=0>"
                                            L"<HOTAREA RECT=\"0,60,100,100\" EVENT=\"GRAD:\\\\M\">one<E>two",
                      &view));
    // The goodbye arrives through the view's socket message.
    ASSERT_TRUE(server.WaitFor([&] { return !view.GetScoreLink().IsConnected(); }));
    Click(50, 80, &view);
    EXPECT_TRUE(view.GetVariables().IsGraded());
    view.GoToPage(1);
    EXPECT_TRUE(view.IsCountdownStarted());
    // TearDown knows only m_view, so the test's own view is destroyed here. That also comes before
    // the server's record is read, so anything sent on closing would be in it.
    view.DestroyWindow();
    EXPECT_TRUE(server.WaitForLine("1 closed"));
    // The exact list shows that nothing was reported after the goodbye, neither the grading nor
    // the turn of the page. The time frame carries the paper's 10 minutes as the text 600, in
    // seconds.
    EXPECT_EQ((std::vector<int>{TESTMSG_HELLO, TESTMSG_TIME}), server.Types());
    ASSERT_EQ(2u, server.Frames().size());
    EXPECT_EQ(testkit::Utf16Units(L"600", 4), server.Frames()[1].data);
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(TestPaperLink, ARefusingServerLeavesThePaperWorkingUnreported)
{
    testkit::ScoreServer server;
    ASSERT_TRUE(server.Start(testkit::ScoreServer::Mode::Refuse));
    ASSERT_TRUE(server.PointSetupXml(s_program + L"setup.xml"));
    CPaperView view;
    Make(view);
    // A refused connection does not keep the view from being made; it only leaves the link
    // unconnected.
    EXPECT_FALSE(view.GetScoreLink().IsConnected());
    ASSERT_EQ(0, Open(std::wstring(kHead) + L"<VAR ID=Q1 ML=6><HOTAREA RECT=\"0,60,100,100\" EVENT=\"SETV:\\\\Q1,a\">",
                      &view));
    Click(50, 80, &view);
    EXPECT_EQ(CString(L"a"), view.Variable(L"Q1").text);
    view.DestroyWindow();
    // The refusal stays silent: no box comes up while the view is made, used or destroyed.
    EXPECT_TRUE(m_boxes.Texts().empty());
}

} // namespace
