// The special-character and syntax-colour dialogs and the pen font, driven
// through their edit windows while their modal loops run, as a user would.
#include "EditHostFixture.h"

#include "Pump.h"
#include "Resource.h"
#include "ScopedFileRestore.h"

#include <functional>
#include <vector>

using namespace editortest;
using testkit::ReadBytes;
using testkit::WriteBytes;

namespace {

// The red, green and blue fields of the system colour dialog.
const int kColourRed = 0x2C2;
// These ids belong to the system dialog's own controls. Their presence is also how a step tells
// that the colour dialog is on top and not the dialog that opened it.
const int kColourGreen = 0x2C3;
const int kColourBlue = 0x2C4;

// Steps run one per timer tick inside whatever modal loop is running; each
// acts on the top dialog of the thread and returns whether it could.
class DialogScript
{
public:
    using Step = std::function<bool(HWND dialog)>;

    // The timer has no window, so whichever message loop the thread is running dispatches it, a
    // modal dialog's own loop included. A script has to exist before the command that opens the
    // dialog is sent, because that call returns only when the dialog is closed.
    explicit DialogScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        // A timer procedure gets no pointer of ours, so the script is reached through this static.
        // Only one script can be alive at a time.
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 30, Tick);
    }
    ~DialogScript()
    {
        // A timer message already in the queue can still arrive after this; Tick then finds
        // s_current null and returns.
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    // Counts the steps that reported success. A step that returned false is taken back, so
    // comparing this with the length of the list shows that the whole script ran.
    size_t Done() const { return m_next; }

private:
    // Finds the dialog a user could act on now. #32770 is the window class of dialog boxes, and a
    // dialog that has opened a modal one is disabled meanwhile, so only the innermost passes.
    // FALSE ends the enumeration at the first match.
    static BOOL CALLBACK TopDialog(HWND hWnd, LPARAM lParam)
    {
        WCHAR name[16] = {};
        GetClassNameW(hWnd, name, 16);
        if (::IsWindowVisible(hWnd) && wcscmp(name, L"#32770") == 0 && ::IsWindowEnabled(hWnd))
        {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DialogScript* self = s_current;
        // While a step is still on the stack, ticks do nothing. A step that opens another dialog
        // must therefore post the button press and return; the next step then runs from the new
        // dialog's loop.
        if (!self || self->m_busy || self->m_next >= self->m_steps.size())
            return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), TopDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        // A step may start a nested modal loop (a button that opens a
        // dialog): the next step runs in it.
        self->m_busy = true;
        // The index moves on before the call and is taken back on false, so a step whose dialog is
        // not up yet is tried again at the next tick, 30 ms later.
        const size_t step = self->m_next++;
        if (!self->m_steps[step](dialog))
            --self->m_next;
        self->m_busy = false;
    }

    static DialogScript* s_current;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_busy = false;
    UINT_PTR m_timer = 0;
};

DialogScript* DialogScript::s_current = nullptr;

// Posted, so the calling step returns before the button acts. Needed for buttons that open a
// dialog or end the current one.
void Press(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Pressed and waited for, for buttons that open nothing.
void Click(HWND dialog, int id)
{
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Selects the one character at pos and asks for the format of the selection. The selection is left
// there, so a caller that needs the caret elsewhere must set it again.
COLORREF ColourAt(HWND text, long pos)
{
    CHARRANGE range = {pos, pos + 1};
    ::SendMessageW(text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof(cf);
    ::SendMessageW(text, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf.crTextColor;
}

TEST_F(EditHost, SymbolsGoInAtTheCaretAsOftenAsOkIsPressed)
{
    WriteBytes(m_dir / L"page.txt", "ab");
    ASSERT_NE(nullptr, Open(0));
    Command(HC_SET_ENCODING, 936);
    ASSERT_EQ(1, OpenFile(m_dir / L"page.txt"));
    Select(1, 1);
    bool okWasOff = false;
    // Built before the command below is sent, since the dialog it drives lives entirely inside
    // that call.
    DialogScript script({
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_MARKUP_SYMBOL_VIEW))
                return false;
            // Read before anything is selected in the symbol view, when there is nothing to
            // insert.
            okWasOff = !::IsWindowEnabled(::GetDlgItem(dialog, IDOK));
            // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice
            // would cause is sent by hand after it.
            HWND groups = ::GetDlgItem(dialog, IDC_MARKUP_SYMBOL_GROUPS);
            ::SendMessageW(groups, CB_SETCURSEL, 1, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_MARKUP_SYMBOL_GROUPS, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(groups));
            // The first three symbols of the group, positions 0 to 2, so that one OK inserts
            // several characters.
            CHARRANGE three = {0, 3};
            ::SendDlgItemMessageW(dialog, IDC_MARKUP_SYMBOL_VIEW, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&three));
            return true;
        },
        [&](HWND dialog) {
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
            // Sent, not posted: each insertion is finished when Click returns, so the check that
            // the dialog is still open comes after both.
            Click(dialog, IDOK);
            Click(dialog, IDOK);
            EXPECT_TRUE(::IsWindowVisible(dialog)); // still open after inserting
            Press(dialog, IDCANCEL);
            return true;
        },
    });
    m_edit->SendMessage(WM_COMMAND, ID_INSERT_SYMBOL, 0);
    EXPECT_EQ(2u, script.Done());
    EXPECT_TRUE(okWasOff);
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the escape \x57C3.
    EXPECT_EQ(L"a\x554A\x963F\x57C3\x554A\x963F\x57C3"
              L"b",
              Text()); // B0A1 B0A2 B0A3, twice
    ::SetFocus(TextWnd());
    // Each OK is an undo step of its own: one undo takes away the second three symbols and leaves
    // the first three. The source needs the focus for the command to act.
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(L"a\x554A\x963F\x57C3"
              L"b",
              Text());
}

TEST_F(EditHost, SymbolsAreOfferedOnlyForCodePage936)
{
    WriteBytes(m_dir / L"page.txt", "ab");
    ASSERT_NE(nullptr, Open(0));
    Command(HC_SET_ENCODING, 950);
    ASSERT_EQ(1, OpenFile(m_dir / L"page.txt"));
    bool shown = false;
    // If the dialog did come up, this closes it, so the test fails at the check below instead of
    // waiting in a modal loop.
    DialogScript script({[&](HWND dialog) {
        shown = true;
        Press(dialog, IDCANCEL);
        return true;
    }});
    m_edit->SendMessage(WM_COMMAND, ID_INSERT_SYMBOL, 0);
    // That no dialog shows: a fixed time in which one would have.
    testkit::Pump(100);
    EXPECT_FALSE(shown);
    EXPECT_EQ(L"ab", Text());
}

TEST_F(EditHost, SyntaxColoursAreChosenAppliedAndKept)
{
    const std::wstring setup = s_program + L"setup.xml";
    // The settings file is shared by the whole suite, so colours written here would otherwise
    // reach the tests that follow.
    const testkit::ScopedFileRestore keep(setup);
    WriteBytes(m_dir / L"pic.txt", "PICBOOK plain");
    ASSERT_NE(nullptr, Open(2));
    ASSERT_EQ(1, OpenFile(m_dir / L"pic.txt"));
    ::SendMessageW(TextWnd(), EM_SETMODIFY, TRUE, 0);

    // Plain text to RGB(10, 20, 30) in the system colour dialog; a second
    // colour dialog is cancelled and changes nothing.
    DialogScript script({
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_MARKUP_COLOR_PLAIN))
                return false;
            Press(dialog, IDC_MARKUP_COLOR_PLAIN);
            return true;
        },
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, kColourRed))
                return false;
            ::SetDlgItemInt(dialog, kColourRed, 10, FALSE);
            ::SetDlgItemInt(dialog, kColourGreen, 20, FALSE);
            ::SetDlgItemInt(dialog, kColourBlue, 30, FALSE);
            Press(dialog, IDOK);
            return true;
        },
        [&](HWND dialog) {
            // Fails until the colour dialog has closed and the syntax dialog is enabled again,
            // which makes the step wait for it.
            if (!::GetDlgItem(dialog, IDC_MARKUP_COLOR_PLAIN))
                return false;
            Press(dialog, IDC_MARKUP_COLOR_BRACKET);
            return true;
        },
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, kColourRed))
                return false;
            ::SetDlgItemInt(dialog, kColourRed, 1, FALSE);
            Press(dialog, IDCANCEL);
            return true;
        },
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_MARKUP_COLOR_PLAIN))
                return false;
            Press(dialog, IDOK);
            return true;
        },
    });
    m_edit->SendMessage(WM_COMMAND, ID_SYNTAX_COLORS, 0);
    EXPECT_EQ(5u, script.Done());
    // In "PICBOOK plain" position 9 is the l of plain, well inside the word that gets the plain
    // colour.
    EXPECT_EQ(RGB(10, 20, 30), ColourAt(TextWnd(), 9));
    // The flag was set by hand before the dialog ran; recolouring the text must not clear it.
    EXPECT_TRUE(Modified());
    const std::string saved = ReadBytes(setup);
    // Colours are stored as decimal COLORREF values: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_NE(std::string::npos, saved.find("<color6>" + std::to_string(RGB(10, 20, 30)) + "</color6>"));
    EXPECT_NE(std::string::npos, saved.find("<color1>16776960</color1>"));
    Close();

    // A new window reads them back.
    ASSERT_NE(nullptr, Open(3));
    // This window is of kind 3 while the colours were chosen in one of kind 2, so both kinds read
    // the same stored values.
    ASSERT_EQ(1, OpenFile(m_dir / L"pic.txt"));
    EXPECT_EQ(RGB(10, 20, 30), ColourAt(TextWnd(), 9));
}

TEST_F(EditHost, CancellingTheSyntaxColoursChangesNothing)
{
    const std::wstring setup = s_program + L"setup.xml";
    const testkit::ScopedFileRestore keep(setup);
    WriteBytes(m_dir / L"pic.txt", "PICBOOK plain");
    ASSERT_NE(nullptr, Open(2));
    ASSERT_EQ(1, OpenFile(m_dir / L"pic.txt"));
    // The colour dialog is accepted but the syntax dialog around it is cancelled, so the chosen
    // colour must reach neither the text nor the settings file.
    DialogScript script({
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_MARKUP_COLOR_PLAIN))
                return false;
            Press(dialog, IDC_MARKUP_COLOR_PLAIN);
            return true;
        },
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, kColourRed))
                return false;
            ::SetDlgItemInt(dialog, kColourRed, 99, FALSE);
            Press(dialog, IDOK);
            return true;
        },
        [&](HWND dialog) {
            if (!::GetDlgItem(dialog, IDC_MARKUP_COLOR_PLAIN))
                return false;
            Press(dialog, IDCANCEL);
            return true;
        },
    });
    m_edit->SendMessage(WM_COMMAND, ID_SYNTAX_COLORS, 0);
    EXPECT_EQ(3u, script.Done());
    EXPECT_EQ(RGB(0, 0, 0), ColourAt(TextWnd(), 9));
    EXPECT_EQ(keep.Original(), ReadBytes(setup));
}

TEST_F(EditHost, ThePenFontOfTheSettingsIsAppliedToPlainSources)
{
    const std::wstring setup = s_program + L"setup.xml";
    const testkit::ScopedFileRestore keep(setup);
    WriteBytes(m_dir / L"page.txt", "NOVBOOK text");
    ASSERT_NE(nullptr, Open(1));
    ASSERT_EQ(1, OpenFile(m_dir / L"page.txt"));
    // Written after the window is open and the file loaded, so the new font can only come in
    // through HC_FONT_CHANGED.
    WriteBytes(setup, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<language>auto</language>\r\n"
                      "<pen>\r\n<FontFace>Courier New</FontFace>\r\n<FontSize>21</FontSize>\r\n"
                      "<FontColor>255</FontColor>\r\n</pen>\r\n</setup>\r\n");
    Command(HC_FONT_CHANGED, 0);
    CHARFORMAT2W cf = {};
    cf.cbSize = sizeof(cf);
    Select(2, 3);
    ::SendMessageW(TextWnd(), EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    EXPECT_STREQ(L"Courier New", cf.szFaceName);
    // The division comes first: 21 / 2 is 10, and 10 * 30 gives 300 twips, or 15 points.
    // Multiplying 21 by 15 would give 315.
    EXPECT_EQ(21 / 2 * 30, cf.yHeight); // half the pixel size, rounded down, times 30 twips
    // A COLORREF keeps red in its lowest byte, so the stored 255 is pure red.
    EXPECT_EQ(RGB(255, 0, 0), cf.crTextColor);
}

} // namespace
