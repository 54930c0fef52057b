// The batch dialog run modally and driven through its controls: steps added
// before the chosen one, parameters typed, a step removed, the batch kept.
#include "MakeBatDlg.h"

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

} // namespace
