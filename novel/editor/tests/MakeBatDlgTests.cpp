// The batch dialog run modally and driven through its controls: steps added
// before the chosen one, parameters typed, a step removed, the batch kept;
// a batch that cannot be written, and one found damaged.
#include "MakeBatDlg.h"

#include "BoxCapture.h"
#include "DialogAnswer.h"
#include "Resource.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

namespace {

void Click(HWND hDialog, int nID)
{
    SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nID)));
}

void ChooseStep(HWND hDialog, int nIndex)
{
    SendDlgItemMessageW(hDialog, IDC_BATCH_STEPS, LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDC_BATCH_STEPS, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(hDialog, IDC_BATCH_STEPS)));
}

TEST(MakeBatDlg, ComposesAndKeepsTheBatch)
{
    HMODULE language = LoadLibraryW((testkit::BinFolder() + L"Language\\en_US\\rAdaze.dll").c_str());
    ASSERT_NE(nullptr, language);
    AfxSetResourceHandle(language);
    testkit::TempFolder folder(L"makebat");
    const std::wstring path = folder / L"MakeBat.xml";
    bool editable = true;
    auto drive = [&](HWND hDialog) {
        // Pair quotes, then a replace step inserted before it.
        SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, 5, 0);
        Click(hDialog, IDC_BATCH_ADD);
        ChooseStep(hDialog, 0);
        SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, 0, 0);
        Click(hDialog, IDC_BATCH_ADD);
        ChooseStep(hDialog, 1);
        editable = IsWindowEnabled(GetDlgItem(hDialog, IDC_BATCH_PARAMETERS)) != FALSE;
        ChooseStep(hDialog, 0);
        // Typed: the edit tells its dialog of the change.
        SendDlgItemMessageW(hDialog, IDC_BATCH_PARAMETERS, EM_SETSEL, 0, -1);
        SendDlgItemMessageW(hDialog, IDC_BATCH_PARAMETERS, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"^p\r\n"));
        // A strip step at the end, then removed again.
        ChooseStep(hDialog, -1);
        SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, 3, 0);
        Click(hDialog, IDC_BATCH_ADD);
        ChooseStep(hDialog, 2);
        Click(hDialog, IDC_BATCH_REMOVE);
        Click(hDialog, IDOK);
    };
    {
        CMakeBatDlg dlg;
        dlg.SetBatchPath(path.c_str());
        testkit::DialogAnswer answer(drive);
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_TRUE(answer.Answered());
        const std::vector<std::wstring> expected = {L"0\n^p\r\n", L"5\n"};
        EXPECT_EQ(expected, dlg.GetSteps());
    }
    EXPECT_FALSE(editable); // pair quotes takes no parameters
    const std::string bytes = testkit::ReadBytes(path);
    EXPECT_NE(std::string::npos, bytes.find("<ID>0</ID>"));
    EXPECT_NE(std::string::npos, bytes.find("<TITLE>Replace all</TITLE>"));
    EXPECT_NE(std::string::npos, bytes.find("<PARA>^p</PARA>"));
    EXPECT_NE(std::string::npos, bytes.find("<ID>5</ID>"));
    EXPECT_EQ(std::string::npos, bytes.find("<ID>3</ID>"));

    // The next start shows the kept batch; Cancel leaves it.
    CMakeBatDlg again;
    again.SetBatchPath(path.c_str());
    int count = 0;
    testkit::DialogAnswer answer([&](HWND hDialog) {
        count = static_cast<int>(SendDlgItemMessageW(hDialog, IDC_BATCH_STEPS, LB_GETCOUNT, 0, 0));
        Click(hDialog, IDC_BATCH_REMOVE);
        Click(hDialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, again.DoModal());
    EXPECT_EQ(2, count);
    EXPECT_EQ(bytes, testkit::ReadBytes(path));
}

void UseLanguage()
{
    static HMODULE language = LoadLibraryW((testkit::BinFolder() + L"Language\\en_US\\rAdaze.dll").c_str());
    ASSERT_NE(nullptr, language);
    AfxSetResourceHandle(language);
}

LRESULT StepCount(HWND hDialog)
{
    return SendDlgItemMessageW(hDialog, IDC_BATCH_STEPS, LB_GETCOUNT, 0, 0);
}

// OK on a batch that cannot be written (a file named Work where the folder
// belongs) says so once, naming the file, and the dialog stays open with the
// steps just composed; once the way is clear, OK keeps them.
TEST(MakeBatDlg, ASaveThatFailsKeepsTheDialogOpenWithItsSteps)
{
    UseLanguage();
    testkit::TempFolder folder(L"makebatfail");
    ASSERT_TRUE(testkit::WriteBytes(folder / L"Work", "in the way"));
    const std::wstring path = folder / L"Work\\MakeBat.xml";
    testkit::BoxCapture boxes;
    bool openAfterFailure = false;
    LRESULT stepsAfterFailure = 0;
    CMakeBatDlg dlg;
    dlg.SetBatchPath(path.c_str());
    testkit::DialogAnswer answer([&](HWND hDialog) {
        for (int nKind : {3, 4})
        {
            SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, static_cast<WPARAM>(nKind), 0);
            Click(hDialog, IDC_BATCH_ADD);
        }
        Click(hDialog, IDOK);
        openAfterFailure = IsWindowVisible(hDialog) != FALSE;
        stepsAfterFailure = StepCount(hDialog);
        DeleteFileW((folder / L"Work").c_str());
        Click(hDialog, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(2, stepsAfterFailure);
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(path)) << testkit::Utf8(boxes.Texts()[0]);
    const std::string bytes = testkit::ReadBytes(path);
    EXPECT_NE(std::string::npos, bytes.find("<ID>4</ID>")) << bytes;
}

// The program's batch found damaged when the dialog starts: the box names
// it, what is wrong and where the damaged file is kept; OK then writes the
// batch anew and the kept copy holds the old bytes.
TEST(MakeBatDlg, ADamagedBatchIsKeptBesideItBeforeOkWritesOverIt)
{
    UseLanguage();
    struct Case
    {
        const char* bytes;
        const wchar_t* what; // in the box
        LRESULT stepsShown;  // read before the damage
    } const cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n<UI><ID>3</ID></UI>\r\n<UI><ID>5</ID>",
         L"line 4", 2},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<makebookbat><UI><ID>3</ID></UI></makebookbat>",
         L"<makebookbat>", 0},
    };
    for (const Case& c : cases)
    {
        testkit::TempFolder folder(L"makebatdamaged");
        CreateDirectoryW((folder / L"Work").c_str(), nullptr);
        const std::wstring path = folder / L"Work\\MakeBat.xml";
        const std::wstring kept = folder / L"Work\\MakeBat.damaged.xml";
        ASSERT_TRUE(testkit::WriteBytes(path, c.bytes));
        testkit::BoxCapture boxes;
        LRESULT shown = -1;
        CMakeBatDlg dlg;
        dlg.SetBatchPath(path.c_str());
        testkit::DialogAnswer answer([&](HWND hDialog) {
            shown = StepCount(hDialog);
            SendDlgItemMessageW(hDialog, IDC_BATCH_KINDS, CB_SETCURSEL, 6, 0);
            Click(hDialog, IDC_BATCH_ADD);
            Click(hDialog, IDOK);
        });
        EXPECT_EQ(IDOK, dlg.DoModal()) << c.bytes;
        EXPECT_EQ(c.stepsShown, shown) << c.bytes;
        ASSERT_EQ(1u, boxes.Texts().size()) << c.bytes;
        const std::wstring text = boxes.Texts()[0];
        for (const std::wstring& part : {path, std::wstring(c.what), kept})
            EXPECT_NE(std::wstring::npos, text.find(part)) << testkit::Utf8(text);
        EXPECT_EQ(c.bytes, testkit::ReadBytes(kept));
        EXPECT_NE(std::string::npos, testkit::ReadBytes(path).find("<ID>6</ID>")) << c.bytes;
    }
}

} // namespace
