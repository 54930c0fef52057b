// Dialogs: data exchange and its refusals, the modal loop, dialog colours.
#include "AfxWin.h"
#include "WindowTestHelpers.h"
#include "WindowTestIds.h"

#include "AfxFileDialog.h"
#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Holds a callback that may capture a test's locals by reference, so it must not outlive the test
// that sets it. While it is empty, boxes are just answered.
std::function<void()> g_onBox;

// Answers every message box of the test and records its text; g_onBox runs
// while a box is up.
class BoxHook : public testkit::BoxCapture
{
public:
    BoxHook()
    {
        // The lambda reads g_onBox at the moment a box appears, so a test may set it after
        // constructing the hook. Returning IDOK makes every box count as confirmed.
        OnBox([](const testkit::Box&) {
            if (g_onBox)
                g_onBox();
            return IDOK;
        });
    }
    // Without this reset, a box in a later test would call a lambda whose captured dialog is gone.
    ~BoxHook() { g_onBox = nullptr; }
};

// A dialog on the IDD_DATA template with one member per exchanged control. The starting values are
// what the load test expects to see in the controls, so changing one means changing that test too.
class CDataDlg : public CDialog
{
public:
    int m_num = 5;
    CString m_text = L"hi";
    int m_check = 1;
    // Counts from zero within the group that starts at IDC_R1, so 1 selects IDC_R2.
    int m_radio = 1;
    double m_real = 2.5;
    CEdit m_textEdit;
    // Lets a test act while the dialog is starting, which is its one chance to prepare input
    // before DoModal blocks.
    std::function<void(CDataDlg&)> onInit;

    explicit CDataDlg(CWnd* pParent = nullptr) : CDialog(IDD_DATA, pParent) {}

    BOOL OnInitDialog() override
    {
        // The base call comes first because it loads the controls from the members; a value that
        // onInit typed earlier would be overwritten.
        CDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return TRUE;
    }

    // One list serves both directions: pDX decides whether members fill the controls, as at the
    // start, or controls fill the members, as in UpdateData(TRUE).
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NUM, m_num);
        // Must directly follow the exchange of m_num, since it checks the value just read. 42 and
        // -1 are refused, 7 passes.
        DDV_MinMaxInt(pDX, m_num, 0, 10);
        DDX_Text(pDX, IDC_TEXT, m_text);
        // Ties m_textEdit to the existing edit window instead of copying a value; the load test
        // compares the two handles.
        DDX_Control(pDX, IDC_TEXT, m_textEdit);
        DDX_Check(pDX, IDC_CHECK, m_check);
        // Names the first button of the group; the exchange works on the whole group and stores an
        // index.
        DDX_Radio(pDX, IDC_R1, m_radio);
        DDX_Text(pDX, IDC_REAL, m_real);
    }

    // Reads what the control shows, not the member, so a test can compare the two sides of the
    // exchange.
    CString ItemText(int nID) const
    {
        CString s;
        GetDlgItemText(nID, s);
        return s;
    }
};

} // namespace

TEST(DataExchange, LoadsTheControlsWhenTheDialogStarts)
{
    CWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    CDataDlg dlg;
    // No UpdateData call follows, so the texts checked below can only come from the load during
    // creation.
    ASSERT_TRUE(dlg.Create(IDD_DATA, &host));
    EXPECT_STREQ(dlg.ItemText(IDC_NUM), L"5");
    EXPECT_STREQ(dlg.ItemText(IDC_TEXT), L"hi");
    EXPECT_STREQ(dlg.ItemText(IDC_REAL), L"2.5");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R1), BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R2), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_R3), BST_UNCHECKED);
    EXPECT_EQ(dlg.m_textEdit.m_hWnd, ::GetDlgItem(dlg.m_hWnd, IDC_TEXT));
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(DataExchange, RefusesBadInputWithAMessageAndKeepsGoodInput)
{
    BoxHook hook;
    CWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA, &host));
    // The refused rows come first and the one accepted row last, so the members checked after the
    // loop must hold 7 and 0.125. The value 99999999999 does not fit an int and is reported as no
    // integer, not as out of range.
    struct Case
    {
        const wchar_t* num;
        const wchar_t* real;
        const wchar_t* message; // part of the box text, empty: accepted
    } cases[] = {
        {L"42", L"1", L"between 0 and 10"}, {L"-1", L"1", L"between 0 and 10"}, {L"abc", L"1", L"integer"},
        {L"99999999999", L"1", L"integer"}, {L"3", L"x1", L"number"},           {L" 7 ", L"0.125", L""},
    };
    for (const Case& c : cases)
    {
        // Drops the box of the previous row, so the count below belongs to this row alone.
        hook.Clear();
        dlg.SetDlgItemText(IDC_NUM, c.num);
        dlg.SetDlgItemText(IDC_REAL, c.real);
        BOOL ok = dlg.UpdateData(TRUE);
        // The right side is true for a row without a message. It compares as 1, so UpdateData has
        // to return exactly TRUE, not just a nonzero value.
        EXPECT_EQ(ok, *c.message == 0) << c.num;
        if (*c.message)
        {
            // An ASSERT, because the next line indexes the first text and must not run on an empty
            // list.
            ASSERT_EQ(hook.Texts().size(), 1u) << c.num;
            EXPECT_NE(hook.Texts()[0].find(c.message), std::wstring::npos) << hook.Texts()[0];
        }
        else
        {
            EXPECT_TRUE(hook.Texts().empty());
        }
    }
    EXPECT_EQ(dlg.m_num, 7);
    EXPECT_EQ(dlg.m_real, 0.125);

    dlg.SetDlgItemText(IDC_TEXT, L"world");
    dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    // Checks the third button of the group, which the exchange turns into index 2.
    dlg.CheckRadioButton(IDC_R1, IDC_R3, IDC_R3);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_text, L"world");
    EXPECT_EQ(dlg.m_check, 0);
    EXPECT_EQ(dlg.m_radio, 2);
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(ModalDialog, KeysReachTheDialogThroughItsLoop)
{
    // No box is expected here; the hook would answer a stray one and record it, and the last check
    // would then fail.
    BoxHook hook;
    CWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    struct Case
    {
        UINT key;
        INT_PTR result;
    } cases[] = {{VK_ESCAPE, IDCANCEL}, {VK_RETURN, IDOK}};
    for (const Case& c : cases)
    {
        CDataDlg dlg(&host);
        // The key goes to the edit control and waits in the queue until DoModal's loop fetches it.
        // The dialog thus closes only if the loop treats Escape and Return as dialog keys.
        dlg.onInit = [&c](CDataDlg& d) { ::PostMessageW(::GetDlgItem(d.m_hWnd, IDC_TEXT), WM_KEYDOWN, c.key, 0); };
        EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
        // After DoModal the window must be gone and its parent enabled again, for both ways of
        // closing.
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        EXPECT_TRUE(host.IsWindowEnabled());
    }
    EXPECT_TRUE(hook.Texts().empty());
    host.DestroyWindow();
}

TEST(ModalDialog, RefusedValueKeepsTheDialogOpenUntilCorrected)
{
    BoxHook hook;
    CWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    CDataDlg dlg(&host);
    bool hostDisabledWhileOpen = false;
    // Runs inside DoModal, the only time the host can be seen disabled. 99 lies outside 0 to 10,
    // so the first OK is refused.
    dlg.onInit = [&](CDataDlg& d) {
        hostDisabledWhileOpen = !host.IsWindowEnabled();
        d.SetDlgItemText(IDC_NUM, L"99");
        // Posted rather than sent, so that OK is handled by the modal loop after initialisation
        // has finished.
        d.PostMessage(WM_COMMAND, IDOK);
    };
    // The refusal's box corrects the value and presses OK again.
    g_onBox = [&dlg] {
        // Replaces 99 by 3, then queues a second OK. Posting keeps that attempt from nesting
        // inside this callback; it is accepted, which leaves one box and m_num at 3.
        dlg.SetDlgItemText(IDC_NUM, L"3");
        dlg.PostMessage(WM_COMMAND, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(hook.Texts().size(), 1u);
    EXPECT_EQ(dlg.m_num, 3);
    EXPECT_TRUE(hostDisabledWhileOpen);
    EXPECT_TRUE(host.IsWindowEnabled());
    host.DestroyWindow();
}

TEST(DialogColours, DialogsAndTheirTextsUseTheModuleColours)
{
    const COLORREF cream = RGB(247, 245, 229);
    AfxSetDialogBkColor(cream, RGB(0, 0, 0));
    CWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA, &host));
    // The test sends the colour messages itself, so this memory DC takes the place of the one a
    // painting control would pass.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Edit fields are the exception: their message must not yield the cream brush.
    struct Case
    {
        UINT message;
        int control; // 0: the dialog itself
        bool coloured;
    } cases[] = {
        {WM_CTLCOLORDLG, 0, true},
        {WM_CTLCOLORSTATIC, IDC_LABEL, true},
        {WM_CTLCOLORBTN, IDC_CHECK, true},
        {WM_CTLCOLOREDIT, IDC_NUM, false},
    };
    for (const Case& c : cases)
    {
        // Odd colours are set again for each row, so a match below comes from this message and not
        // from the row before.
        dc.SetTextColor(RGB(9, 9, 9));
        dc.SetBkColor(RGB(8, 8, 8));
        HWND hCtl = c.control ? ::GetDlgItem(dlg.m_hWnd, c.control) : dlg.m_hWnd;
        auto hbr = reinterpret_cast<HBRUSH>(
            dlg.SendMessage(c.message, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(hCtl)));
        // Zeroed, so that a failed GetObjectW leaves black, which does not equal cream.
        LOGBRUSH lb = {};
        ::GetObjectW(hbr, sizeof(lb), &lb);
        EXPECT_EQ(lb.lbColor == cream, c.coloured) << c.message;
        if (c.coloured)
        {
            EXPECT_EQ(dc.GetBkColor(), cream);
            EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
        }
    }
    // Windows that are not dialogs keep the system colours.
    CStatic label;
    // The label's parent is the plain host window, so the same message now goes to something that
    // is no dialog.
    ASSERT_TRUE(label.Create(L"l", WS_CHILD, CRect(0, 0, 10, 10), &host, 1));
    auto hbr = reinterpret_cast<HBRUSH>(host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                                         reinterpret_cast<LPARAM>(label.m_hWnd)));
    LOGBRUSH lb = {};
    ::GetObjectW(hbr, sizeof(lb), &lb);
    EXPECT_NE(lb.lbColor, cream);
    dlg.DestroyWindow();
    host.DestroyWindow();
}

TEST(MessageBoxes, WindowBoxesGoThroughTheLibrarysBox)
{
    BoxHook hook;
    CWnd host;
    ASSERT_TRUE(CreateHiddenWindow(host));
    EXPECT_EQ(host.MessageBox(L"Question?", L"Title", MB_OKCANCEL), IDOK);
    ASSERT_EQ(hook.Texts().size(), 1u);
    EXPECT_EQ(hook.Texts()[0], L"Question?");
    host.DestroyWindow();
}

// The file dialog opens in the folder and under the title given, and answers
// every name chosen as a full path: one name, or several with multiple
// choice, also more than its first room holds; a short name chosen over a
// longer one given first leaves no tail.
TEST(FileDialog, AnswersEveryChosenNameAsAFullPathInTheFolderGiven)
{
    // File names are appended to this path directly, so it has to end with a separator.
    const std::wstring folder = testkit::NewFolder(L"afxfiledialog");
    for (const wchar_t* name : {L"a.txt", L"b.txt"})
        ASSERT_TRUE(testkit::WriteBytes(folder + name, "x"));
    // Counting from 1000 to 1599 keeps each name at 33 characters. With quotes and a space that
    // makes 36, or 21600 characters typed in all.
    std::wstring manyTyped;
    std::vector<std::wstring> many;
    for (int i = 0; i < 600; ++i)
    {
        many.push_back(L"a-name-among-six-hundred-" + std::to_wstring(1000 + i) + L".txt");
        manyTyped += L"\"" + many.back() + L"\" ";
    }
    // The last row leaves out OFN_FILEMUSTEXIST because its 600 files are never created. The row
    // with two names expects them in the order typed.
    const struct
    {
        DWORD flags;
        const wchar_t* typed;
        std::vector<std::wstring> chosen;
    } cases[] = {
        {OFN_FILEMUSTEXIST, L"a.txt", {L"a.txt"}},
        {OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT, L"\"a.txt\"", {L"a.txt"}},
        {OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT, L"\"b.txt\" \"a.txt\"", {L"b.txt", L"a.txt"}},
        {OFN_ALLOWMULTISELECT, manyTyped.c_str(), many},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flags << " " << std::string(c.typed, c.typed + wcslen(c.typed)));
        // The suggested name has 204 characters against 5 in a.txt, so leftovers of it would show
        // in the result.
        CFileDialog dlg(TRUE, nullptr, (std::wstring(200, L'n') + L".txt").c_str(), c.flags | OFN_HIDEREADONLY,
                        L"Text (*.txt)|*.txt|All (*.*)|*.*||");
        dlg.SetTitle(L"Choose a page");
        dlg.SetInitialFolder(folder.c_str());
        std::wstring title;
        // Has to exist before DoModal, which blocks until the dialog is answered. The callback
        // notes the title first, while the dialog is still open.
        testkit::DialogAnswer answer([&](HWND hDialog) {
            wchar_t text[64] = L"";
            GetWindowTextW(hDialog, text, 64);
            title = text;
            testkit::AnswerFileDialog(hDialog, L"", c.typed);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        ASSERT_TRUE(answer.Answered());
        EXPECT_EQ(L"Choose a page", title);
        std::vector<std::wstring> paths, expected;
        // Copied to std::wstring so that the two vectors compare directly, order included.
        for (const CString& path : dlg.GetPathNames())
            paths.emplace_back(path.GetString());
        for (const std::wstring& name : c.chosen)
            expected.push_back(folder + name);
        EXPECT_EQ(expected, paths);
    }
    testkit::RemoveTree(folder);
}
