// The page view's objects in a real window: pictures drawn into the back
// buffer, animated GIFs as child windows, hot areas with their messages and
// tooltip, and the event links they run when clicked.
#include <gtest/gtest.h>

#include "DialogAnswer.h"
#include "GifPicture.h"
#include "GifWriter.h"
#include "NovelApp.h"
#include "NovelView.h"
#include "TestKit.h"
#include "ViewFixtures.h"

#include <algorithm>

using namespace viewtest;

namespace {

testkit::BoxCapture* g_boxes = nullptr;

std::string Bytes(const std::vector<uint8_t>& data)
{
    return std::string(data.begin(), data.end());
}

// A one-colour GIF of one frame, or of two frames of two colours.
std::string SolidGif(int width, int height, uint32_t colour, bool animated)
{
    GifFrameSpec frame;
    frame.nWidth = width;
    frame.nHeight = height;
    frame.nDelay = 10;
    // The indexes point into the two-entry palette below: all 0 gives the wanted colour, and all 1
    // in the second frame gives the other one.
    frame.indices.assign(static_cast<size_t>(width * height), 0);
    GifWriter writer(width, height, {colour, 0x0000FF});
    writer.Frame(frame);
    if (animated)
    {
        frame.indices.assign(static_cast<size_t>(width * height), 1);
        writer.Frame(frame);
    }
    return Bytes(writer.Finish());
}

// The view is a member and is created anew for each test, so its methods can be called directly.
// Just the box capture is shared, which is why a test that changes its answer sets it back.
class ObjectView : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        g_boxes = new testkit::BoxCapture; // the view lives on in the suite
        AfxGetNovelApp().Start();
    }

    void SetUp() override
    {
        g_boxes->Clear();
        m_dir = NewFolder(L"vudadobjects");
        // The host is visible because the tests ask whether players and tips are visible, and
        // Windows says no for a child of a hidden window.
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1100,
                                    850, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
    }

    void TearDown() override
    {
        // A test may have destroyed the view already; the call then finds no window and does
        // nothing. The folder goes last, once no book in it is open.
        m_view.DestroyWindow();
        m_host.DestroyWindow();
        RemoveTree(m_dir);
    }

    // A container of main.txt (the head, then enough text for several
    // spreads, then the label "End") and the given files.
    std::wstring Book(const std::wstring& head, const std::vector<std::pair<std::wstring, std::string>>& files,
                      const std::wstring& tail = L"")
    {
        const std::wstring src = NewFolder(L"vudadobjectssrc");
        // Objects in the head land on the first spread. The tail follows the label behind 9000
        // characters of text, so it lands on the last.
        WriteBytes(src + L"main.txt", NovelPage(head, 9000) + "<LABEL NAME=End>" + testkit::Utf8(tail) + "\r\nend");
        for (const auto& file : files)
            WriteBytes(src + file.first, file.second);
        // The name is the same at each call, so a book opened from it has to be closed before
        // another is written.
        const std::wstring path = m_dir + L"book.ovk";
        EXPECT_EQ(0, MakeContainer(path, src, BookMessage(L"main.txt", L"B")));
        RemoveTree(src);
        return path;
    }

    COLORREF Pixel(int x, int y) const
    {
        // Finishes drawing that GDI still holds back before the pixel is read. A point outside the
        // buffer gives CLR_INVALID, which the mask turns into white.
        GdiFlush();
        return GetPixel(m_view.GetBackBufferDC(), x, y) & 0xFFFFFF;
    }

    std::vector<HotArea> Areas() const
    {
        // The entries lie side by side and GetNext is the number in use. Returning a copy lets a
        // test keep the areas after the page has changed.
        const CHotAreaTable& table = m_view.GetHotAreas();
        return std::vector<HotArea>(&table.At(0), &table.At(0) + table.GetNext());
    }

    static POINT Middle(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

    // The same three messages a mouse gives, in that order. They are sent, so their handlers are
    // done on return; work that a handler posts still needs a pump.
    void Click(POINT pt)
    {
        m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    std::wstring m_dir;
    testkit::HostRecorder m_talk;
    CWnd m_host;
    CNovelView m_view;
};

TEST_F(ObjectView, PicturesAnimationsAndHotAreasOfASpread)
{
    // The head mixes good objects with ones that must be passed over: a missing picture, a path
    // leading out of the book, an area without an event, an unknown label and a link with nothing
    // behind its prefix.
    const std::wstring head = L"<IMAGE NAME=red.bmp X=10 Y=10 WIDTH=40 HEIGHT=30 EVENT=\"PAGE:\\\\3\" MESSAGE=go>"
                              L"<IMAGE NAME=red.bmp X=60 Y=10 SCALE=200>"
                              L"<IMAGE NAME=anim.gif X=200 Y=10 EVENT=\"LABE:\\\\end\">"
                              L"<IMAGE NAME=still.gif X=300 Y=10 EVENT=\"WAVE:\\\\s.wav\">"
                              L"<IMAGE NAME=missing.bmp X=400 Y=10 EVENT=\"PAGE:\\\\1\">"
                              L"<IMAGE NAME=\"..\\red.bmp\" X=400 Y=10 EVENT=\"PAGE:\\\\1\">"
                              L"<IMAGE NAME=noext X=450 Y=10 WIDTH=5 HEIGHT=5 EVENT=\"PAGE:\\\\1\">"
                              L"<HOTAREA RECT=\"0,0,20,20\" EVENT=\"BOOK:\\\\b.ovk\" TOPTIP=1 MESSAGE=\"a\\r\\ntip\">"
                              L"<HOTAREA RECT=\"30,0,50,20\" MESSAGE=\"no event\">"
                              L"<HOTAREA RECT=\"60,0,80,20\" EVENT=\"LABE:\\\\nowhere\">"
                              L"<HOTAREA RECT=\"90,0,99,9\" EVENT=\"PAGE:\\\\\">"
                              L"<HOTKEY LENGTH=2 EVENT=\"HTTP://example.com/\">";
    const std::wstring path = Book(head, {{L"red.bmp", SolidBmp(255, 0, 0)},
                                          {L"anim.gif", SolidGif(10, 10, 0x00FF00, true)},
                                          {L"still.gif", SolidGif(12, 8, 0x00FF00, false)},
                                          {L"noext", "x"}});
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));

    // Pictures in the back buffer: stretched, scaled, a one-frame GIF as a
    // plain picture; the animation is a child window instead.
    EXPECT_EQ(RGB(255, 0, 0), Pixel(49, 39));
    // The right and bottom edges are not drawn: from 10, a width of 40 ends with column 49 and a
    // height of 30 with row 39.
    EXPECT_NE(RGB(255, 0, 0), Pixel(50, 40));
    EXPECT_EQ(RGB(255, 0, 0), Pixel(75, 25));
    // With SCALE=200 the picture reaches 16 pixels from its corner at 60, 10, so it ends before
    // 76, 26.
    EXPECT_NE(RGB(255, 0, 0), Pixel(76, 26));
    EXPECT_EQ(RGB(0, 255, 0), Pixel(311, 17));
    EXPECT_NE(RGB(0, 255, 0), Pixel(312, 18));
    // The place of the animation must stay empty in the buffer; its frames are drawn by its own
    // window.
    EXPECT_NE(RGB(0, 255, 0), Pixel(205, 15));

    const CMediaSlots& slots = m_view.GetMediaSlots();
    // One animation, yet a count of 2: slot 0 is kept for the music or media player, and page
    // objects start at slot 1. Plain pictures take no slot.
    ASSERT_EQ(2, slots.GetCount());
    EXPECT_EQ(L"GIF", slots.At(1).kind);
    // Copied now, because the slot is emptied on the next page and the path is still needed to see
    // that the file was deleted.
    const std::wstring gifFile = slots.At(1).file;
    EXPECT_TRUE(testkit::FileExists(gifFile));
    CWnd* pGif = m_view.GetSlotWindow(1);
    ASSERT_NE(nullptr, pGif);
    CRect rcGif;
    pGif->GetWindowRect(&rcGif);
    m_view.ScreenToClient(&rcGif);
    EXPECT_EQ(CRect(200, 10, 210, 20), rcGif);
    EXPECT_TRUE(static_cast<CGifPicture*>(pGif)->IsAnimatedGif());

    // The hot areas in the order made; a missing picture, a name that is no
    // bare name, an area without an event, a missing label and a bare
    // prefix make none.
    const int endSpread = m_view.GetSpreadCount() - 1;
    // Page links are stored as spreads counted from 0, so page 3 becomes (3 - 1) / 2 = 1. A label
    // link is turned into a page link as well, and its name is found whatever the case. Without a
    // message, the link's prefix is shown.
    struct Expected
    {
        RECT rect;
        std::wstring event, message;
        int tooltip;
    };
    const Expected expected[] = {
        {{10, 10, 50, 40}, L"PAGE:\\\\1", L"go", 0},
        {{200, 10, 210, 20}, L"PAGE:\\\\" + std::to_wstring(endSpread), L"PAGE:\\\\", 0},
        {{300, 10, 312, 18}, L"WAVE:\\\\s.wav", L"WAVE:\\\\", 0},
        {{450, 10, 455, 15}, L"PAGE:\\\\0", L"PAGE:\\\\", 0},
        {{0, 0, 0, 0}, L"BOOK:\\\\b.ovk", L"a\\r\\ntip", 1},
        {{0, 0, 0, 0}, L"HTTP://example.com/", L"HTTP://", 0},
    };
    const std::vector<HotArea> areas = Areas();
    ASSERT_EQ(std::size(expected), areas.size());
    for (size_t i = 0; i < areas.size(); ++i)
    {
        // An empty rectangle marks an area whose place depends on the text layout, so its position
        // is not compared here.
        if (!IsRectEmpty(&expected[i].rect))
            EXPECT_TRUE(EqualRect(&expected[i].rect, &areas[i].rect)) << i;
        EXPECT_EQ(expected[i].event, areas[i].event) << i;
        EXPECT_EQ(expected[i].message, areas[i].message) << i;
        EXPECT_EQ(expected[i].tooltip, areas[i].tooltip) << i;
    }
    // The HOTAREA is placed from the text rectangle's corner, 20 x 20.
    EXPECT_EQ(20, areas[4].rect.right - areas[4].rect.left);
    EXPECT_GT(areas[4].rect.left, 0);

    // A redraw in place keeps the animation and its file; a new spread
    // ends them.
    m_view.RedrawPage();
    EXPECT_EQ(pGif, m_view.GetSlotWindow(1));
    EXPECT_TRUE(testkit::FileExists(gifFile));
    // The same number as before: the redraw must not add the areas a second time.
    EXPECT_EQ(std::size(expected), Areas().size());
    m_view.GoToPage(1);
    EXPECT_EQ(nullptr, m_view.GetSlotWindow(1));
    EXPECT_FALSE(testkit::FileExists(gifFile));
    EXPECT_TRUE(Areas().empty());
    m_view.GoToPage(0);
    // Coming back to the spread builds the animation again from the book.
    ASSERT_NE(nullptr, m_view.GetSlotWindow(1));
    EXPECT_TRUE(g_boxes->Texts().empty());

    // Closing leaves nothing in the work folder, and no folder.
    m_view.DestroyWindow();
    EXPECT_EQ(0, CountViewFolders());
}

TEST_F(ObjectView, TooManyObjectsIsReportedOnceAndPlainPicturesStillShow)
{
    std::wstring head;
    // Slot 0 is set aside, so these 63 objects and the animation after them are more than the
    // slots can hold. The plain picture needs no slot and is still drawn.
    for (int i = 0; i < 63; ++i)
        head += L"<OBJECT TYPE=BOX X=1 Y=1>";
    head += L"<IMAGE NAME=anim.gif X=200 Y=10><IMAGE NAME=red.bmp X=10 Y=10><OBJECT TYPE=\"\" FILE=red.bmp>";
    const std::wstring path =
        Book(head, {{L"red.bmp", SolidBmp(255, 0, 0)}, {L"anim.gif", SolidGif(10, 10, 0x00FF00, true)}});
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    EXPECT_EQ(RGB(255, 0, 0), Pixel(12, 12));
    EXPECT_EQ(kSlotsFull, m_view.GetMediaSlots().GetCount());
    // Each redraw and return to the spread meets the same overflow, but the box must not come up
    // again while the book is open.
    m_view.RedrawPage();
    m_view.GoToPage(1);
    m_view.GoToPage(0);
    EXPECT_EQ(std::vector<std::wstring>{L"Too many Object!"}, g_boxes->Texts());
    // Only the picture of this draw is in the folder: the OBJECT without a
    // kind let its copy go.
    const std::wstring work = m_view.GetWorkDir().GetString();
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((work + L"*.bmp").c_str(), &data);
    // Neither the picture that was drawn nor the OBJECT may leave its extracted copy in the work
    // folder.
    EXPECT_EQ(INVALID_HANDLE_VALUE, h);
    if (h != INVALID_HANDLE_VALUE)
        FindClose(h);
}

TEST_F(ObjectView, MouseOverHotAreasShowsTheirMessagesOnceAndTheTipHidesOnAKey)
{
    const std::wstring head = L"<IMAGE NAME=red.bmp X=10 Y=10 WIDTH=20 HEIGHT=20 EVENT=\"PAGE:\\\\3\" MESSAGE=first>"
                              L"<IMAGE NAME=red.bmp X=30 Y=10 WIDTH=20 HEIGHT=20 EVENT=\"PAGE:\\\\5\" MESSAGE=second>"
                              L"<IMAGE NAME=red.bmp X=100 Y=10 WIDTH=20 HEIGHT=20 EVENT=\"PAGE:\\\\5\">"
                              L"<HOTAREA RECT=\"0,300,40,340\" EVENT=\"PAGE:\\\\3\" TOPTIP=1 MESSAGE=\"tip\">";
    const std::wstring path = Book(head, {{L"red.bmp", SolidBmp(255, 0, 0)}});
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    m_talk.Clear();
    const std::vector<HotArea> areas = Areas();
    ASSERT_EQ(4u, areas.size());
    // The way leads over the first area, straight into the second, off both, onto the third and
    // off again.
    for (POINT pt : {POINT{15, 15}, POINT{35, 15}, POINT{200, 200}, POINT{105, 15}, POINT{200, 200}})
        m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    // Straight from one area to the next keeps the first message.
    EXPECT_TRUE(
        m_talk.Matches({"PN_STATUS_TEXT first", "PN_STATUS_TEXT  ", "PN_STATUS_TEXT PAGE:\\\\", "PN_STATUS_TEXT  "},
                       testkit::HostRecorder::Notifications));

    // The tip shows over its area while the view has the focus and hides on
    // a key that reaches the view.
    m_host.SetForegroundWindow();
    // The tip needs the focus in the view, so the host is brought to the front first.
    m_view.SetFocus();
    const POINT tipPoint = Middle(areas[3].rect);
    m_talk.Clear();
    m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(tipPoint.x, tipPoint.y));
    HWND hTip = FindWindowW(L"XTopTip", nullptr);
    ASSERT_NE(nullptr, hTip);
    EXPECT_TRUE(IsWindowVisible(hTip));
    // An area with a tip shows its message there and sends the host no status text.
    EXPECT_TRUE(m_talk.Lines(testkit::HostRecorder::Notifications).empty());
    MSG key = {m_view.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    // Given to the message filter directly, as a message loop would do before dispatching the key.
    m_view.PreTranslateMessage(&key);
    EXPECT_FALSE(IsWindowVisible(hTip));
    EXPECT_NE(hTip, GetCapture());
}

TEST_F(ObjectView, ClickedEventLinksActAndHostileOnesDoNothing)
{
    const std::wstring head = L"<HOTAREA RECT=\"0,0,10,10\" EVENT=\"PAGE:\\\\5\">"
                              L"<HOTAREA RECT=\"20,0,30,10\" EVENT=\"LABE:\\\\eNd\">"
                              L"<HOTAREA RECT=\"40,0,50,10\" EVENT=\"BOOK:\\\\D:\\other.ovk\">"
                              L"<HOTAREA RECT=\"60,0,70,10\" EVENT=\"FILE:\\\\missing.txt\">"
                              L"<HOTAREA RECT=\"80,0,90,10\" EVENT=\"FILE:\\\\..\\main.txt\">"
                              L"<HOTAREA RECT=\"100,0,110,10\" EVENT=\"HTTP://C:\\Windows\\System32\\calc.exe\">"
                              L"<HOTAREA RECT=\"120,0,130,10\" EVENT=\"PICK:\\\\missing.doc\">"
                              L"<HOTAREA RECT=\"140,0,150,10\" EVENT=\"FILE:\\\\second.txt\">";
    // Short enough for a single spread, which is how the last case recognises that the other page
    // file was opened.
    const std::string second = NovelPage(L"", 100);
    const std::wstring path = Book(head, {{L"second.txt", second}});
    // A page of -1 stands for the last spread, since the number of spreads is known only once the
    // book is open.
    struct Case
    {
        const char* what;
        int area;
        int page; // the page shown after the click
        std::vector<std::string> notes;
        std::vector<std::wstring> boxes;
        int spreads; // -1: those of the book
    };
    // Page 5 is spread (5 - 1) / 2 = 2. A book link is left to the host and the view stays where
    // it is. A path leading out of the book fails just like a missing file, and a drive path
    // posing as a web address does nothing, without even a box.
    const Case cases[] = {
        {"page", 0, 2, {"PN_STATUS_TEXT", "PN_PAGE_CHANGED 2"}, {}, -1},
        {"label", 1, -1, {"PN_STATUS_TEXT", "PN_PAGE_CHANGED"}, {}, -1},
        {"book", 2, 0, {"PN_OPEN_BOOK D:\\other.ovk"}, {}, -1},
        {"missing page file", 3, 0, {}, {L"File Open Error"}, -1},
        {"page file outside the book", 4, 0, {}, {L"File Open Error"}, -1},
        {"drive path as web address", 5, 0, {}, {}, -1},
        {"missing file to pick, cancelled", 6, 0, {}, {L"missing.doc\n\n"}, -1},
        {"page file", 7, 0, {"PN_CONTENT_SIZE", "PN_LAYOUT_CHANGED"}, {}, 1},
    };
    for (const Case& c : cases)
    {
        g_boxes->Clear();
        // Set before the click, as the question for the missing file to pick comes up while the
        // click is handled.
        g_boxes->SetAnswer(c.area == 6 ? IDCANCEL : IDOK);
        // Opened again for each case, since a click may turn the page or put another page file in
        // the book's place.
        ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr)) << c.what;
        m_view.SendMessage(UM_HOST_COMMAND, HC_IS_LOADED, 0);
        const int spreads = m_view.GetSpreadCount();
        const std::vector<HotArea> areas = Areas();
        ASSERT_EQ(8u, areas.size()) << c.what;
        m_talk.Clear();
        Click(Middle(areas[static_cast<size_t>(c.area)].rect));
        // Lets anything that the click posted run before the results are read.
        testkit::Pump();
        std::vector<std::string> notes;
        // Moving onto an area sends a status text by itself. Those lines are dropped where no note
        // is expected, so that only real actions count against the case.
        for (const std::string& line : m_talk.Lines(testkit::HostRecorder::Notifications))
            if (line.rfind("PN_STATUS_TEXT", 0) != 0 || !c.notes.empty())
                notes.push_back(line);
        EXPECT_TRUE(m_talk.Contains(c.notes, testkit::HostRecorder::Notifications)) << c.what;
        if (c.notes.empty())
            EXPECT_TRUE(notes.empty()) << c.what << ": " << (notes.empty() ? "" : notes[0]);
        EXPECT_EQ(c.page >= 0 ? c.page : spreads - 1, m_view.GetCurrentPage()) << c.what;
        const std::vector<std::wstring> texts = g_boxes->Texts();
        ASSERT_EQ(c.boxes.size(), texts.size()) << c.what;
        // Only the start of each text is compared, since more text may follow the file name.
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(0u, texts[i].find(c.boxes[i])) << c.what;
        EXPECT_EQ(c.spreads >= 0 ? c.spreads : spreads, m_view.GetSpreadCount()) << c.what;
        // The book stays open: a missing entry is known before it closes.
        EXPECT_EQ(c.spreads < 0 || true, m_view.GetSpreadCount() > 0) << c.what;
    }
    // The capture is shared by the suite, so the next test must find the usual answer.
    g_boxes->SetAnswer(IDOK);
}

TEST_F(ObjectView, BackgroundMusicPlaysOnAcrossPagesAndAMediaPlayerEndsWithItsPage)
{
    struct Case
    {
        const char* what;
        std::wstring head;
        bool visible;
        bool outlivesPage;
    };
    // Music has no visible window and plays on. A media player is visible and ends with its page
    // unless LIFE=1 keeps it.
    const Case cases[] = {
        {"background music", L"<BACKGROUND MUSIC=m.wav>", false, true},
        {"media player", L"<MEDIA FILE=m.wav MODE=0>", true, false},
        {"media player living on", L"<MEDIA FILE=m.wav LIFE=1>", true, true},
    };
    for (const Case& c : cases)
    {
        // The last spread's player finds one playing already, or none.
        const std::wstring path = Book(c.head, {{L"m.wav", "RIFF"}, {L"other.wav", "RIFF"}}, L"<MEDIA FILE=other.wav>");
        ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr)) << c.what;
        // Music and media players share slot 0, so one player at most is there at a time.
        CWnd* pPlayer = m_view.GetSlotWindow(0);
        ASSERT_NE(nullptr, pPlayer) << c.what;
        EXPECT_EQ(c.visible, pPlayer->IsWindowVisible() != FALSE) << c.what;
        COleVariant file;
        // Property 11 of the control is read as the file it plays. The name ends with that of the
        // book's entry behind a dash, so the entry was extracted under a longer name.
        ASSERT_EQ(S_OK, pPlayer->GetProperty(11, file)) << c.what;
        const std::wstring played = file.AsString().GetString();
        EXPECT_EQ(L"-m.wav", played.substr(played.size() - 6)) << c.what;
        EXPECT_TRUE(testkit::FileExists(played)) << c.what;

        m_view.GoToPage(1);
        EXPECT_EQ(c.outlivesPage ? pPlayer : nullptr, m_view.GetSlotWindow(0)) << c.what;
        // The file lives exactly as long as its player: deleted with it, kept while it plays.
        EXPECT_EQ(c.outlivesPage, testkit::FileExists(played)) << c.what;
        // (A new player may take the old one's address: its file tells.)
        m_view.GoToPage(m_view.GetSpreadCount() - 1);
        ASSERT_NE(nullptr, m_view.GetSlotWindow(0)) << c.what;
        ASSERT_EQ(S_OK, m_view.GetSlotWindow(0)->GetProperty(11, file)) << c.what;
        // The last spread asks for other.wav. A player that is still there keeps its own file and
        // the request is dropped; an empty slot takes the new one.
        EXPECT_EQ(c.outlivesPage ? L"m.wav" : L"other.wav", file.AsString().Right(c.outlivesPage ? 5 : 9)) << c.what;
        // A PLAY link reaches the player that is there, or nothing.
        EXPECT_EQ(1, m_view.RunEvent(L"PLAY:\\\\1.5,3"));
        // Closing ends even a player that outlives its page, and it frees the container for the
        // next round to write.
        m_view.CloseDocument();
        EXPECT_EQ(nullptr, m_view.GetSlotWindow(0)) << c.what;
        EXPECT_FALSE(testkit::FileExists(played)) << c.what;
    }
    EXPECT_TRUE(g_boxes->Texts().empty());
}

TEST_F(ObjectView, FlashMoviesBecomeControlsInTheirRectangles)
{
    const std::wstring path = Book(L"<IMAGE NAME=movie.swf X=300 Y=20 WIDTH=200 HEIGHT=150>"
                                   L"<OBJECT TYPE=SWF FILE=movie.swf RECT=\"10,200,110,260\">",
                                   {{L"movie.swf", "FWS"}});
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    // Two movies and the slot set aside for the player.
    ASSERT_EQ(3, m_view.GetMediaSlots().GetCount());
    // An IMAGE gives a corner and a size, so 300 + 200 ends at 500 and 20 + 150 at 170. The RECT
    // of an OBJECT already holds its right and bottom edges.
    const RECT expected[] = {{300, 20, 500, 170}, {10, 200, 110, 260}};
    for (int i = 1; i <= 2; ++i)
    {
        CWnd* pFlash = m_view.GetSlotWindow(i);
        ASSERT_NE(nullptr, pFlash) << i;
        CRect rc;
        pFlash->GetWindowRect(&rc);
        m_view.ScreenToClient(&rc);
        EXPECT_TRUE(EqualRect(&expected[i - 1], &rc)) << i;
        EXPECT_EQ(IDC_ENGINE_FLASH, pFlash->GetDlgCtrlID());
        EXPECT_TRUE(testkit::FileExists(m_view.GetMediaSlots().At(i).file)) << i;
    }
}

TEST_F(ObjectView, MoviesAreKeptWithinThePage)
{
    const std::wstring path = Book(L"<IMAGE NAME=movie.swf RECT=\"0,0,32767,32767\">"
                                   L"<IMAGE NAME=movie.swf RECT=\"-100000,-100000,100000,100000\">"
                                   L"<IMAGE NAME=movie.swf RECT=\"-50,600,60,99999\">"
                                   L"<IMAGE NAME=movie.swf RECT=\"20000,20000,20100,20100\">",
                                   {{L"movie.swf", "FWS"}});
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    // Four movies and the player's slot: even the movie that lies wholly off the page takes a
    // slot, though it gets no window.
    ASSERT_EQ(5, m_view.GetMediaSlots().GetCount());
    const SIZE page = m_view.GetBackBufferSize();
    ASSERT_GT(page.cx, 600);
    // Each rectangle is cut to the page edge by edge: -50 becomes 0, 99999 becomes the page's
    // height, and 600 and 60 stay as they are.
    const RECT expected[] = {{0, 0, page.cx, page.cy}, {0, 0, page.cx, page.cy}, {0, 600, 60, page.cy}};
    for (int i = 1; i <= 3; ++i)
    {
        CWnd* pFlash = m_view.GetSlotWindow(i);
        ASSERT_NE(nullptr, pFlash) << i;
        CRect rc;
        pFlash->GetWindowRect(&rc);
        m_view.ScreenToClient(&rc);
        EXPECT_TRUE(EqualRect(&expected[i - 1], &rc))
            << i << ": " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    }
    // Wholly off the page: no window at all.
    EXPECT_EQ(nullptr, m_view.GetSlotWindow(4));
    // Makes the view paint now, so that a box caused by drawing would show up in the check below.
    m_view.UpdateWindow();
    EXPECT_TRUE(g_boxes->Texts().empty());
}

TEST_F(ObjectView, ALooseBooksPictureWithoutExtensionKeepsItsHotArea)
{
    const std::wstring page = m_dir + L"loose.txt";
    WriteBytes(page, NovelPage(L"<IMAGE NAME=noext X=450 Y=10 WIDTH=5 HEIGHT=5 EVENT=\"PAGE:\\\\1\">"
                               L"<IMAGE NAME=gone.bmp X=10 Y=10 WIDTH=5 HEIGHT=5 EVENT=\"PAGE:\\\\1\">"
                               L"<IMAGE NAME=\"sub\\noext\" X=20 Y=10 WIDTH=5 HEIGHT=5 EVENT=\"PAGE:\\\\1\">",
                               2000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    // No file named noext lies beside the page; a missing picture and a name
    // that is no bare name make no area.
    const std::vector<HotArea> areas = Areas();
    ASSERT_EQ(1u, areas.size());
    const RECT expected = {450, 10, 455, 15};
    EXPECT_TRUE(EqualRect(&expected, &areas[0].rect));
    // Page 1 is stored as spread 0, in a loose book as in a container.
    EXPECT_EQ(L"PAGE:\\\\0", std::wstring(areas[0].event));
}

TEST_F(ObjectView, PickedFilesAreSavedThroughAWorkFileAndProgramsAreNeverOpened)
{
    // One harmless file and one that Windows would run, so that the two can be told apart by what
    // happens after Yes.
    const std::wstring path = Book(L"<HOTAREA RECT=\"0,0,20,20\" EVENT=\"PICK:\\\\notes.txt\">"
                                   L"<HOTAREA RECT=\"30,0,50,20\" EVENT=\"PICK:\\\\run.bat\">",
                                   {{L"notes.txt", "the notes"}, {L"run.bat", "echo ran > ran.txt"}});
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    const std::vector<HotArea> areas = Areas();
    ASSERT_EQ(2u, areas.size());
    const std::wstring work = m_view.GetWorkDir().GetString();

    // No: saved where the reader says, in a dialog centred over the reader's
    // window once it has settled its size.
    g_boxes->SetAnswer(IDNO);
    POINT offset{};
    {
        testkit::DialogAnswer answer([&](HWND h) {
            offset = testkit::WaitCentredOver(h, m_host.m_hWnd);
            testkit::AnswerFileDialog(h, m_dir, L"saved.txt");
        });
        Click(Middle(areas[0].rect));
        EXPECT_TRUE(answer.Answered());
    }
    // Two pixels either way are allowed, for halves lost in centring.
    EXPECT_LE(std::abs(offset.x), 2);
    EXPECT_LE(std::abs(offset.y), 2);
    EXPECT_EQ("the notes", ReadBytes(m_dir + L"saved.txt"));
    // Neither the unfinished copy beside the target nor the extracted one in the work folder may
    // remain after saving.
    EXPECT_FALSE(testkit::FileExists(m_dir + L"saved.txt.part"));
    EXPECT_FALSE(testkit::FileExists(work + L"notes.txt"));

    // Yes to a program: only offered for saving, and the reader cancels.
    g_boxes->SetAnswer(IDYES);
    {
        testkit::DialogAnswer answer([&](HWND h) { testkit::AnswerFileDialog(h, L"", L""); });
        Click(Middle(areas[1].rect));
        EXPECT_TRUE(answer.Answered());
    }
    // That the program does NOT run: a fixed time in which it would have.
    testkit::Pump(300);
    // The batch file writes ran.txt when it runs, so its absence shows that nothing was started.
    EXPECT_FALSE(testkit::FileExists(work + L"ran.txt"));
    EXPECT_FALSE(testkit::FileExists(work + L"run.bat"));
    g_boxes->SetAnswer(IDOK);
    const std::vector<std::wstring> texts = g_boxes->Texts();
    // One question for each click and no error box, even though the second save was cancelled.
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(0u, texts[1].find(L"run.bat\n\n"));
}

} // namespace
