// The remark dialogs run modally from the language modules beside the test
// program, driven by the messages a user's keys and clicks make.
#include "RemarkIconDlg.h"
#include "RemarkLineDlg.h"
#include "RemarkList.h"
#include "RemarkListDlg.h"
#include "RemarkNote.h"
#include "RemarkNoteDlg.h"
#include "RemarkReplyDlg.h"
#include "RemarkShapeDlg.h"
#include "RemarkStyle.h"
#include "RemarkTextDlg.h"
#include "Resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "TestKit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// String literals and wide character arrays reach this through CString's implicit conversion, so
// the tests can compare any wide text with narrow literals, which gtest prints readably.
std::string Utf8(const CString& text)
{
    return testkit::Utf8(text.GetString());
}

std::string U8(const CString& text)
{
    return Utf8(text);
}

// Gives an empty string when the window handle is null, because the buffer starts zeroed and
// GetWindowTextW then writes nothing into it. A text longer than 1023 characters comes back cut.
std::string TextOf(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return Utf8(text);
}

std::string ItemText(HWND dialog, int id)
{
    // A wrong id does not stop a test here: GetDlgItem gives null and the text reads as empty, so
    // an expectation of "" cannot tell a missing control from an empty one.
    return TextOf(GetDlgItem(dialog, id));
}

// Keys typed into a control: queued, so they pass the dialog's loop.
void Type(HWND control, const wchar_t* keys)
{
    // Sending WM_CHAR would hand it straight to the control's window procedure and bypass the
    // dialog's own key handling. Being queued, the keys are still waiting when this returns;
    // whatever must happen after them has to be posted too.
    for (; *keys; ++keys)
        PostMessageW(control, WM_CHAR, *keys, 1);
}

void PostKey(HWND control, UINT key)
{
    // The low bit of lParam is a repeat count of 1. On the release the two top bits are also set,
    // as Windows does for a key that was down and is now going up.
    PostMessageW(control, WM_KEYDOWN, key, 1);
    PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}

// A button pressed with the mouse: the button checks itself and tells the
// dialog.
void Click(HWND dialog, int id)
{
    // BM_CLICK is sent, so the button's new state and the dialog's reaction are both complete when
    // this returns. A test may read the controls on its next line.
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Command(HWND dialog, int id)
{
    // Goes to the dialog without touching the button, so no check mark changes. It is sent rather
    // than posted, and the dialog's handler has therefore finished on return, which lets a loop
    // try several values and look at the result of each.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Reads the expected text from the string resources, so a test compares with what the dialog
// should load and not with a copied wording. Call it while the language module is alive.
CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

// The module is a member, so it is in place before SetUp and stays until the test body and its
// dialogs are done. A failed assertion in SetUp makes gtest skip the body, so no dialog is opened
// without its resources.
struct RemarkDialogs : ::testing::Test
{
    testkit::LanguageModule module{L"en_US"};
    void SetUp() override { ASSERT_NE(module.Module(), nullptr); }
};

// ---------------------------------------------------------------- note

TEST_F(RemarkDialogs, NoteEditKeepsRepliesAndEnterStartsALine)
{
    // U+0001 parts the note proper from its replies. The edit box is to show just the part before
    // it, and OK must put the rest back behind the edited text.
    CRemarkNoteDlg dialog(L"old text\x0001reply", L"ann", 1700000000);
    std::string shown;
    // The callback has to be registered before DoModal, which does not return until the dialog
    // ends. It copies what it sees into locals because the controls are gone by the time the
    // expectations run.
    testkit::OnDialog edit([&shown](HWND d) {
        HWND box = GetDlgItem(d, IDC_PUB_REMARK_NOTE_EDIT);
        shown = TextOf(box);
        EXPECT_EQ(GetFocus(), box);
        // The selection is sent and so takes effect before the queued keys arrive; the first typed
        // character then replaces all of "old text".
        SendMessageW(box, EM_SETSEL, 0, -1);
        Type(box, L"new");
        PostKey(box, VK_RETURN);
        Type(box, L"line");
        // Posted so that it queues up behind the typed keys. A sent IDOK would close the dialog
        // before it had taken any of them.
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Without this count a dialog that never reached the callback could pass the expectations that
    // hold by default.
    EXPECT_EQ(edit.Seen(), 1);
    EXPECT_EQ(shown, "old text");
    EXPECT_EQ(Utf8(dialog.m_strNote), "new\r\nline\x01reply");
}

TEST_F(RemarkDialogs, NoteCancelLeavesTheNote)
{
    // The typed "xyz" does land in the edit box before the cancel is handled, so an unchanged
    // m_strNote shows that the box is copied back on OK and not while typing.
    CRemarkNoteDlg dialog(L"keep", L"ann", 0);
    testkit::OnDialog cancel([](HWND d) {
        Type(GetDlgItem(d, IDC_PUB_REMARK_NOTE_EDIT), L"xyz");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Utf8(dialog.m_strNote), "keep");
}

// ---------------------------------------------------------------- line

struct LineOpening
{
    int nStyleItems;
    int nSelected;
    std::string width, transparency;
    int nPosition, nItemHeight;
};

// Opens the dialog, reads its controls and cancels it, returning plain values that outlive the
// window. The expectation inside does not stop the function, since gtest's fatal assertions cannot
// be used where a value is returned.
LineOpening OpenLine(int subtype, BOOL arrow)
{
    LineOpening seen = {};
    CRemarkLineDlg dialog(subtype, arrow);
    testkit::OnDialog look([&seen](HWND d) {
        HWND combo = GetDlgItem(d, IDC_PUB_REMARK_LINE_STYLE);
        seen.nStyleItems = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        seen.nSelected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
        // Index 0 asks for the height of an item in the dropped list; -1 would ask for the height
        // of the closed selection field instead.
        seen.nItemHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
        seen.width = ItemText(d, IDC_PUB_REMARK_WIDTH);
        seen.transparency = ItemText(d, IDC_PUB_REMARK_TRANSPARENCY_TEXT);
        seen.nPosition = static_cast<int>(SendDlgItemMessageW(d, IDC_PUB_REMARK_TRANSPARENCY, TBM_GETPOS, 0, 0));
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return seen;
}

TEST_F(RemarkDialogs, LineOpensOnTheStyleWidthAndTransparencyOfItsSubtype)
{
    // The subtype packs three values: style in the low byte, width less one in the next,
    // transparency above them. 1966596 is 30 * 65536 + 2 * 256 + 4, so style 4, width 3 and 30%
    // are expected.
    const LineOpening line = OpenLine(1966596, FALSE);
    EXPECT_EQ(line.nStyleItems, 7);
    EXPECT_EQ(line.nSelected, 4);
    EXPECT_EQ(line.width, "3");
    EXPECT_EQ(line.nPosition, 30);
    EXPECT_EQ(line.transparency, "Transparency 30%");
    EXPECT_EQ(line.nItemHeight, 20);

    // The width byte is 0 here, which stands for width 1. The stored transparency of 200 is out of
    // range and must come out as 100. With the arrow flag set the style list has 5 items instead
    // of 7.
    const LineOpening arrow = OpenLine(2 + 200 * 65536, TRUE);
    EXPECT_EQ(arrow.nStyleItems, 5);
    EXPECT_EQ(arrow.nSelected, 2);
    EXPECT_EQ(arrow.width, "1");
    EXPECT_EQ(arrow.nPosition, 100); // at most 100
}

TEST_F(RemarkDialogs, LineOkPacksTheChosenStyle)
{
    CRemarkLineDlg dialog(1966596, FALSE);
    std::string followed;
    testkit::OnDialog choose([&followed](HWND d) {
        HWND combo = GetDlgItem(d, IDC_PUB_REMARK_LINE_STYLE);
        // CB_SETCURSEL raises no CBN_SELCHANGE, so the 6 gets into the subtype only if the dialog
        // reads the combo box itself when OK is pressed.
        SendMessageW(combo, CB_SETCURSEL, 6, 0);
        SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, L"12");
        // The End key takes the slider to 100; its text follows.
        SendDlgItemMessageW(d, IDC_PUB_REMARK_TRANSPARENCY, WM_KEYDOWN, VK_END, 1);
        followed = ItemText(d, IDC_PUB_REMARK_TRANSPARENCY_TEXT);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(followed, "Transparency 100%");
    // Style 6, width 12 stored as 11, transparency 100. Storing the width unreduced would give 12
    // * 256 and fail here.
    EXPECT_EQ(dialog.m_nSubtype, 6 + 11 * 256 + 100 * 65536);
}

// A width beyond 128 would spill into the transparency byte: it is refused
// like one of 0, and the dialog stays open until a width fits.
TEST_F(RemarkDialogs, LineRefusesWidthsOutsideOneTo128)
{
    // Must be alive while the dialog runs: it collects the message boxes the refusals raise, which
    // would otherwise wait for a user inside the sent IDOK.
    testkit::BoxCapture boxes;
    CRemarkLineDlg dialog(1966596, FALSE);
    std::vector<std::string> stillOpen;
    testkit::OnDialog widths([&](HWND d) {
        // Each value is tried with a sent command, so the visibility check right after it sees the
        // outcome. An accepted width would hide the dialog, and that value would then be absent
        // from stillOpen.
        for (const wchar_t* width : {L"0", L"-3", L"129", L"256"})
        {
            SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, width);
            Command(d, IDOK);
            if (IsWindowVisible(d))
                stillOpen.push_back(Utf8(width));
        }
        SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, L"128");
        Command(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(stillOpen, (std::vector<std::string>{"0", "-3", "129", "256"}));
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    // Too small a width, 0 or -3, gives the general width message. Too large a one gives a text
    // that names the limit, so for 129 the test looks for "128" in it.
    EXPECT_EQ(Utf8(boxes.Boxes()[0].text.c_str()), Utf8(Loaded(IDS_PUB_REMARK_WIDTH_ERROR)));
    EXPECT_EQ(Utf8(boxes.Boxes()[1].text.c_str()), Utf8(Loaded(IDS_PUB_REMARK_WIDTH_ERROR)));
    EXPECT_NE(boxes.Boxes()[2].text.find(L"128"), std::wstring::npos);
    // The largest width, 128, is stored as 127. Style 4 and transparency 30 must be the ones the
    // dialog opened with, since only the width was changed.
    EXPECT_EQ(dialog.m_nSubtype, 4 + 127 * 256 + 30 * 65536);
    EXPECT_EQ(RemarkStyle::UnpackLine(dialog.m_nSubtype).nTransparency, 30);
}

// ---------------------------------------------------------------- shape

TEST_F(RemarkDialogs, ShapeRadiosWidthAndTransparency)
{
    // 131075 is 2 * 65536 + 3. The low byte holds the two flags, the next the transparency, here
    // 0, and the bits above them the width as it stands, not less one as in a line's subtype.
    CRemarkShapeDlg dialog(131075); // hollow, beneath the text, width 2
    struct
    {
        // Each flag starts as the opposite of what is expected later, so a callback that never
        // ran, or stopped early, fails the test.
        bool hollow = false, beneath = false, enabledAtFirst = true, enabledFilledBeneath = true,
             enabledFilledAbove = false;
        std::string width;
    } seen;
    testkit::OnDialog change([&seen](HWND d) {
        HWND slider = GetDlgItem(d, IDC_PUB_REMARK_TRANSPARENCY);
        seen.hollow = IsDlgButtonChecked(d, IDC_PUB_REMARK_HOLLOW) == BST_CHECKED;
        seen.beneath = IsDlgButtonChecked(d, IDC_PUB_REMARK_BENEATH) == BST_CHECKED;
        seen.width = ItemText(d, IDC_PUB_REMARK_WIDTH);
        seen.enabledAtFirst = IsWindowEnabled(slider);
        // The slider needs both conditions, filled and above the text. The test changes one radio
        // group at a time: filled but still beneath leaves it disabled, and the second click
        // enables it together with its text.
        Click(d, IDC_PUB_REMARK_FILLED);
        seen.enabledFilledBeneath = IsWindowEnabled(slider);
        Click(d, IDC_PUB_REMARK_ABOVE);
        seen.enabledFilledAbove =
            IsWindowEnabled(slider) && IsWindowEnabled(GetDlgItem(d, IDC_PUB_REMARK_TRANSPARENCY_TEXT));
        SendMessageW(slider, WM_KEYDOWN, VK_END, 1);
        SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, L"5");
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(seen.hollow);
    EXPECT_TRUE(seen.beneath);
    EXPECT_EQ(seen.width, "2");
    EXPECT_FALSE(seen.enabledAtFirst);
    EXPECT_FALSE(seen.enabledFilledBeneath);
    EXPECT_TRUE(seen.enabledFilledAbove);
    // Filled and above leave both flag bits clear; transparency 100 goes into the second byte and
    // width 5 above it, giving 25600 + 327680 = 353280.
    EXPECT_EQ(dialog.m_nSubtype, 100 * 256 + 5 * 65536);
}

TEST_F(RemarkDialogs, ShapeRefusesWidthsOutsideOneTo128)
{
    testkit::BoxCapture boxes;
    // 1 + 3 * 65536 sets one flag, no transparency and width 3. After two refusals and then 128
    // the result must differ in the width alone.
    CRemarkShapeDlg dialog(1 + 3 * 65536);
    std::vector<std::string> stillOpen;
    testkit::OnDialog widths([&](HWND d) {
        for (const wchar_t* width : {L"0", L"129"})
        {
            SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, width);
            Command(d, IDOK);
            if (IsWindowVisible(d))
                stillOpen.push_back(Utf8(width));
        }
        SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, L"128");
        // This last command is accepted and ends the dialog, so DoModal returns IDOK with no
        // further message posted.
        Command(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(stillOpen, (std::vector<std::string>{"0", "129"}));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(dialog.m_nSubtype, 1 + 128 * 65536);
}

// ---------------------------------------------------------------- reply

TEST_F(RemarkDialogs, TwoRepliesInOneOpeningBothStay)
{
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the "ea" of "earlier" would become part of the character code.
    CRemarkReplyDlg dialog(L"first\x0001"
                           L"earlier",
                           L"ann", 1700000000);
    std::vector<std::string> shown;
    std::string replyBoxAfter;
    testkit::OnDialog reply([&](HWND d) {
        HWND box = GetDlgItem(d, IDC_PUB_REMARK_REPLY_EDIT);
        EXPECT_EQ(GetFocus(), box);
        shown.push_back(ItemText(d, IDC_PUB_REMARK_NOTE_SHOWN));
        SetWindowTextW(box, L"one");
        // The click is handled before the next line runs, so the box is read after the reply has
        // been taken. It must be empty then, ready for the second reply.
        Click(d, IDC_PUB_REMARK_REPLY);
        replyBoxAfter = TextOf(box);
        SetWindowTextW(box, L"two");
        Click(d, IDC_PUB_REMARK_REPLY);
        shown.push_back(ItemText(d, IDC_PUB_REMARK_NOTE_SHOWN));
        // The dialog is left by cancelling even after replying. Replies stay in m_strNote as soon
        // as they are made, and m_bReplied, not the return value, tells the caller that the note
        // changed.
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_bReplied);
    EXPECT_EQ(replyBoxAfter, "");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "first\r\nearlier");

    // note U+0001 reply U+0001 【user】 time CR LF "one" U+0001 【user】 time CR LF "two"
    const CString& note = dialog.m_strNote;
    // Three separators are expected: the one that was there and one for each new reply. Their
    // positions then cut the note into its parts, and everything before the second must be the
    // original text untouched.
    std::vector<int> separators;
    for (int i = 0; i < note.GetLength(); ++i)
        if (note[i] == 0x0001)
            separators.push_back(i);
    ASSERT_EQ(separators.size(), 3u);
    EXPECT_EQ(Utf8(note.Left(separators[1])), "first\x01"
                                              "earlier");
    // Each added reply starts with the user's name between U+3010 and U+3011 and a space. The name
    // comes from the same function the program offers, so the test does not depend on who runs it.
    const CString head = CString(L"\x3010") + RemarkNote::LocalUserName() + L"\x3011 ";
    const CString one = note.Mid(separators[1] + 1, separators[2] - separators[1] - 1);
    const CString two = note.Mid(separators[2] + 1);
    for (const CString& added : {one, two})
    {
        EXPECT_EQ(Utf8(added.Left(head.GetLength())), Utf8(head));
        // The time depends on when the test runs, so only its length is checked: more than 10
        // characters must lie between the heading and the line break.
        EXPECT_GT(added.Find(L"\r\n"), head.GetLength() + 10);
    }
    EXPECT_EQ(Utf8(one.Mid(one.Find(L"\r\n"))), "\r\none");
    EXPECT_EQ(Utf8(two.Mid(two.Find(L"\r\n"))), "\r\ntwo");
    // The display shows every reply on lines of its own.
    EXPECT_EQ(shown[1], Utf8(RemarkNote::ForDisplay(note)));
}

TEST_F(RemarkDialogs, ReplyClosedWithoutReplyingChangesNothing)
{
    CRemarkReplyDlg dialog(L"note", L"ann", 0);
    testkit::OnDialog close([](HWND d) {
        // The text is put in the reply box but the reply button is never pressed. Closing must
        // drop it and leave both m_bReplied and the note as they were.
        SetDlgItemTextW(d, IDC_PUB_REMARK_REPLY_EDIT, L"not sent");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.m_bReplied);
    EXPECT_EQ(Utf8(dialog.m_strNote), "note");
}

// ---------------------------------------------------------------- text style

TEST_F(RemarkDialogs, TextStyleOpensOnItsSubtypeAndPacksTheChoice)
{
    // 1292 is 5 * 256 + 12. The low byte holds the size less 8, so 12 means 20, and the 5 above it
    // holds the flags of the two styles.
    CRemarkTextDlg dialog(1292, L""); // size 20, bold, underlined; no face
    struct
    {
        std::string size, face;
        std::vector<int> checks;
        bool vertical = false, symbol = false;
        int faces = 0;
    } seen;
    std::string chosen;
    testkit::OnDialog change([&](HWND d) {
        seen.size = ItemText(d, IDC_PUB_REMARK_SIZE);
        // The order of these ids fixes the order of the expected list {1, 0, 1, 0, 0, 0}: bold and
        // underline checked, the other four clear.
        for (int id : {IDC_PUB_REMARK_BOLD, IDC_PUB_REMARK_ITALIC, IDC_PUB_REMARK_UNDERLINE, IDC_PUB_REMARK_FRAME,
                       IDC_PUB_REMARK_SHADED, IDC_PUB_REMARK_FIT_HEIGHT})
            seen.checks.push_back(static_cast<int>(IsDlgButtonChecked(d, id)));
        HWND faces = GetDlgItem(d, IDC_PUB_REMARK_FACE);
        seen.faces = static_cast<int>(SendMessageW(faces, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < seen.faces; ++i)
        {
            wchar_t name[LF_FACESIZE + 1] = {};
            SendMessageW(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
            // A face name beginning with @ is the variant Windows lists for vertical writing.
            // Neither these nor the Symbol font should be offered.
            seen.vertical = seen.vertical || name[0] == L'@';
            seen.symbol = seen.symbol || lstrcmpiW(name, L"Symbol") == 0;
        }
        // CB_GETCURSEL gives -1 when nothing is selected. The face then stays empty and the
        // comparison with "Arial" fails, instead of a text being asked for at an invalid index.
        const int selected = static_cast<int>(SendMessageW(faces, CB_GETCURSEL, 0, 0));
        if (selected >= 0)
        {
            wchar_t name[LF_FACESIZE + 1] = {};
            SendMessageW(faces, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(name));
            seen.face = Utf8(name);
        }
        // Another face, another size, and the look changed by clicks.
        SendMessageW(faces, CB_SETCURSEL, seen.faces - 1, 0);
        wchar_t last[LF_FACESIZE + 1] = {};
        SendMessageW(faces, CB_GETLBTEXT, seen.faces - 1, reinterpret_cast<LPARAM>(last));
        chosen = Utf8(last);
        SetDlgItemTextW(d, IDC_PUB_REMARK_SIZE, L"255");
        // The clicks toggle: bold was on and goes off, frame and fit height go on. Underline is
        // not touched and has to survive from the subtype the dialog was opened with.
        Click(d, IDC_PUB_REMARK_BOLD);
        Click(d, IDC_PUB_REMARK_FRAME);
        Click(d, IDC_PUB_REMARK_FIT_HEIGHT);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen.size, "20");
    EXPECT_EQ(seen.checks, (std::vector<int>{1, 0, 1, 0, 0, 0}));
    EXPECT_GT(seen.faces, 2);
    EXPECT_FALSE(seen.vertical);
    EXPECT_FALSE(seen.symbol);
    // The item beginning with the remark's face, "Arial" when it has none.
    EXPECT_EQ(seen.face.substr(0, 5), "Arial");
    EXPECT_EQ(Utf8(dialog.m_strFace), chosen);
    // The largest size, 255, is stored as 247, which still fits the low byte under the flags.
    EXPECT_EQ(dialog.m_nSubtype, (TNF_UNDERLINE | TNF_FRAME | TNF_FIT_HEIGHT) * 256 + 255 - 8);
}

TEST_F(RemarkDialogs, TextStyleRefusesSizesOutside8To255)
{
    testkit::BoxCapture boxes;
    // Subtype 4 means size 12 and no flags. The face is one no installed font should match, so the
    // face list opens without a selection.
    CRemarkTextDlg dialog(4, L"Nothing Like This Face");
    std::vector<std::string> stillOpen;
    testkit::OnDialog sizes([&](HWND d) {
        for (const wchar_t* size : {L"7", L"256", L"0"})
        {
            SetDlgItemTextW(d, IDC_PUB_REMARK_SIZE, size);
            Command(d, IDOK);
            if (IsWindowVisible(d))
                stillOpen.push_back(Utf8(size));
        }
        // 8 is the smallest size and is stored as 0. With no flags set the whole subtype becomes
        // 0.
        SetDlgItemTextW(d, IDC_PUB_REMARK_SIZE, L"8");
        Command(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(stillOpen, (std::vector<std::string>{"7", "256", "0"}));
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(dialog.m_nSubtype, 0);
    // No face matched, none was chosen: the face stays.
    EXPECT_EQ(Utf8(dialog.m_strFace), "Nothing Like This Face");
}

// ---------------------------------------------------------------- icon

// A strip of nine 24 x 24 cells, cell n filled with colour n and a black
// (transparent) square in its middle.
COLORREF CellColour(int n)
{
    // For n from 0 to 8 the colours run from (20, 200, 60) to (220, 40, 140): within a byte, all
    // different and none of them black, so a painted cell can be told from its neighbours and from
    // the transparent colour.
    return RGB(20 + n * 25, 200 - n * 20, 60 + n * 10);
}

// Builds an uncompressed 24-bit bitmap file by hand, so the test needs no picture beside it. A row
// is 216 * 3 = 648 bytes, already a multiple of 4, so the padding the format asks for is not
// needed; a different strip width could require it.
CString WriteStrip(const testkit::TempFolder& dir)
{
    const int width = 24 * 9, height = 24, stride = width * 3;
    std::string bmp(54 + stride * height, '\0');
    // Bitmap headers store numbers with the lowest byte first, whatever the compiler's own layout.
    auto put32 = [&bmp](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<unsigned>(bmp.size()));
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte information header.
    // Both sizes and the buffer's length must agree with this.
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bmp[26] = 1;
    bmp[28] = 24;
    // A positive height means the rows are stored from the bottom up. The order does not matter
    // here because each cell looks the same upside down: rows 8 to 15 of 24 lie exactly in the
    // middle.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const int cell = x / 24, cx = x % 24;
            const bool key = cx >= 8 && cx < 16 && y >= 8 && y < 16;
            const COLORREF c = key ? RGB(0, 0, 0) : CellColour(cell);
            const size_t at = 54 + static_cast<size_t>(y) * stride + x * 3;
            // The format stores each pixel as blue, green, red, the reverse of the order in which
            // RGB takes them.
            bmp[at] = static_cast<char>(GetBValue(c));
            bmp[at + 1] = static_cast<char>(GetGValue(c));
            bmp[at + 2] = static_cast<char>(GetRValue(c));
        }
    const std::wstring path = dir.Path() + L"strip.bmp";
    EXPECT_TRUE(testkit::WriteBytes(path, bmp));
    return path.c_str();
}

TEST_F(RemarkDialogs, IconsArePaintedAndPickedByClickOrButton)
{
    // Declared before the dialog, so the folder with the strip is still there for as long as the
    // dialog may read it.
    testkit::TempFolder dir(L"remarkicons");
    const CString strip = WriteStrip(dir);
    CRemarkIconDlg dialog(4, strip);
    int checkedAtFirst = -1;
    std::vector<COLORREF> centres, keys;
    COLORREF background = 0;
    testkit::OnDialog pick([&](HWND d) {
        for (int n = 0; n < 9; ++n)
            if (IsDlgButtonChecked(d, IDC_PUB_REMARK_ICON_FIRST + n))
                checkedAtFirst = n;
        // Forces the pending paint now; otherwise the pixels would be read before the icons are
        // drawn.
        UpdateWindow(d);
        HDC dc = GetDC(d);
        for (int n = 0; n < 9; ++n)
        {
            const CPoint origin = CRemarkIconDlg::IconOrigin(n);
            // 3 pixels in is inside the coloured border of the cell, and 12 pixels in is inside
            // the black square that runs from 8 to 15. The first must show the cell's colour and
            // the second the dialog's background.
            centres.push_back(GetPixel(dc, origin.x + 3, origin.y + 3));
            keys.push_back(GetPixel(dc, origin.x + 12, origin.y + 12));
        }
        background = GetPixel(dc, 4, 4);
        ReleaseDC(d, dc);
        // A click on icon 7's bottom-right corner.
        const CPoint corner = CRemarkIconDlg::IconOrigin(7) + CPoint(24, 24);
        PostMessageW(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
        PostMessageW(d, WM_LBUTTONUP, 0, MAKELPARAM(corner.x, corner.y));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(checkedAtFirst, 4);
    EXPECT_EQ(dialog.m_nIcon, 7);
    for (int n = 0; n < 9; ++n)
    {
        EXPECT_EQ(centres[n], CellColour(n)) << n;
        EXPECT_EQ(keys[n], background) << n;
    }
}

TEST_F(RemarkDialogs, WithoutAStripTheButtonsStillChoose)
{
    // The file cannot be loaded, so there is nothing to paint or hit with the mouse. The radio
    // buttons alone must still set the icon, here the last one, 8.
    CRemarkIconDlg dialog(0, L"C:\\no such folder\\strip.bmp");
    testkit::OnDialog pick([](HWND d) {
        Click(d, IDC_PUB_REMARK_ICON_FIRST + 8);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nIcon, 8);
}

// ---------------------------------------------------------------- list

const wchar_t kHere[] = L"0123456789ABCDEF";
const wchar_t kElsewhere[] = L"FEDCBA9876543210";

struct ListRow
{
    std::vector<std::string> cells;
    int image;
    int record;
};

// Reads the list through its messages, as the screen would. Every cell is asked for, which is fine
// for a few rows but would swamp a count of messages on a large list.
std::vector<ListRow> RowsOf(HWND list)
{
    std::vector<ListRow> rows;
    const int count = ListView_GetItemCount(list);
    for (int row = 0; row < count; ++row)
    {
        ListRow out = {};
        for (int column = 0; column < CRemarkListDlg::kColumns; ++column)
        {
            wchar_t text[300] = {};
            ListView_GetItemText(list, row, column, text, 300);
            out.cells.push_back(testkit::Utf8(text));
        }
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = row;
        ListView_GetItem(list, &item);
        out.image = item.iImage;
        // The list keeps no rows of its own: the dialog says which record
        // each one stands for.
        const auto* dialog = dynamic_cast<CRemarkListDlg*>(CWnd::FromHandlePermanent(GetParent(list)));
        out.record = dialog ? dialog->RecordOfRow(row) : -1;
        rows.push_back(out);
    }
    return rows;
}

// The notes in record order with their replies, taken from the data and not from the rows, so it
// shows what a dialog did to the remarks themselves.
std::vector<std::string> Notes(const CRemarkList& remarks)
{
    std::vector<std::string> notes;
    for (int i = 0; i < remarks.GetCount(); ++i)
        notes.push_back(U8(remarks.GetRecord(i)->strNote));
    return notes;
}

void SelectRows(HWND list, std::initializer_list<int> rows)
{
    // Index -1 addresses every row, so the earlier selection is cleared first. With several rows
    // given, the focus ends on the last one and all stay selected; an empty list selects nothing.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    for (int row : rows)
        ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

struct RemarkLists : RemarkDialogs
{
    CRemarkList remarks{L""};
    // The base SetUp is called by hand because this one hides it. If its assertion fails, control
    // still comes back here, but gtest skips the test body.
    void SetUp() override
    {
        RemarkDialogs::SetUp();
        remarks.SetLocalCode(kHere);
    }
    void Add(int page, int type, const wchar_t* note, bool locked = false)
    {
        // The count before adding is the index of the new record, as records are appended. It also
        // shifts the left and right edges, so record 1 gets (10,20,110,60) and a test can tell the
        // remarks apart by position.
        const int n = remarks.GetCount();
        remarks.Add(page, type, note, 10 * n, 20, 10 * n + 100, 60);
        if (locked)
            remarks.GetRecord(n)->SetMacCode(kElsewhere);
    }
};

TEST_F(RemarkLists, AllPagesShowEveryRemarkInRecordOrder)
{
    Add(1, REMARK_TEXT, L"first note\x0001reply");
    Add(2, REMARK_RECT, L"box", true);
    Add(1, REMARK_ARROW, L"");
    // The time column must stay empty for such a value; rows[2].cells[5] checks this.
    remarks.GetRecord(2)->nTime = -5; // a time no calendar shows
    CRemarkListDlg dialog(remarks, CRemarkListDlg::kAllPages, 2);
    std::vector<ListRow> rows;
    std::string title;
    int rowHeight = 0;
    bool upEnabled = true, downEnabled = true;
    testkit::OnDialog look([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_PUB_REMARK_LIST);
        rows = RowsOf(list);
        title = TextOf(d);
        RECT r = {};
        ListView_GetItemRect(list, 0, &r, LVIR_BOUNDS);
        rowHeight = r.bottom - r.top;
        // Row 1 is in the middle of three, where on a single page both buttons would be enabled.
        // Here they must stay disabled, since rows of all pages together have no common drawing
        // order.
        SelectRows(list, {1});
        upEnabled = IsWindowEnabled(GetDlgItem(d, IDC_PUB_REMARK_UP));
        downEnabled = IsWindowEnabled(GetDlgItem(d, IDC_PUB_REMARK_DOWN));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_bChanged);
    EXPECT_EQ(title, "All remarks");
    EXPECT_EQ(rowHeight, CListCtrlEx::kRowHeight);
    EXPECT_FALSE(upEnabled);
    EXPECT_FALSE(downEnabled);
    const RemarkRecord& first = *remarks.GetRecord(0);
    const std::string time = U8(RemarkNote::FormatTime(first.nTime, RemarkNote::kTimeFormat));
    ASSERT_EQ(rows.size(), 3u);
    // Spread 1 of a book with a cover: the reader shows it as page 3.
    EXPECT_EQ(rows[0].cells,
              (std::vector<std::string>{"Text", "3", "first note", "(0,20,100,60)", U8(first.strAuthor), time}));
    EXPECT_EQ(rows[1].cells[1], "4");
    EXPECT_EQ(rows[1].cells[0], "Rectangle");
    EXPECT_EQ(rows[1].cells[3], "(10,20,110,60)");
    EXPECT_EQ(rows[2].cells[0], "Arrow");
    EXPECT_EQ(rows[2].cells[5], "");
    // Image 1 marks the locked remark and image 0 the changeable ones.
    EXPECT_EQ((std::vector<int>{rows[0].image, rows[1].image, rows[2].image}), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ((std::vector<int>{rows[0].record, rows[1].record, rows[2].record}), (std::vector<int>{0, 1, 2}));
}

// After a Delete every later row stands for another record: a second Delete
// must still remove the remark its row shows.
TEST_F(RemarkLists, DeleteTakesTheSelectedChangeableRemarksAndListsAgain)
{
    for (const wchar_t* note : {L"A", L"B", L"C", L"D"})
        Add(1, REMARK_LINE, note);
    Add(1, REMARK_LINE, L"E", true);
    CRemarkListDlg dialog(remarks, CRemarkListDlg::kAllPages, 1);
    std::vector<ListRow> afterFirst;
    testkit::OnDialog remove([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_PUB_REMARK_LIST);
        // Rows 1 and 4 are B and the locked E, so just B goes and the rows become A, C, D, E. Row
        // 2 is now D, which the second Delete must take, leaving A, C, E.
        SelectRows(list, {1, 4});
        Click(d, IDC_PUB_REMARK_DELETE);
        afterFirst = RowsOf(list);
        SelectRows(list, {2});
        Click(d, IDC_PUB_REMARK_DELETE);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bChanged);
    ASSERT_EQ(afterFirst.size(), 4u);
    // After listing again, the rows must point at records 0 to 3 without a gap.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(afterFirst[row].record, row);
    EXPECT_EQ(Notes(remarks), (std::vector<std::string>{"A", "C", "E"}));
}

TEST_F(RemarkLists, DeletingOnlyLockedRemarksChangesNothing)
{
    Add(1, REMARK_LINE, L"mine");
    Add(1, REMARK_LINE, L"theirs", true);
    CRemarkListDlg dialog(remarks, 1, 1);
    testkit::OnDialog remove([](HWND d) {
        SelectRows(GetDlgItem(d, IDC_PUB_REMARK_LIST), {1});
        Click(d, IDC_PUB_REMARK_DELETE);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // A Delete that finds nothing it may remove must not mark the list as changed.
    EXPECT_FALSE(dialog.m_bChanged);
    EXPECT_EQ(Notes(remarks), (std::vector<std::string>{"mine", "theirs"}));
}

TEST_F(RemarkLists, OnOnePageUpAndDownChangeTheDrawingOrder)
{
    // Page 2 holds records 0, 2 and 3, with X of page 1 between them. Moving P down exchanges it
    // with Q, the next remark of the same page, giving Q, X, P, R: X keeps its place.
    Add(2, REMARK_RECT, L"P");
    Add(1, REMARK_RECT, L"X");
    Add(2, REMARK_RECT, L"Q");
    Add(2, REMARK_RECT, L"R", true);
    CRemarkListDlg dialog(remarks, 2, 1);
    struct Buttons
    {
        bool up, down;
        bool operator==(const Buttons& o) const { return up == o.up && down == o.down; }
    };
    std::vector<Buttons> buttons;
    std::vector<std::string> pageRows;
    int selectedAfterMove = -1;
    std::string title;
    testkit::OnDialog move([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_PUB_REMARK_LIST);
        // Notes whether the two move buttons are enabled at this moment. The comparison with FALSE
        // turns the BOOL into a bool, which the braces require, as they do not allow a narrowing
        // conversion.
        auto state = [&] {
            buttons.push_back({IsWindowEnabled(GetDlgItem(d, IDC_PUB_REMARK_UP)) != FALSE,
                               IsWindowEnabled(GetDlgItem(d, IDC_PUB_REMARK_DOWN)) != FALSE});
        };
        title = TextOf(d);
        state(); // nothing selected
        SelectRows(list, {0});
        state(); // first row
        Click(d, IDC_PUB_REMARK_DOWN);
        // The selection must follow the moved remark to row 1, so that a user can press Down again
        // and go on moving the same one.
        selectedAfterMove = ListView_GetNextItem(list, -1, LVNI_SELECTED);
        state(); // the moved row, now in the middle
        for (const ListRow& row : RowsOf(list))
            pageRows.push_back(row.cells[2]);
        SelectRows(list, {2});
        state();                     // last row
        // Up is enabled for the last row even though R is locked, so it is the handler of the
        // click that must refuse the move. The order checked at the end shows that R stayed last.
        Click(d, IDC_PUB_REMARK_UP); // locked: stays
        SelectRows(list, {0, 1});
        state(); // two rows
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(title, "Remarks on this page");
    EXPECT_TRUE(dialog.m_bChanged);
    EXPECT_EQ(selectedAfterMove, 1);
    EXPECT_EQ(pageRows, (std::vector<std::string>{"Q", "P", "R"}));
    EXPECT_EQ(Notes(remarks), (std::vector<std::string>{"Q", "X", "P", "R"}));
    // In order: nothing selected, first row, middle row, last row, two rows. A move needs exactly
    // one selected row and a neighbour on that side.
    const std::vector<Buttons> expected = {{false, false}, {false, true}, {true, true}, {true, false}, {false, false}};
    EXPECT_TRUE(buttons == expected);
}

// ---------------------------------------------------------------- layout

// A dialog's texts in the dialog's font: a control's own text must fit
// inside it (a check box's or radio button's beside its box), and every
// control lies inside the dialog.
std::vector<std::string> LayoutProblems(HWND d)
{
    std::vector<std::string> problems;
    CRect client;
    GetClientRect(d, &client);
    HDC dc = GetDC(d);
    // The dialog's font must be selected before measuring; a fresh device context holds the system
    // font, whose widths are different.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(d, WM_GETFONT, 0, 0)));
    for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (!IsWindowVisible(child))
            continue;
        CRect rc;
        GetWindowRect(child, &rc);
        // Turns the screen rectangle into the dialog's client coordinates, both corners in one
        // call, so that it can be compared with the client area.
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&rc), 2);
        const std::string name = std::to_string(GetDlgCtrlID(child));
        if (!client.PtInRect(rc.TopLeft()) || rc.right > client.right || rc.bottom > client.bottom)
            problems.push_back("outside: " + name);
        wchar_t cls[32] = {};
        GetClassNameW(child, cls, 32);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // The room is the control's width less what it needs for itself: 18 pixels for a check
        // box, radio button or group box, 8 for the edges of a push button. A static text may use
        // the full width.
        int room = rc.Width();
        if (lstrcmpiW(cls, L"Button") == 0)
        {
            const LONG type = style & BS_TYPEMASK;
            if (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX ||
                type == BS_CHECKBOX || type == BS_GROUPBOX)
                room -= 18;
            else
                room -= 8;
        }
        else if (lstrcmpiW(cls, L"Static") != 0)
            continue;
        wchar_t text[256] = {};
        GetWindowTextW(child, text, 256);
        std::wstring shown;
        // A single & marks the access key and is not drawn as a character, so counting it would
        // make the text seem wider than it is.
        for (const wchar_t* p = text; *p; ++p)
            if (*p != L'&')
                shown += *p;
        if (shown.empty())
            continue;
        SIZE extent = {};
        GetTextExtentPoint32W(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
        if (extent.cx > room)
            problems.push_back("cut: " + testkit::Utf8(shown));
        // Every character has a glyph in the font (no boxes for Chinese).
        std::vector<WORD> glyphs(shown.size());
        // With this flag a character the font lacks is returned as 0xFFFF. One such character is
        // enough to report the text, so the loop then stops.
        GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
        for (WORD glyph : glyphs)
            if (glyph == 0xFFFF)
            {
                problems.push_back("no glyph: " + testkit::Utf8(shown));
                break;
            }
    }
    // The old font goes back before the context is released. The dialog owns its font, so it is
    // not deleted here.
    SelectObject(dc, old);
    ReleaseDC(d, dc);
    return problems;
}

// Pictures of the dialogs for a human to look at, written when the
// environment names a folder for them.
void KeepPicture(HWND d, const std::wstring& name)
{
    // Does nothing when the variable is not set, which keeps ordinary runs from writing files.
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"OVK_DIALOG_PICTURES", folder, MAX_PATH) == 0)
        return;
    // Repaints the children and the frame at once and then lets waiting messages run, because the
    // picture is copied from the window as it stands. The window's own context is used so that the
    // title bar is included.
    RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    testkit::Pump(100);
    CRect rc;
    GetWindowRect(d, &rc);
    testkit::Canvas canvas(rc.Width(), rc.Height());
    HDC window = GetWindowDC(d);
    BitBlt(canvas.Dc(), 0, 0, rc.Width(), rc.Height(), window, 0, 0, SRCCOPY);
    ReleaseDC(d, window);
    canvas.SavePng(std::wstring(folder) + L"\\" + name + L".png");
}

// Holds a function and not a dialog, because each dialog must be made anew for each language,
// after that language's module is in place.
struct Shown
{
    const wchar_t* name;
    std::function<CDialog*(CRemarkList&)> make;
};

TEST(RemarkDialogLayout, EveryTextFitsInEitherLanguage)
{
    const Shown kDialogs[] = {
        {L"note", [](CRemarkList&) { return new CRemarkNoteDlg(L"A note\x0001reply", L"Ann Writer", 1700000000); }},
        {L"reply",
         [](CRemarkList&) {
             return new CRemarkReplyDlg(L"A note\x0001\x3010"
                                        L"Bo\x3011 2023/11/15 6:13:20\r\nA reply",
                                        L"Ann", 1700000000);
         }},
        {L"icon", [](CRemarkList&) { return new CRemarkIconDlg(3, L""); }},
        {L"line", [](CRemarkList&) { return new CRemarkLineDlg(1966596, FALSE); }},
        {L"arrow", [](CRemarkList&) { return new CRemarkLineDlg(2, TRUE); }},
        {L"shape", [](CRemarkList&) { return new CRemarkShapeDlg(30 * 256 + 2 * 65536); }},
        {L"text", [](CRemarkList&) { return new CRemarkTextDlg(1292, L"Arial"); }},
        {L"list", [](CRemarkList& remarks) { return new CRemarkListDlg(remarks, CRemarkListDlg::kAllPages, 1); }},
    };
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
    {
        // Lives for one turn of the outer loop, so the first language is gone before the second is
        // loaded. The dialogs made below must not outlast it.
        testkit::LanguageModule module(code);
        ASSERT_NE(module.Module(), nullptr);
        CRemarkList remarks(L"");
        remarks.SetLocalCode(kHere);
        // One remark of each type, so that every type name is measured in its column. The
        // coordinates have four digits to make the position cell wide, and the type also serves as
        // the page number.
        for (int type = REMARK_TEXT; type <= REMARK_ELLIPSE; ++type)
            remarks.Add(type, type, L"\x6279\x6CE8 note with some words", 1000, 2000, 3000, 4000);
        remarks.GetRecord(1)->SetMacCode(kElsewhere);
        for (const Shown& shown : kDialogs)
        {
            SCOPED_TRACE(testkit::Utf8(std::wstring(code) + L" " + shown.name));
            std::unique_ptr<CDialog> dialog(shown.make(remarks));
            std::vector<std::string> problems;
            testkit::OnDialog check([&](HWND d) {
                problems = LayoutProblems(d);
                // Only the list dialog has this control; for the others GetDlgItem gives null and
                // the part about columns is skipped.
                if (HWND list = GetDlgItem(d, IDC_PUB_REMARK_LIST))
                {
                    // All columns show without scrolling.
                    int total = 0;
                    for (int column = 0; column < CRemarkListDlg::kColumns; ++column)
                        total += ListView_GetColumnWidth(list, column);
                    CRect inside;
                    GetClientRect(list, &inside);
                    if (total > inside.Width())
                        problems.push_back("columns wider than the list");
                    for (const ListRow& row : RowsOf(list))
                        for (int column : {0, 1, 3, 4, 5})
                        {
                            const std::wstring text = testkit::Wide(row.cells[column]);
                            const int width = static_cast<int>(
                                SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str())));
                            // 4 pixels are kept for the margins of a cell, and in the first column
                            // another 18 for the image in front of the text.
                            const int room = ListView_GetColumnWidth(list, column) - 4 - (column == 0 ? 18 : 0);
                            if (width > room)
                                problems.push_back("cut cell: " + row.cells[column]);
                        }
                }
                KeepPicture(d, std::wstring(code) + L"_" + shown.name);
                PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
            });
            dialog->DoModal();
            // The problems start out empty, so a dialog that never opened would pass without this
            // check.
            EXPECT_EQ(check.Seen(), 1);
            EXPECT_EQ(problems, std::vector<std::string>());
        }
    }
}

// The headings the note and reply dialogs paint: name and time on one line
// inside the dialog.
TEST(RemarkDialogLayout, HeadingsFitBesideTheirTime)
{
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
    {
        testkit::LanguageModule module(code);
        for (int reply = 0; reply < 2; ++reply)
        {
            std::unique_ptr<CDialog> dialog;
            if (reply)
                dialog.reset(new CRemarkReplyDlg(L"note", L"Ann", 1700000000));
            else
                dialog.reset(new CRemarkNoteDlg(L"note", L"Ann", 1700000000));
            int clientWidth = 0;
            testkit::OnDialog look([&](HWND d) {
                CRect client;
                GetClientRect(d, &client);
                clientWidth = client.Width();
                PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
            });
            dialog->DoModal();
            HDC dc = GetDC(nullptr);
            // A negative height asks for characters 12 pixels high, not counting the space above
            // them. The dialog is closed by now, so the time is measured on the screen's context
            // with a font made to match.
            HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
            HGDIOBJ old = SelectObject(dc, font);
            const CString time = RemarkNote::FormatTime(1700000000 + 86400 * 40, RemarkNote::kHeadingTimeFormat);
            SIZE extent = {};
            GetTextExtentPoint32W(dc, time, time.GetLength(), &extent);
            SelectObject(dc, old);
            DeleteObject(font);
            ReleaseDC(nullptr, dc);
            // 120 and 190 are the distances from the left at which the time begins in the reply
            // and the note dialog, and 4 pixels are to stay free on its right. A change of those
            // positions has to be repeated here.
            EXPECT_LE((reply ? 120 : 190) + extent.cx + 4, clientWidth) << testkit::Utf8(code) << reply;
        }
    }
}

// The light-blue outlines painted around the boxes, and the grey heading of
// the note and reply dialogs.
TEST(RemarkDialogLayout, FramesAndHeadingsArePainted)
{
    CRemarkList remarks(L"");
    // The numbers say how the outline is derived from the control's rectangle: moved up by up,
    // widened on all sides by grow, then stretched on the right by extraRight.
    const struct
    {
        const char* name;
        std::function<CDialog*()> make;
        int id, up, grow, extraRight;
        bool heading;
    } kFrames[] = {
        {"note", [] { return new CRemarkNoteDlg(L"n", L"Ann", 1700000000); }, IDC_PUB_REMARK_NOTE_EDIT, 1, 2, 0, true},
        {"reply shown", [] { return new CRemarkReplyDlg(L"n", L"Ann", 0); }, IDC_PUB_REMARK_NOTE_SHOWN, 1, 2, 0, true},
        {"reply box", [] { return new CRemarkReplyDlg(L"n", L"Ann", 0); }, IDC_PUB_REMARK_REPLY_EDIT, 1, 2, 0, true},
        {"line", [] { return new CRemarkLineDlg(0, FALSE); }, IDC_PUB_REMARK_WIDTH, 1, 3, 17, false},
        {"shape", [] { return new CRemarkShapeDlg(65536); }, IDC_PUB_REMARK_WIDTH, 1, 3, 17, false},
        {"text", [] { return new CRemarkTextDlg(0, L""); }, IDC_PUB_REMARK_SIZE, 1, 3, 16, false},
        {"list", [&remarks] { return new CRemarkListDlg(remarks, CRemarkListDlg::kAllPages, 1); }, IDC_PUB_REMARK_LIST,
         0, 1, 0, false},
    };
    const COLORREF outline = RGB(160, 200, 255), grey = RGB(120, 120, 120);
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
        for (const auto& row : kFrames)
        {
            testkit::LanguageModule module(code);
            ASSERT_NE(module.Module(), nullptr);
            SCOPED_TRACE(testkit::Utf8(code) + " " + row.name);
            std::unique_ptr<CDialog> dialog(row.make());
            std::vector<COLORREF> edges;
            int greyPixels = 0;
            testkit::OnDialog look([&](HWND d) {
                UpdateWindow(d);
                CRect rc;
                GetWindowRect(GetDlgItem(d, row.id), &rc);
                MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&rc), 2);
                // With up 1, grow 3 and extraRight 17, a control at (50,40)-(90,60) gets its
                // outline at (47,36)-(110,62). The order of the first two steps does not matter,
                // but the stretch must not be doubled by the inflation.
                rc.OffsetRect(0, -row.up);
                rc.InflateRect(row.grow, row.grow);
                rc.right += row.extraRight;
                HDC dc = GetDC(d);
                const int middleY = (rc.top + rc.bottom) / 2, middleX = (rc.left + rc.right) / 2;
                // One pixel from the middle of each side. The right and bottom of a rectangle lie
                // just outside it, hence the -1 on those two.
                edges = {GetPixel(dc, rc.left, middleY), GetPixel(dc, rc.right - 1, middleY),
                         GetPixel(dc, middleX, rc.top), GetPixel(dc, middleX, rc.bottom - 1)};
                // Counts the pixels of exactly the heading's grey in the strip where the name is
                // painted. Smoothed letter edges have other shades, so more than 10 exact hits are
                // asked for, and dialogs without a heading must stay at 10 or below.
                for (int y = 3; y < 16; ++y)
                    for (int x = 4; x < 110; ++x)
                        greyPixels += GetPixel(dc, x, y) == grey;
                ReleaseDC(d, dc);
                PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
            });
            dialog->DoModal();
            EXPECT_EQ(edges, std::vector<COLORREF>(4, outline));
            EXPECT_EQ(greyPixels > 10, row.heading) << greyPixels;
        }
}

} // namespace

// A note written over several lines shows on one line in the list, its line
// breaks as spaces (a list row draws a line break as boxes).
TEST_F(RemarkLists, ANoteOfSeveralLinesShowsOnOneRow)
{
    // Holds the three forms of line break. CR LF must become one space and not two, a lone CR or
    // LF one each, and what follows U+0001 is not listed.
    Add(1, REMARK_TEXT, L"first line\r\nsecond\rthird\nfourth\x0001reply\r\nmore");
    CRemarkListDlg dialog(remarks, CRemarkListDlg::kAllPages, 1);
    std::vector<ListRow> rows;
    testkit::OnDialog look([&](HWND d) {
        rows = RowsOf(GetDlgItem(d, IDC_PUB_REMARK_LIST));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("first line second third fourth", rows[0].cells[2]);
    EXPECT_EQ("first line\r\nsecond\rthird\nfourth\x01reply\r\nmore", Notes(remarks)[0]) << "the note itself stays";
}

namespace {

// Messages sent to windows of this thread while it lives.
struct SentMessages
{
    // A hook procedure gets no pointer of its own, so the counter is found through this static.
    // For that reason only one object may exist at a time; a second would take over the count and
    // clear the pointer when it goes.
    static SentMessages* s_pActive;
    HWND hWatched = nullptr; // counts only those sent to this window
    int nCount = 0;
    HHOOK hHook = nullptr;
    // No module handle is needed, because the procedure belongs to this process and the hook is
    // limited to the current thread.
    SentMessages() : hHook(SetWindowsHookExW(WH_CALLWNDPROC, OnSent, nullptr, GetCurrentThreadId()))
    {
        s_pActive = this;
    }
    ~SentMessages()
    {
        // The hook is removed before the pointer is cleared, so no more calls come in for an
        // object that is going away.
        UnhookWindowsHookEx(hHook);
        s_pActive = nullptr;
    }
    static LRESULT CALLBACK OnSent(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* p = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && s_pActive && (!s_pActive->hWatched || p->hwnd == s_pActive->hWatched))
            ++s_pActive->nCount;
        // Passed on in every case, also when nothing was counted, so that other hooks on the
        // thread keep working.
        return CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
};
SentMessages* SentMessages::s_pActive = nullptr;

} // namespace

// The list of all remarks froze for half a minute on a book of 20,000: a row
// at a time went into the list, each firing its notices. Opening it now
// costs the same for 200 remarks or 20,000 (the rows shown are asked for),
// and the last remark is still in the last row.
TEST_F(RemarkLists, OpeningTheListDoesNotGrowWithTheRemarks)
{
    std::vector<int> messages;
    for (int count : {200, 20000})
    {
        CRemarkList many(L"");
        many.SetLocalCode(kHere);
        // Spreads the remarks over up to 300 pages and two types with repeating positions, so both
        // sizes have the same mix and differ in number alone.
        for (int i = 0; i < count; ++i)
            many.Add(i % 300, REMARK_RECT + i % 2, L"note", i % 500, 20, i % 500 + 40, 60);
        many.GetRecord(count - 1)->strNote = L"the last one";
        CRemarkListDlg dialog(many, CRemarkListDlg::kAllPages, 1);
        // Made after the remarks are added and just before the dialog runs, so it counts the
        // opening, the look and the closing but not the preparation.
        SentMessages sent;
        std::string last;
        int rows = 0;
        testkit::OnDialog look([&](HWND d) {
            HWND list = GetDlgItem(d, IDC_PUB_REMARK_LIST);
            rows = ListView_GetItemCount(list);
            wchar_t text[64] = {};
            // Reads a single cell of the last row and not the whole list, so the test itself sends
            // the same number of messages for both sizes.
            ListView_GetItemText(list, rows - 1, 2, text, 64);
            last = testkit::Utf8(text);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(count, rows);
        EXPECT_EQ("the last one", last);
        messages.push_back(sent.nCount);
    }
    // The bound leaves room for small differences between runs. If 200 remarks take 500 messages,
    // 20,000 may take up to 1199, whereas a single message for each remark would already go far
    // beyond that.
    EXPECT_LT(messages[1], 2 * messages[0] + 200)
        << messages[0] << " messages for 200 remarks, " << messages[1] << " for 20,000";
}
