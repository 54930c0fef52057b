/*
 * Runs the answer widgets as real windows: a test has CreateAnswerWidget make one from a
 * MediaSlot, sends it mouse messages and checks two results. One is the list of UM_WIDGET_VALUE
 * texts recorded by the parent window, the other the pixels copied from the widget's buffer or
 * window. The fixture holds one widget at a time and supplies the page bitmap, the icon files and
 * the language library with the cursors. A last test outside the fixture looks for those cursors
 * in two language libraries.
 */
#include <gtest/gtest.h>

#include "AnswerWidgetFactory.h"
#include "DragIconBoxWidget.h"
#include "Resource.h"
#include "TestKit.h"

namespace {

const COLORREF kPage = RGB(250, 240, 200);
const COLORREF kMarker = RGB(0, 0, 255);
const COLORREF kKey = RGB(255, 0, 255);
// Icon k of a strip has colour k, so one pixel tells which icon lies at a point. IconStrip indexes
// this array, which limits a strip to six icons.
const COLORREF kIconColours[6] = {RGB(220, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 220),
                                  RGB(200, 200, 0), RGB(0, 200, 200), RGB(120, 0, 160)};
const RECT kWidgetRect = {50, 40, 290, 240};
const int kWidgetWidth = 240, kWidgetHeight = 200;

// A strip of icons side by side, each a square of its colour inside a
// border of the key colour three pixels wide.
std::string IconStrip(int count, int width, int height)
{
    // Bitmap rows are padded to a multiple of four bytes: a single icon 30 wide has 90 bytes a row
    // and gets 92.
    const int rowBytes = (count * width * 3 + 3) / 4 * 4;
    std::string bytes(54 + static_cast<size_t>(rowBytes) * height, '\0');
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfSize = static_cast<DWORD>(bytes.size());
    file.bfOffBits = 54;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = count * width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    memcpy(&bytes[0], &file, sizeof(file));
    memcpy(&bytes[14], &info, sizeof(info));
    // A positive height means rows stored from the bottom up; the border is the same at both ends,
    // so y needs no turning.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < count * width; ++x)
        {
            const int ix = x % width;
            const bool border = ix < 3 || ix >= width - 3 || y < 3 || y >= height - 3;
            const COLORREF c = border ? kKey : kIconColours[x / width];
            char* p = &bytes[54 + static_cast<size_t>(y) * rowBytes + x * 3];
            p[0] = static_cast<char>(GetBValue(c));
            p[1] = static_cast<char>(GetGValue(c));
            p[2] = static_cast<char>(GetRValue(c));
        }
    return bytes;
}

// The view's stand-in: records what the widgets tell it.
class Parent : public CWnd
{
public:
    std::vector<std::wstring> values;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_WIDGET_VALUE)
        {
            // Copied into a string of its own, so the recorded value does not depend on the
            // widget's memory afterwards.
            values.push_back(reinterpret_cast<LPCWSTR>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class AnswerWidgets : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The cursors come from the current resource module, so it has to be set before a widget
        // is made.
        s_language = LoadLibraryW((testkit::BinFolder() + L"Language\\en_US\\rAdaze.dll").c_str());
        ASSERT_NE(nullptr, s_language);
        AfxSetResourceHandle(s_language);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"paper", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320,
                                      nullptr, nullptr));
        m_page.Fill(kPage);
        // One page pixel under the widget's point (100, 180) differs, so a background copied from
        // the wrong place is noticed.
        m_page.Set(kWidgetRect.left + 100, kWidgetRect.top + 180, kMarker);
        ASSERT_TRUE(testkit::WriteBytes(m_folder / L"icons.bmp", IconStrip(6, 30, 30)));
        ASSERT_TRUE(testkit::WriteBytes(m_folder / L"small.bmp", IconStrip(6, 30, 25)));
    }

    void TearDown() override
    {
        // Destroying a window destroys its child windows too, so the widget is deleted first,
        // while its own window still exists.
        m_widget.reset();
        m_parent.DestroyWindow();
    }

    static MediaSlot Slot(const wchar_t* kind, const wchar_t* text, std::vector<int> array)
    {
        MediaSlot slot;
        slot.kind = kind;
        slot.file = text;
        slot.rect = kWidgetRect;
        slot.parameters = std::move(array);
        return slot;
    }

    // Three left items at x 10..40 and three right ones at x 150..180, rows
    // 50 apart; red links.
    static MediaSlot LinkLine()
    {
        std::vector<int> a = {1, 3, 3, 200, 0, 0};
        for (int x : {10, 150})
            for (int k = 0; k < 3; ++k)
                a.insert(a.end(), {x, 10 + 50 * k, x + 30, 40 + 50 * k});
        return Slot(L"LINKLINE", L"Q1", a);
    }

    // Four 40 x 40 targets at the top, the homes of four 30 x 30 icons below.
    static MediaSlot FourIcons()
    {
        // As many targets as icons, so a target takes one icon. The icon size is 30 x 30, the key
        // colour (255, 0, 255) and the tolerance 20.
        std::vector<int> a = {1, 4, 4, 0, 30, 30, 255, 0, 255, 20};
        for (int i = 0; i < 4; ++i)
            a.insert(a.end(), {10 + 50 * i, 10, 50 + 50 * i, 50});
        for (int j = 0; j < 4; ++j)
            a.insert(a.end(), {10 + 50 * j, 120});
        return Slot(L"DRAGICON", L"Q2,icons.bmp", a);
    }

    // An 80 x 60 box of 2 x 2 cells for 30 x 25 icons, a box narrower than
    // one icon, and six icons.
    static MediaSlot SixIconsInBoxes()
    {
        // Fewer targets than icons make them boxes. The second one is 120 - 100 = 20 wide, less
        // than the icon width of 30.
        std::vector<int> a = {1, 2, 6, 0, 30, 25, 255, 0, 255, 20, 10, 10, 90, 70, 100, 10, 120, 70};
        for (int j = 0; j < 6; ++j)
            a.insert(a.end(), {10 + 35 * j, 120});
        return Slot(L"DRAGICON", L"Q3,small.bmp", a);
    }

    // Turns the name from the slot into a full path in the test folder, or empties it when there
    // is no such file. The result false says that the file is no work copy to be deleted after
    // reading.
    PageFileFetch Beside()
    {
        return [this](CString& name) {
            name = (m_folder.Path() + name.GetString()).c_str();
            if (!testkit::FileExists(name.GetString()))
                name.Empty();
            return false;
        };
    }

    // The new widget is created before the old one in m_widget is deleted, and a pointer from an
    // earlier call is dead afterwards. The parent's recorded values stay. The result is null when
    // no widget could be made.
    CAnswerWidget* Make(const MediaSlot& slot, const CString* pStored = nullptr)
    {
        m_widget = CreateAnswerWidget(slot, &m_parent, m_page.Dc(), Beside(), pStored);
        testkit::Pump();
        return static_cast<CAnswerWidget*>(m_widget.get());
    }

    // Positions count from the widget's own corner, and SendMessage returns only after the message
    // is handled. Moves carry the button flag even where a test only hovers.
    void Mouse(UINT message, POINT pt)
    {
        m_widget->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }

    // The last move ends at the release point, as in a real drag. Pumping afterwards lets pending
    // paint messages run before a test looks at the window.
    void Drag(POINT from, POINT to)
    {
        Mouse(WM_LBUTTONDOWN, from);
        Mouse(WM_MOUSEMOVE, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Mouse(WM_MOUSEMOVE, to);
        Mouse(WM_LBUTTONUP, to);
        testkit::Pump();
    }

    // The widget's buffer, or what its window shows.
    void Shot(testkit::Canvas& canvas, bool bScreen = false)
    {
        const CAnswerWidget* pWidget = static_cast<CAnswerWidget*>(m_widget.get());
        if (!bScreen)
        {
            BitBlt(canvas.Dc(), 0, 0, kWidgetWidth, kWidgetHeight, pWidget->BufferDC(), 0, 0, SRCCOPY);
            return;
        }
        HDC hdc = ::GetDC(pWidget->m_hWnd);
        BitBlt(canvas.Dc(), 0, 0, kWidgetWidth, kWidgetHeight, hdc, 0, 0, SRCCOPY);
        ::ReleaseDC(pWidget->m_hWnd, hdc);
    }

    // A pixel near (x, y) that is mostly red: a link line.
    static bool RedNear(const testkit::Canvas& c, int x, int y)
    {
        // The 7 x 7 pixels around the point leave room for rounding in the line's position, the
        // loose limits for shades of the link colour (200, 0, 0).
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
            {
                const COLORREF p = c.At(x + dx, y + dy);
                if (GetRValue(p) > 150 && GetGValue(p) < 100 && GetBValue(p) < 100)
                    return true;
            }
        return false;
    }

    static HMODULE s_language;
    Parent m_parent;
    testkit::Canvas m_page{400, 300, 32};
    testkit::TempFolder m_folder{L"widgets"};
    std::unique_ptr<CWnd> m_widget;
};

HMODULE AnswerWidgets::s_language = nullptr;

TEST_F(AnswerWidgets, LinkLineTellsTheWholeAnswerAfterEachDrag)
{
    CAnswerWidget* pWidget = Make(LinkLine());
    ASSERT_NE(nullptr, pWidget);
    EXPECT_EQ(IDC_ENGINE_LINK_WIDGET, pWidget->GetDlgCtrlID());
    testkit::Canvas shot(kWidgetWidth, kWidgetHeight);
    Shot(shot);
    EXPECT_EQ(kPage, shot.At(5, 5));
    EXPECT_EQ(kMarker, shot.At(100, 180)) << "the background comes from the page at the widget's place";
    // One row of 30 pixels on the top edge of left item 0. A missing frame would fail the first
    // count below, a solid black one the second.
    const RECT topEdge = {10, 10, 40, 11};
    EXPECT_GT(shot.CountOther(topEdge, kPage), 5) << "dotted frames";
    EXPECT_GT(shot.CountOther(topEdge, RGB(0, 0, 0)), 5) << "dotted, not solid";

    Drag(POINT{25, 25}, POINT{165, 125}); // left 0 to right 2
    ASSERT_EQ(1u, m_parent.values.size());
    EXPECT_EQ(L"Q1,C**", m_parent.values.back());
    Shot(shot);
    // (95, 75) lies halfway between the item centres (25, 25) and (165, 125).
    EXPECT_TRUE(RedNear(shot, 95, 75));

    Drag(POINT{25, 75}, POINT{165, 125}); // left 1 to right 2 takes it over
    ASSERT_EQ(2u, m_parent.values.size());
    EXPECT_EQ(L"Q1,*C*", m_parent.values.back());
    Shot(shot);
    // Left 0 has lost right 2 and its line is gone; the new line passes (95, 100), halfway between
    // (25, 75) and (165, 125).
    EXPECT_FALSE(RedNear(shot, 95, 75));
    EXPECT_TRUE(RedNear(shot, 95, 100));
    testkit::Canvas screen(kWidgetWidth, kWidgetHeight);
    Shot(screen, true);
    EXPECT_TRUE(RedNear(screen, 95, 100)) << "the window shows its buffer";
    EXPECT_EQ(kPage, screen.At(5, 5));

    Drag(POINT{25, 25}, POINT{25, 125});   // left 0 to left 2
    Drag(POINT{165, 25}, POINT{100, 190}); // right 0 to nowhere
    EXPECT_EQ(2u, m_parent.values.size()) << "nothing is told when nothing could link";
    Drag(POINT{165, 25}, POINT{25, 125}); // right 0 to left 2
    EXPECT_EQ(L"Q1,*CA", m_parent.values.back());
}

TEST_F(AnswerWidgets, StoredLinksShowAtOnceAndStrangeUnitsAreUnanswered)
{
    const CString stored = L"*C*";
    Make(LinkLine(), &stored);
    testkit::Canvas shot(kWidgetWidth, kWidgetHeight);
    Shot(shot);
    EXPECT_TRUE(RedNear(shot, 95, 100));
    EXPECT_TRUE(m_parent.values.empty()) << "showing the stored answer tells nothing";

    // Three right items allow A to C, so even D is one too far and all three units read as "*".
    const CString strange = L"Z!D";
    Make(LinkLine(), &strange);
    Shot(shot);
    EXPECT_FALSE(RedNear(shot, 95, 75));
    EXPECT_FALSE(RedNear(shot, 95, 100));
    // Pressing and releasing on one item tells the answer unchanged, which shows here how the
    // stored text was read.
    Drag(POINT{25, 25}, POINT{25, 25}); // a click
    ASSERT_EQ(1u, m_parent.values.size());
    EXPECT_EQ(L"Q1,***", m_parent.values.back());
}

TEST_F(AnswerWidgets, IconsAreDraggedIntoTargetsAndHome)
{
    CAnswerWidget* pWidget = Make(FourIcons());
    ASSERT_NE(nullptr, pWidget);
    EXPECT_EQ(IDC_ENGINE_DRAG_WIDGET, pWidget->GetDlgCtrlID());
    testkit::Canvas shot(kWidgetWidth, kWidgetHeight);
    Shot(shot);
    // Icon 2 has its home at (110, 120), so its centre is (125, 135), while (111, 121) lies in its
    // border of key colour.
    EXPECT_EQ(kIconColours[2], shot.At(125, 135));
    EXPECT_EQ(kPage, shot.At(111, 121)) << "the key colour is left out";

    Mouse(WM_MOUSEMOVE, POINT{125, 135});
    // LoadCursorW returns the existing handle when the same cursor was loaded before, so the
    // handles can be compared.
    EXPECT_EQ(LoadCursorW(s_language, MAKEINTRESOURCEW(IDC_ENGINE_WIDGET_ICON)), GetCursor());
    Mouse(WM_LBUTTONDOWN, POINT{125, 135});
    Mouse(WM_MOUSEMOVE, POINT{30, 30});
    EXPECT_EQ(LoadCursorW(s_language, MAKEINTRESOURCEW(IDC_ENGINE_DRAG)), GetCursor());
    Shot(shot);
    EXPECT_EQ(kIconColours[2], shot.At(30, 30)) << "the icon follows the pointer";
    EXPECT_EQ(kPage, shot.At(125, 135));
    Mouse(WM_LBUTTONUP, POINT{30, 30});
    ASSERT_EQ(1u, m_parent.values.size());
    EXPECT_EQ(L"Q2,C***", m_parent.values.back());
    Shot(shot);
    EXPECT_EQ(kIconColours[2], shot.At(25, 25));
    EXPECT_EQ(kPage, shot.At(125, 135));

    Drag(POINT{25, 25}, POINT{175, 25});
    EXPECT_EQ(L"Q2,***C", m_parent.values.back());
    Drag(POINT{175, 25}, POINT{120, 190});
    EXPECT_EQ(L"Q2,****", m_parent.values.back());
    Shot(shot);
    EXPECT_EQ(kIconColours[2], shot.At(125, 135));
    EXPECT_EQ(kPage, shot.At(175, 25));

    Mouse(WM_MOUSEMOVE, POINT{25, 25}); // an empty target
    EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), GetCursor());
    Drag(POINT{30, 30}, POINT{175, 25}); // an empty target is not taken up
    EXPECT_EQ(3u, m_parent.values.size());
}

TEST_F(AnswerWidgets, ABoxHoldsMoreIconsThanItShows)
{
    ASSERT_NE(nullptr, Make(SixIconsInBoxes()));
    // (50, 40) lies in the gaps between the cells, which end at x 46 and y 38 and go on at 52 and
    // 41: the whole box takes an icon, not just its cells.
    for (int j = 0; j < 5; ++j)
        Drag(POINT{25 + 35 * j, 132}, POINT{50, 40});
    ASSERT_EQ(5u, m_parent.values.size());
    EXPECT_EQ(L"Q3,AAAAA*", m_parent.values.back());
    testkit::Canvas shot(kWidgetWidth, kWidgetHeight);
    Shot(shot);
    // Cells of the 80 x 60 box: gaps of 6 across and 3 down.
    const POINT cells[4] = {{31, 25}, {67, 25}, {31, 53}, {67, 53}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(kIconColours[k], shot.At(cells[k].x, cells[k].y)) << k;
    EXPECT_EQ(0, shot.Count(kIconColours[4])) << "the fifth icon lies in the box unseen";
    EXPECT_EQ(kIconColours[5], shot.At(200, 132));

    Drag(POINT{200, 132}, POINT{110, 40}); // into the box too narrow for one icon
    EXPECT_EQ(L"Q3,AAAAAB", m_parent.values.back());
    Shot(shot);
    EXPECT_EQ(0, shot.Count(kIconColours[5]));

    // Without icon 1 the box holds 0, 2, 3 and 4, so icon 4 becomes the fourth to be shown and
    // gets the last cell, centred on (67, 53).
    Drag(POINT{67, 25}, POINT{120, 190}); // icon 1 out of its cell: home
    EXPECT_EQ(L"Q3,A*AAAB", m_parent.values.back());
    Shot(shot);
    EXPECT_EQ(kIconColours[1], shot.At(60, 132));
    EXPECT_EQ(kIconColours[4], shot.At(67, 53)) << "the unseen icon moves up into a cell";
}

TEST_F(AnswerWidgets, IconPicturesAreFetchedAndWorkCopiesDeleted)
{
    const std::wstring copy = m_folder / L"work-copy.bmp";
    int fetched = 0;
    // Acts as a source that makes a temporary file: the result true hands the file over for
    // deletion once the picture has been read.
    const PageFileFetch workCopy = [&](CString& name) {
        ++fetched;
        EXPECT_EQ(CString(L"icons.bmp"), name);
        CopyFileW((m_folder / L"icons.bmp").c_str(), copy.c_str(), FALSE);
        name = copy.c_str();
        return true;
    };
    m_widget = CreateAnswerWidget(FourIcons(), &m_parent, m_page.Dc(), workCopy, nullptr);
    ASSERT_NE(nullptr, m_widget);
    EXPECT_EQ(1, fetched);
    EXPECT_FALSE(testkit::FileExists(copy));

    const PageFileFetch missing = [](CString& name) {
        name.Empty();
        return false;
    };
    EXPECT_EQ(nullptr, CreateAnswerWidget(FourIcons(), &m_parent, m_page.Dc(), missing, nullptr));
    ASSERT_TRUE(testkit::WriteBytes(m_folder / L"icons.bmp", "not a picture"));
    {
        testkit::BoxCapture boxes; // the picture reader tells the reader of a damaged file
        EXPECT_EQ(nullptr, CreateAnswerWidget(FourIcons(), &m_parent, m_page.Dc(), Beside(), nullptr));
    }
    MediaSlot noItems = LinkLine();
    noItems.parameters[1] = 0;
    EXPECT_EQ(nullptr, CreateAnswerWidget(noItems, &m_parent, m_page.Dc(), Beside(), nullptr));
}

} // namespace

namespace {

// The cursors the icon widgets show are looked up in whichever language is
// current.
TEST(AnswerWidgetCursors, AreInEveryLanguageModule)
{
    for (const wchar_t* code : {L"zh_CN", L"en_US"})
    {
        const std::wstring path = testkit::BinFolder() + L"Language\\" + code + L"\\rAdaze.dll";
        // Loaded as data, so its resources can be searched without running its start-up code.
        HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, module) << testkit::Utf8(path);
        // LoadCursorW takes the id of a cursor group, not of a single cursor picture, hence
        // RT_GROUP_CURSOR.
        for (UINT id : {IDC_ENGINE_WIDGET_ICON, IDC_ENGINE_DRAG})
            EXPECT_NE(nullptr, FindResourceW(module, MAKEINTRESOURCEW(id), RT_GROUP_CURSOR))
                << testkit::Utf8(code) << " " << id;
        FreeLibrary(module);
    }
}

} // namespace
