// Owner-draw buttons, flat and check combo boxes, bitmap strips and the
// skinned slider, driven in a top-level window under the display server.
#include "CheckCombo.h"
#include "ControlsTestIds.h"
#include "FlatButton.h"
#include "RoundButton.h"
#include "SkinSlider.h"

#include <gtest/gtest.h>

#include "TestKit.h"

#include <string>
#include <vector>

namespace {

using testkit::kWaitMs;
using testkit::Pump;
using testkit::PumpUntil;

// Moves the cursor and takes the display server's events until it is there.
void MoveCursor(int x, int y)
{
    SetCursorPos(x, y);
    // The position may arrive later than the call returns, so it is polled while messages are
    // handled. The pump afterwards deals with mouse messages the move itself caused.
    EXPECT_TRUE(PumpUntil(
        [&] {
            POINT at;
            return GetCursorPos(&at) && at.x == x && at.y == y;
        },
        kWaitMs));
    Pump();
}

// A visible top-level window that records the commands of its children.
class CHost : public CWnd
{
public:
    struct Command
    {
        UINT id;
        UINT code;
    };
    std::vector<Command> commands;

    // Builds the window at once, so a test can create controls on it in its next line. The focus
    // and hover tests need it visible and in front; the wait gives up after kWaitMs and its result
    // is not checked.
    CHost()
    {
        CreateEx(0, AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE)), L"host",
                 WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        SetForegroundWindow();
        PumpUntil([this] { return ::GetForegroundWindow() == m_hWnd; }, kWaitMs);
    }
    // Tests declare the host before its controls, so C++ destroys the controls first and the
    // parent window last.
    ~CHost() override { DestroyWindow(); }
    // Adds up every matching command since the host was made. The list is not cleared between
    // steps, so tests expect running totals such as 1, 2, 3.
    int Count(UINT id, UINT code) const
    {
        int n = 0;
        for (const Command& c : commands)
            n += c.id == id && c.code == code;
        return n;
    }

protected:
    // The base class goes first, which lets a control handle its own notification. What it handles
    // there is not recorded, so a count also shows that the command reached the parent.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (CWnd::OnCommand(wParam, lParam))
            return TRUE;
        commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return TRUE;
    }
};

// Exposes the drawing entry of the buttons.
template <class Base>
class CDrawable : public Base
{
public:
    using Base::DrawItem;
};

// A white 32-bit canvas for drawing a control's item.
class Canvas : public testkit::Canvas
{
public:
    // The base is constructed before the members, so Dc() is ready when dc is set. The handle
    // belongs to the base and must not be deleted through this copy.
    Canvas(int w, int h) : testkit::Canvas(w, h), width(w), height(h), dc(Dc()) {}
    int width, height;
    HDC dc;
};

// Returns a bitmap of one colour with a different pixel at the top left, which the tests use as a
// transparent spot. The caller receives the handle.
HBITMAP SolidBitmap(int w, int h, COLORREF colour, COLORREF corner)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, w, h};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    SetPixel(mem, 0, 0, corner);
    // The bitmap has to leave this DC before it is returned, since a bitmap can be selected into
    // one DC at a time.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Calls the drawing entry directly with a canvas in place of the window's DC, so a test picks the
// state bits itself and reads exact pixels without any paint message.
void DrawButton(CDrawable<CHoverButton>& button, Canvas& canvas, UINT state)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.dc;
    dis.itemState = state;
    button.GetClientRect(&dis.rcItem);
    button.DrawItem(&dis);
}

// ---------------------------------------------------------------- hover button

TEST(HoverButton, ColourSlotsAndDarkening)
{
    // No window is created here: the colour slots and the darkening work on the object alone.
    CHoverButton button;
    // Slots run up to 5, so 6 is refused with code 3 while 5 is accepted with 0.
    EXPECT_EQ(button.SetColor(6, RGB(1, 2, 3), FALSE), 3u);
    EXPECT_EQ(button.SetColor(5, RGB(1, 2, 3), FALSE), 0u);
    EXPECT_EQ(button.GetColor(5), RGB(1, 2, 3));
    EXPECT_EQ(button.GetColor(0), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(button.GetColor(1), GetSysColor(COLOR_BTNTEXT));
    button.SetDefaultColors(FALSE);
    EXPECT_EQ(button.GetColor(5), GetSysColor(COLOR_BTNTEXT));

    // Each component loses its share: 200 - 0.25 x 200 = 150, and 255 at one half gives 127,
    // rounded down. Factor 1.0 gives black, while 1.5 is out of range and leaves the colour as it
    // was.
    const struct
    {
        COLORREF in;
        double factor;
        COLORREF out;
    } kDarken[] = {
        {RGB(200, 100, 40), 0.25, RGB(150, 75, 30)},   {RGB(200, 100, 40), 0.0, RGB(200, 100, 40)},
        {RGB(200, 100, 40), 1.5, RGB(200, 100, 40)},   {RGB(200, 100, 40), 1.0, RGB(0, 0, 0)},
        {RGB(255, 255, 255), 0.5, RGB(127, 127, 127)},
    };
    for (const auto& row : kDarken)
        EXPECT_EQ(CHoverButton::DarkenColor(row.in, row.factor), row.out);
}

TEST(HoverButton, CheckBoxModeFollowsTheSubclassedControl)
{
    CHost host;
    CButton plain;
    ASSERT_TRUE(plain.Create(L"box", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(10, 10, 90, 40), &host, 101));
    // Detaches the plain wrapper but keeps the window, so the hover button can take over an
    // existing check box as it would in a dialog.
    HWND hBox = plain.UnsubclassWindow();
    CHoverButton box;
    ASSERT_TRUE(box.SubclassWindow(hBox));
    EXPECT_TRUE(box.IsCheckBoxMode());
    // The type bits now say owner-draw alone, so the check box mode has to be remembered apart
    // from the style.
    EXPECT_EQ(box.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    // Values 1 and 2 check the box, 0 and 3 clear it. The order makes each row change the state
    // left by the row before, so a message that did nothing would be noticed.
    const struct
    {
        WPARAM set;
        LRESULT got;
    } kChecks[] = {{1, 1}, {3, 0}, {2, 1}, {0, 0}};
    for (const auto& row : kChecks)
    {
        EXPECT_EQ(box.SendMessage(BM_SETCHECK, row.set), 0);
        EXPECT_EQ(box.SendMessage(BM_GETCHECK), row.got) << row.set;
    }
    // A click toggles the check; the parent is still told.
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The last row above left the box clear, so one click must leave it checked.
    box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(box.SendMessage(BM_GETCHECK), 1);
    EXPECT_EQ(host.Count(101, BN_CLICKED), 1);

    CHoverButton push;
    ASSERT_TRUE(push.Create(L"push", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(100, 10, 180, 40), &host, 102));
    EXPECT_FALSE(push.IsCheckBoxMode());
    EXPECT_EQ(push.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    // A push button accepts the message but keeps no check state.
    push.SendMessage(BM_SETCHECK, 1);
    EXPECT_EQ(push.SendMessage(BM_GETCHECK), 0);
    // Being the default button is remembered although the style has become owner-draw, and it is
    // reported through the dialog code.
    EXPECT_TRUE(push.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    // The style message takes away the default role but must not replace the owner-draw type, or
    // the button would stop drawing itself.
    push.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(push.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    LRESULT code = push.SendMessage(WM_GETDLGCODE);
    EXPECT_TRUE(code & DLGC_UNDEFPUSHBUTTON);
    EXPECT_FALSE(code & DLGC_DEFPUSHBUTTON);
}

TEST(HoverButton, HoverFollowsTheCursor)
{
    CHost host;
    CHoverButton button;
    ASSERT_TRUE(button.Create(L"hover", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 60), &host, 103));
    host.UpdateWindow();
    MoveCursor(70, 40);
    // The host sits at the screen's origin and the button at 20,20 inside it, so screen point
    // 70,40 is 50,20 in the button. The real cursor and the message agree on the place.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
    EXPECT_TRUE(button.IsHovering());
    // Not starting a hover while the left button is held.
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.IsHovering());
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 20));
    EXPECT_FALSE(button.IsHovering());
    // The same move without the held button starts the hover, so the held button was what
    // prevented it.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
    EXPECT_TRUE(button.IsHovering());
    MoveCursor(300, 250);
    // Point 280,230 lies outside the 100 by 40 button, so this move ends the hover although it is
    // a move message.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(280, 230));
    EXPECT_FALSE(button.IsHovering());
    MoveCursor(70, 40);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
    button.SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(button.IsHovering());
}

TEST(HoverButton, DoubleClickGivesTwoClicks)
{
    CHost host;
    CHoverButton button;
    ASSERT_TRUE(button.Create(L"twice", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 60), &host, 104));
    // Clears what the creation left in the queue before the clicks are posted.
    Pump();
    const LPARAM at = MAKELPARAM(10, 10);
    button.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button.PostMessage(WM_LBUTTONUP, 0, at);
    // This is the sequence Windows delivers for a double click: the second press arrives as a
    // double-click message in place of a button-down. It must count as a second click and not as a
    // double-click notification.
    button.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    button.PostMessage(WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(host.Count(104, BN_CLICKED), 2);
    EXPECT_EQ(host.Count(104, BN_DOUBLECLICKED), 0);
}

TEST(HoverButton, DisablingMovesTheFocusOnEvenWithoutHavingIt)
{
    CHost host;
    CButton first, last;
    CHoverButton middle;
    // The creation order is the tab order here, so the next stop after the disabled middle button
    // is the last one.
    ASSERT_TRUE(first.Create(L"a", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 30), &host, 105));
    ASSERT_TRUE(middle.Create(L"b", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(60, 0, 110, 30), &host, 106));
    ASSERT_TRUE(last.Create(L"c", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(120, 0, 170, 30), &host, 107));
    host.SetForegroundWindow();
    first.SetFocus();
    ASSERT_EQ(::GetFocus(), first.m_hWnd);
    // The focus is on the first button at this point, and it still moves, to the last one.
    middle.EnableWindow(FALSE);
    EXPECT_EQ(::GetFocus(), last.m_hWnd);
}

TEST(HoverButton, ImagesByStateAndPressedOffset)
{
    CHost host;
    CDrawable<CHoverButton> button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &host, 108));
    const COLORREF red = RGB(255, 0, 0), key = RGB(255, 0, 255);
    // With the grey flag, the normal state shows a grey copy and the pressed state the original.
    // The corner pixel has the key colour and must stay undrawn.
    ASSERT_EQ(button.SetBitmapImages(SolidBitmap(8, 8, red, key), key, HB_GRAY_BITMAP, 0), 0u);
    const COLORREF grey = RGB(51, 51, 51);            // 0.2 x 255
    const COLORREF disabledGrey = RGB(131, 131, 131); // with the offset 80

    Canvas normal(40, 30);
    DrawButton(button, normal, 0);
    // The image is centred at (40 - 8) / 2 = 16 across and (30 - 8) / 2 = 11 down. The first grey
    // pixel is at 17 because the one at 16 is transparent.
    POINT at = normal.Find(grey);
    EXPECT_EQ(at.x, 16 + 1); // centred; the transparent corner pixel is skipped
    EXPECT_EQ(at.y, 11);
    // Find gives an x of -1 when the colour is nowhere on the canvas.
    EXPECT_EQ(normal.Find(red).x, -1);
    EXPECT_NE(normal.At(16, 11), key);

    Canvas pressed(40, 30);
    // A pressed image moves one pixel right and down, from 16,11 to 17,12; the transparent corner
    // again adds one to x.
    DrawButton(button, pressed, ODS_SELECTED);
    at = pressed.Find(red);
    EXPECT_EQ(at.x, 17 + 1);
    EXPECT_EQ(at.y, 12);

    Canvas disabled(40, 30);
    DrawButton(button, disabled, ODS_DISABLED);
    EXPECT_EQ(disabled.Find(disabledGrey).x, 17);
    EXPECT_EQ(disabled.Find(red).x, -1);

    // Slot 0 only: the same image in every state.
    ASSERT_EQ(button.SetBitmapImages(SolidBitmap(8, 8, red, key), key), 0u);
    // Without a second image or the grey flag the original is drawn in the normal state too.
    Canvas only(40, 30);
    DrawButton(button, only, 0);
    EXPECT_EQ(only.Find(red).x, 17);
    // A null bitmap is accepted with 0, not refused as an error.
    EXPECT_EQ(button.SetBitmapImages(nullptr, 0), 0u);
}

HICON SolidIcon(int size, COLORREF colour)
{
    HBITMAP colourBitmap = SolidBitmap(size, size, colour, colour);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, mask);
    // The mask is created without initial bits, so it is cleared explicitly; zero bits make every
    // pixel of the icon opaque.
    PatBlt(mem, 0, 0, size, size, BLACKNESS);
    // Both bitmaps must be out of any DC before the icon is made from them.
    SelectObject(mem, old);
    DeleteDC(mem);
    ICONINFO info = {TRUE, static_cast<DWORD>(size / 2), static_cast<DWORD>(size / 2), mask, colourBitmap};
    HICON icon = CreateIconIndirect(&info);
    // The icon keeps its own copies of the two bitmaps, so the originals are deleted here and the
    // caller holds just the icon.
    DeleteObject(mask);
    DeleteObject(colourBitmap);
    return icon;
}

TEST(HoverButton, GreyIconCopyInTheNormalState)
{
    CHost host;
    CDrawable<CHoverButton> button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 30), &host, 112));
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF grey = RGB(76, 76, 76); // 0.299 x 255
    ASSERT_EQ(button.SetIconImages(SolidIcon(16, red), HB_GRAY_ICON), 0u);

    Canvas normal(40, 30);
    DrawButton(button, normal, 0);
    // The 16 pixel icon starts at (40 - 16) / 2 = 12 and (30 - 16) / 2 = 7. Its grey is 76, not
    // the 51 of the bitmap test, as icons weigh red differently.
    POINT at = normal.Find(grey);
    EXPECT_EQ(at.x, 12);
    EXPECT_EQ(at.y, 7);
    EXPECT_EQ(normal.Find(red).x, -1);

    Canvas pressed(40, 30);
    DrawButton(button, pressed, ODS_SELECTED);
    at = pressed.Find(red);
    EXPECT_EQ(at.x, 13);
    EXPECT_EQ(at.y, 8);

    // A darker copy: each component less a quarter.
    ASSERT_EQ(button.SetIconImages(SolidIcon(16, RGB(200, 100, 40)), HB_DARKER_ICON), 0u);
    // The normal state shows the darker copy: 200, 100 and 40 become 150, 75 and 30.
    Canvas darker(40, 30);
    DrawButton(button, darker, 0);
    EXPECT_EQ(darker.Find(RGB(150, 75, 30)).x, 12);
    EXPECT_EQ(button.SetIconImages(nullptr), 0u);
}

TEST(HoverButton, CheckBoxModeDoesNotMoveThePressedImage)
{
    CHost host;
    CButton plain;
    ASSERT_TRUE(plain.Create(L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 40, 30), &host, 109));
    CDrawable<CHoverButton> box;
    ASSERT_TRUE(box.SubclassWindow(plain.UnsubclassWindow()));
    const COLORREF red = RGB(255, 0, 0);
    // The key colour does not occur in the bitmap, so the corner is drawn as well and the first
    // red pixel is the true corner of the image.
    ASSERT_EQ(box.SetBitmapImages(SolidBitmap(8, 8, red, red), RGB(0, 0, 1)), 0u);
    Canvas pressed(40, 30);
    DrawButton(box, pressed, ODS_SELECTED);
    POINT at = pressed.Find(red);
    // A plain button would draw at 17,12 when pressed; in check box mode the image stays at 16,11.
    EXPECT_EQ(at.x, 16);
    EXPECT_EQ(at.y, 11);
}

TEST(FlatButton, GradientAndHover)
{
    // A face 20 pixels high uses brush 63 for its last rows; no division by 0.
    EXPECT_EQ(CFlatButton::GradientIndex(2, 20), 6);
    EXPECT_EQ(CFlatButton::GradientIndex(20, 20), 63);
    // A row below the face stays on the last brush instead of running past the 64th.
    EXPECT_EQ(CFlatButton::GradientIndex(21, 20), 63);
    EXPECT_EQ(CFlatButton::GradientIndex(3, 0), 63);
    EXPECT_EQ(CFlatButton::GradientColor(63, TRUE, TRUE), RGB(240, 240, 234));
    EXPECT_EQ(CFlatButton::GradientColor(63, FALSE, FALSE), RGB(234, 234, 243));

    CHost host;
    CFlatButton button;
    ASSERT_TRUE(button.Create(L"&OK", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 34), &host, 110));
    EXPECT_TRUE(button.GetStyle() & BS_OWNERDRAW);
    // This button takes its hover state straight from the hover message, so no real cursor is
    // needed.
    button.SendMessage(WM_MOUSEHOVER, 0, 0);
    EXPECT_TRUE(button.IsHovering());
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(button.IsHovering());
}

TEST(FlatButton, AmpersandCaptionIsCentredByItsLettersAndUnderlined)
{
    CHost host;
    CDrawable<CFlatButton> button;
    ASSERT_TRUE(button.Create(L"&OK", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 30), &host, 111));
    Canvas canvas(90, 30);
    // Filled by hand because DrawButton takes hover buttons.
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_BUTTON;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = canvas.dc;
    dis.rcItem = {0, 0, 90, 30};
    button.DrawItem(&dis);

    SIZE size = {};
    // Measured without the ampersand, which is a prefix mark and not a letter. If it were counted
    // in the centring, the caption would start further left than x.
    GetTextExtentPoint32W(canvas.dc, L"OK", 2, &size);
    CRect face(0, 0, 90, 30);
    face.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    const int x = (face.left + face.right) / 2 - size.cx / 2;
    const int y = (face.top + face.bottom) / 2 - size.cy / 2;
    // The ink of the caption lies within the box of "OK" at that place.
    int left = 90, right = -1, bottom = -1;
    // Stays one pixel inside the face, so black border lines are not taken for ink.
    for (int py = face.top + 1; py < face.bottom - 1; ++py)
        for (int px = face.left + 1; px < face.right - 1; ++px)
            if (canvas.At(px, py) == RGB(0, 0, 0))
            {
                left = px < left ? px : left;
                right = px > right ? px : right;
                bottom = py > bottom ? py : bottom;
            }
    // Without any ink the limits below would compare the starting values, so the test stops here.
    ASSERT_GE(right, 0);
    // The letters may start up to 2 pixels in and end up to 3 pixels early, which leaves room for
    // the blank margins that fonts put around a glyph.
    EXPECT_GE(left, x);
    EXPECT_LE(left, x + 2);
    EXPECT_LE(right, x + size.cx);
    EXPECT_GE(right, x + size.cx - 3);
    // The underline of the O: a run of ink on the lowest inked row.
    int run = 0;
    // Counts the inked pixels of the lowest row; the underline must supply at least four.
    for (int px = left; px <= right; ++px)
        run += canvas.At(px, bottom) == RGB(0, 0, 0);
    EXPECT_GE(run, 4);
    EXPECT_GE(bottom, y);
}

// ---------------------------------------------------------------- combos

struct CheckComboFixture : ::testing::Test
{
    CHost host;
    CCheckCombo combo;
    void SetUp() override
    {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 200, 150), &host, 120));
        // A stock font belongs to the system, so nothing has to delete it.
        combo.SetFont(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
        for (const wchar_t* item : {L"A", L"B", L"C"})
            combo.AddString(item);
    }
    // The buffer has one element more than the control is told of and is filled with marks, so
    // stray or missing characters show in the comparison.
    std::wstring Text(int size = 64)
    {
        std::vector<wchar_t> buffer(size + 1, L'#');
        combo.SendMessage(WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data()));
        return buffer.data();
    }
};

TEST_F(CheckComboFixture, TextJoinsTheCheckedItems)
{
    // Create was given no combo type, so the control itself must add the drop-down list and
    // owner-draw styles.
    EXPECT_EQ(combo.GetStyle() & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
    EXPECT_TRUE(combo.GetStyle() & CBS_OWNERDRAWVARIABLE);
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(combo.SendMessage(WM_GETTEXTLENGTH), 0);
    EXPECT_GE(combo.SetCheck(0, TRUE), 0);
    EXPECT_GE(combo.SetCheck(2, TRUE), 0);
    // Index 7 is past the three items and gives a negative result.
    EXPECT_LT(combo.SetCheck(7, TRUE), 0);
    wchar_t separator[21] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, separator, 21);
    // The joined text depends on the user's list separator. The expected strings are written for a
    // comma, so any other setting stops the test here.
    ASSERT_EQ(std::wstring(separator), L",");
    EXPECT_EQ(Text(), L"A, C");
    EXPECT_EQ(combo.SendMessage(WM_GETTEXTLENGTH), 4);
    wchar_t small[4] = {L'#', L'#', L'#', L'#'};
    // Told of three characters, the control writes two and the terminator, yet returns the full
    // length of 4.
    EXPECT_EQ(combo.SendMessage(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_EQ(std::wstring(small), L"A,");
    EXPECT_EQ(combo.SendMessage(WM_GETTEXT, 3, 0), 0);
    combo.SetCheck(0, FALSE);
    EXPECT_EQ(Text(), L"C");

    // An empty separator falls back to a semicolon, and blanks at the end are reduced to exactly
    // one.
    EXPECT_EQ(std::wstring(CCheckCombo::MakeSeparator(L"")), L"; ");
    EXPECT_EQ(std::wstring(CCheckCombo::MakeSeparator(L",")), L", ");
    EXPECT_EQ(std::wstring(CCheckCombo::MakeSeparator(L";  ")), L"; ");
}

TEST_F(CheckComboFixture, ClickAndSpaceToggleWithoutClosingTheList)
{
    combo.ShowDropDown(TRUE);
    // The drop-down is awaited because the list has to be open before its items can be measured
    // and clicked.
    ASSERT_TRUE(PumpUntil([&] { return combo.GetDroppedState() != FALSE; }, kWaitMs));
    HWND list = combo.GetListWindow();
    ASSERT_NE(list, nullptr);
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo.m_hWnd, &info));
    EXPECT_EQ(list, info.hwndList);

    RECT item1;
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item1)), LB_ERR);
    // A point 20 pixels in and halfway down the row, clear of the edges of item 1.
    const LPARAM at = MAKELPARAM(item1.left + 20, (item1.top + item1.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    // The notification may come through the queue. A timeout is not reported here; the count
    // checked below fails instead.
    PumpUntil([&] { return host.Count(120, CBN_SELCHANGE) == 1; }, kWaitMs);
    EXPECT_TRUE(combo.GetCheck(1));
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(host.Count(120, CBN_SELCHANGE), 1);
    EXPECT_EQ(Text(), L"B");
    // A click changes the check mark and leaves the combo without a selected item.
    EXPECT_EQ(combo.GetCurSel(), -1);

    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
    EXPECT_FALSE(combo.GetCheck(1));
    EXPECT_EQ(host.Count(120, CBN_SELCHANGE), 2);

    // The space bar toggles the list's current item.
    int current = static_cast<int>(
        CallWindowProcW(reinterpret_cast<WNDPROC>(GetPropW(list, L"OvkCheckComboProc")), list, LB_GETCURSEL, 0, 0));
    // The index was asked from the procedure stored in the window property, so it is the list's
    // own answer and not the combo's. At this point nothing is checked, so the space bar must
    // check whichever item it is.
    ASSERT_GE(current, 0);
    SendMessageW(list, WM_CHAR, L' ', 0);
    EXPECT_TRUE(combo.GetCheck(current));
    EXPECT_EQ(host.Count(120, CBN_SELCHANGE), 3);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
}

TEST(FlatCombo, DropButtonLightensWhileTheMouseIsOver)
{
    CHost host;
    CFlatCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 160, 200), &host, 121));
    combo.AddString(L"one");
    combo.SetCurSel(0);
    host.UpdateWindow();
    CRect client;
    combo.GetClientRect(&client);
    const int h = client.Height();
    // Repaints first and then reads from the window, so the pixel shows the current state. The
    // spot is 6 pixels into a square as high as the client area at its right end, where the drop
    // button is.
    auto dropPixel = [&] {
        combo.RedrawWindow();
        CClientDC dc(&combo);
        return dc.GetPixel(client.right - h + 6, h / 2);
    };
    EXPECT_EQ(dropPixel(), CFlatCombo::DROP_NORMAL);

    CRect window;
    combo.GetWindowRect(&window);
    MoveCursor(window.left + 20, window.top + 5);
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 5));
    EXPECT_TRUE(PumpUntil([&] { return combo.IsHovering() != FALSE; }, kWaitMs));
    EXPECT_EQ(dropPixel(), CFlatCombo::DROP_HOVER);

    // No leave message is sent: the combo has to notice by itself, while messages are pumped, that
    // the cursor is gone.
    MoveCursor(350, 280);
    EXPECT_TRUE(PumpUntil([&] { return !combo.IsHovering(); }, kWaitMs));
    EXPECT_EQ(dropPixel(), CFlatCombo::DROP_NORMAL);
}

// ---------------------------------------------------------------- strips and slider

TEST(BitmapStrip, FramesAlongTheLongerSide)
{
    CBitmapStrip strip(IDB_TEST_THUMB3, 6, 12);
    EXPECT_EQ(strip.GetFrameCount(), 3u);
    EXPECT_FALSE(strip.IsVertical());
    CRect frame;
    ASSERT_TRUE(strip.GetFrameRect(1, frame));
    // Frame 1 starts at 1 x 6 and the right edge is exclusive, so it covers columns 6 to 11. Index
    // 3 is one past the last frame and is refused.
    EXPECT_EQ(frame, CRect(6, 0, 12, 12));
    EXPECT_FALSE(strip.GetFrameRect(3, frame));

    CBitmapStrip vertical(IDB_TEST_VERTICAL, 6, 12);
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_EQ(vertical.GetFrameCount(), 3u);
    ASSERT_TRUE(vertical.GetFrameRect(2, frame));
    // In a vertical strip the offset goes down instead: 2 x 12 = 24.
    EXPECT_EQ(frame, CRect(0, 24, 6, 36));

    // A frame size of zero means the whole bitmap is one frame, here 80 wide.
    CBitmapStrip whole(IDB_TEST_REST, 0, 0);
    EXPECT_EQ(whole.GetFrameCount(), 1u);
    EXPECT_EQ(whole.GetFrameWidth(), 80u);

    Canvas canvas(20, 20);
    CDC* dc = CDC::FromHandle(canvas.dc);
    ASSERT_TRUE(strip.DrawFrame(dc, 2));
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 255));
    // The frame is 6 wide and drawn at the origin, so column 6 must keep the white of the canvas.
    EXPECT_EQ(canvas.At(6, 0), RGB(255, 255, 255));
    EXPECT_FALSE(strip.DrawFrame(nullptr, 0));
    EXPECT_FALSE(strip.Blit(nullptr, 0, 0, 1, 1, 0, 0));

    CBitmapStrip missing(IDB_TEST_MISSING, 6, 12);
    EXPECT_EQ(missing.GetFrameCount(), 0u);
    EXPECT_FALSE(missing.DrawFrame(dc, 0));
    // A bitmap that cannot be loaded has no frames even in whole-bitmap mode, where a loaded one
    // would have one.
    CBitmapStrip missingWhole(IDB_TEST_MISSING, 0, 0);
    EXPECT_EQ(missingWhole.GetFrameCount(), 0u);
}

struct SliderFixture : ::testing::Test
{
    CHost host;
    CSkinSlider slider;
    // Creates the slider larger than its bitmaps, then gives it the thumb, the channel and the
    // offset. The offset is a plain field and is set before the pump, so the first paints in it
    // already use it.
    void Make(UINT thumbId, UINT frameWidth, int offset)
    {
        ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_NOTICKS, CRect(20, 40, 120, 70), &host, 130));
        slider.SetRange(0, 100);
        slider.SetThumbBitmap(thumbId, frameWidth, 12);
        slider.SetChannelBitmaps(IDB_TEST_REST, IDB_TEST_FILLED);
        slider.m_nThumbOffset = offset;
        Pump();
    }
    // The thumb is a window of its own, so its place is taken in screen coordinates and converted
    // to those of the slider.
    CRect ThumbInSlider()
    {
        CRect rect;
        slider.GetThumb().GetWindowRect(&rect);
        slider.ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(SliderFixture, ThumbFollowsTheNativeThumb)
{
    Make(IDB_TEST_THUMB3, 6, 3);
    CRect client;
    slider.GetClientRect(&client);
    // Created 100 wide, the slider has shrunk to the 80 of the channel bitmap.
    EXPECT_EQ(client.Width(), 80);
    EXPECT_EQ(client.Height(), 18);
    // Both ends and one place between, as the ends leave one side of the channel short or hidden.
    for (int pos : {0, 37, 100})
    {
        slider.SetPos(pos);
        slider.UpdateWindow();
        Pump();
        CRect native;
        slider.GetThumbRect(&native);
        CRect thumb = ThumbInSlider();
        SCOPED_TRACE(pos);
        EXPECT_EQ(thumb.left, native.left + (6 - native.Width()) / 2);
        EXPECT_EQ(thumb.top, 3);
        EXPECT_EQ(thumb.Width(), 6);
        EXPECT_EQ(thumb.Height(), 12);
        // The channel: filled before the thumb, rest after it.
        CClientDC dc(&slider);
        // At the left end there may be no channel before the thumb to read; the check on the right
        // guards the last column, 79, in the same way.
        if (thumb.left > 1)
        {
            EXPECT_EQ(dc.GetPixel(thumb.left - 1, 1), RGB(0, 255, 0));
        }
        if (thumb.right < 79)
        {
            EXPECT_EQ(dc.GetPixel(thumb.right + 1, 1), RGB(0, 0, 255));
        }
    }
    slider.m_nThumbOffset = 0;
    // Changing the offset field moves nothing by itself; the thumb is placed anew when the slider
    // paints.
    slider.Invalidate();
    slider.UpdateWindow();
    EXPECT_EQ(ThumbInSlider().top, 0);
}

TEST_F(SliderFixture, ThumbFramesByMouseState)
{
    // Hovering uses frame 1 and pressing frame 2 where the strip has them, otherwise frame 0. With
    // two frames a press therefore falls back to 0, and releasing returns to the hover frame
    // because the mouse is still over the thumb.
    const struct
    {
        UINT id;
        UINT frameWidth;
        int hover, down, up;
    } kStrips[] = {{IDB_TEST_THUMB3, 6, 1, 2, 1}, {IDB_TEST_THUMB2, 6, 1, 0, 1}, {IDB_TEST_THUMB1, 6, 0, 0, 0}};
    for (const auto& row : kStrips)
    {
        SCOPED_TRACE(row.id);
        CSliderThumb thumb;
        // The thumb is placed straight on the host with id 0 and no slider, so its notifications
        // arrive in the host's list.
        ASSERT_TRUE(thumb.Create(WS_CHILD | WS_VISIBLE, &host, 0));
        thumb.SetBitmap(row.id, row.frameWidth, 12);
        EXPECT_EQ(thumb.GetFrame(), 0);
        thumb.SendMessage(WM_MOUSEHOVER, 0, 0);
        EXPECT_EQ(thumb.GetFrame(), row.hover);
        thumb.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
        EXPECT_EQ(thumb.GetFrame(), row.down);
        thumb.SendMessage(WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(thumb.GetFrame(), row.up);
        thumb.SendMessage(WM_MOUSELEAVE);
        EXPECT_EQ(thumb.GetFrame(), 0);
        thumb.DestroyWindow();
    }
    // The thumb's button-up tells its parent with its control id.
    EXPECT_EQ(host.Count(0, 0), 3);
}

TEST_F(SliderFixture, WheelChangesNothingAndTheTooltipShowsThePosition)
{
    Make(IDB_TEST_THUMB3, 6, 3);
    slider.SetRange(-10, 10);
    slider.SetPos(-5);
    slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(50, 50));
    // The negative delta travels as an unsigned word: -120 becomes 65416, which the receiver reads
    // as signed again.
    slider.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(50, 50));
    EXPECT_EQ(slider.GetPos(), -5);
    slider.UpdateTooltipText();
    // The thumb is a separate window above the slider, so both are registered as tools and must
    // show the same text.
    for (CWnd* tool : {static_cast<CWnd*>(&slider), static_cast<CWnd*>(&slider.GetThumb())})
    {
        wchar_t text[32] = {};
        TOOLINFOW ti = {};
        // The size without the structure's last field, which older common controls accept as well.
        ti.cbSize = TTTOOLINFOW_V2_SIZE;
        ti.hwnd = ::GetParent(tool->m_hWnd);
        ti.uFlags = TTF_IDISHWND;
        // With the id-is-window flag, a tool is found by its own handle together with its
        // parent's.
        ti.uId = reinterpret_cast<UINT_PTR>(tool->m_hWnd);
        ti.lpszText = text;
        slider.GetToolTip().SendMessage(TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&ti));
        EXPECT_EQ(std::wstring(text), L"-5");
    }
    // A second thumb bitmap changes nothing.
    HWND thumb = slider.GetThumb().m_hWnd;
    slider.SetThumbBitmap(IDB_TEST_THUMB1, 6, 12);
    EXPECT_EQ(slider.GetThumb().m_hWnd, thumb);
    // The first strip has three frames and the second has one, so a count of 3 shows that the
    // first is still in use.
    EXPECT_EQ(slider.GetThumb().GetStrip()->GetFrameCount(), 3u);
}

} // namespace
