// The remark dialogs run modally from the language modules beside the test
// program, driven by the messages a user's keys and clicks make.
#include "RemarkLineDlg.h"
#include "RemarkNote.h"
#include "RemarkNoteDlg.h"
#include "RemarkShapeDlg.h"
#include "RemarkStyle.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include "TestKit.h"

#include <string>
#include <vector>

namespace {

std::string Utf8(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const unsigned c = text[i];
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

std::string TextOf(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return Utf8(text);
}

std::string ItemText(HWND dialog, int id)
{
    return TextOf(GetDlgItem(dialog, id));
}

// Keys typed into a control: queued, so they pass the dialog's loop.
void Type(HWND control, const wchar_t* keys)
{
    for (; *keys; ++keys)
        PostMessageW(control, WM_CHAR, *keys, 1);
}

void PostKey(HWND control, UINT key)
{
    PostMessageW(control, WM_KEYDOWN, key, 1);
    PostMessageW(control, WM_KEYUP, key, 0xC0000001);
}

// A button pressed with the mouse: the button checks itself and tells the
// dialog.
void Click(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void Command(HWND dialog, int id)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

CString Loaded(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

struct RemarkDialogs : ::testing::Test
{
    testkit::LanguageModule module{L"en_US"};
    void SetUp() override { ASSERT_NE(module.Module(), nullptr); }
};

// ---------------------------------------------------------------- note

TEST_F(RemarkDialogs, NoteEditKeepsRepliesAndEnterStartsALine)
{
    CRemarkNoteDlg dialog(L"old text\x0001reply", L"ann", 1700000000);
    std::string shown;
    testkit::OnDialog edit([&shown](HWND d) {
        HWND box = GetDlgItem(d, IDC_PUB_REMARK_NOTE_EDIT);
        shown = TextOf(box);
        EXPECT_EQ(GetFocus(), box);
        SendMessageW(box, EM_SETSEL, 0, -1);
        Type(box, L"new");
        PostKey(box, VK_RETURN);
        Type(box, L"line");
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(edit.Seen(), 1);
    EXPECT_EQ(shown, "old text");
    EXPECT_EQ(Utf8(dialog.m_strNote), "new\r\nline\x01reply");
}

TEST_F(RemarkDialogs, NoteCancelLeavesTheNote)
{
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

LineOpening OpenLine(int subtype, BOOL arrow)
{
    LineOpening seen = {};
    CRemarkLineDlg dialog(subtype, arrow);
    testkit::OnDialog look([&seen](HWND d) {
        HWND combo = GetDlgItem(d, IDC_PUB_REMARK_LINE_STYLE);
        seen.nStyleItems = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        seen.nSelected = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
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
    const LineOpening line = OpenLine(1966596, FALSE);
    EXPECT_EQ(line.nStyleItems, 7);
    EXPECT_EQ(line.nSelected, 4);
    EXPECT_EQ(line.width, "3");
    EXPECT_EQ(line.nPosition, 30);
    EXPECT_EQ(line.transparency, "Transparency 30%");
    EXPECT_EQ(line.nItemHeight, 20);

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
        SendMessageW(combo, CB_SETCURSEL, 6, 0);
        SetDlgItemTextW(d, IDC_PUB_REMARK_WIDTH, L"12");
        // The End key takes the slider to 100; its text follows.
        SendDlgItemMessageW(d, IDC_PUB_REMARK_TRANSPARENCY, WM_KEYDOWN, VK_END, 1);
        followed = ItemText(d, IDC_PUB_REMARK_TRANSPARENCY_TEXT);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(followed, "Transparency 100%");
    EXPECT_EQ(dialog.m_nSubtype, 6 + 11 * 256 + 100 * 65536);
}

// A width beyond 128 would spill into the transparency byte: it is refused
// like one of 0, and the dialog stays open until a width fits.
TEST_F(RemarkDialogs, LineRefusesWidthsOutsideOneTo128)
{
    testkit::BoxCapture boxes;
    CRemarkLineDlg dialog(1966596, FALSE);
    std::vector<std::string> stillOpen;
    testkit::OnDialog widths([&](HWND d) {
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
    EXPECT_EQ(Utf8(boxes.Boxes()[0].text.c_str()), Utf8(Loaded(IDS_PUB_REMARK_WIDTH_ERROR)));
    EXPECT_EQ(Utf8(boxes.Boxes()[1].text.c_str()), Utf8(Loaded(IDS_PUB_REMARK_WIDTH_ERROR)));
    EXPECT_NE(boxes.Boxes()[2].text.find(L"128"), std::wstring::npos);
    EXPECT_EQ(dialog.m_nSubtype, 4 + 127 * 256 + 30 * 65536);
    EXPECT_EQ(RemarkStyle::UnpackLine(dialog.m_nSubtype).nTransparency, 30);
}

// ---------------------------------------------------------------- shape

TEST_F(RemarkDialogs, ShapeRadiosWidthAndTransparency)
{
    CRemarkShapeDlg dialog(131075); // hollow, beneath the text, width 2
    struct
    {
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
    EXPECT_EQ(dialog.m_nSubtype, 100 * 256 + 5 * 65536);
}

TEST_F(RemarkDialogs, ShapeRefusesWidthsOutsideOneTo128)
{
    testkit::BoxCapture boxes;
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
        Command(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(stillOpen, (std::vector<std::string>{"0", "129"}));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(dialog.m_nSubtype, 1 + 128 * 65536);
}

} // namespace
