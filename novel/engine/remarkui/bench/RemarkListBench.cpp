// Opening the list of all remarks of a book with 2,000 and 20,000 remarks:
// from the command until the filled list is up, as the reader waits for it.
#include "RemarkList.h"
#include "RemarkListDlg.h"
#include "RemarkRecord.h"
#include "Resource.h"

#include <commctrl.h>

#include "BenchClock.h"
#include "ModalDialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The dialog's opening to the moment its loop first runs a timer: the
// whole fill and the first paint are behind it.
double OpenListMs(int nRemarks)
{
    CRemarkList remarks(L"");
    remarks.SetLocalCode(L"0123456789ABCDEF");
    for (int i = 0; i < nRemarks; ++i)
    {
        const int nType = REMARK_TEXT + i % 6;
        remarks.Add(i % 300, nType,
                    nType == REMARK_TEXT ? L"A note with a reply\x0001\x3010me\x3011 today\r\nyes" : L"", i % 700,
                    i % 500, i % 700 + 40, i % 500 + 30);
    }
    double fShown = 0;
    int nRows = 0;
    CRemarkListDlg dialog(remarks, CRemarkListDlg::kAllPages, 1);
    const double fStart = benchkit::NowMs();
    testkit::OnDialog close([&](HWND d) {
        UpdateWindow(d);
        fShown = benchkit::NowMs();
        nRows = static_cast<int>(SendDlgItemMessageW(d, IDC_PUB_REMARK_LIST, LVM_GETITEMCOUNT, 0, 0));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    dialog.DoModal();
    return nRows == nRemarks ? fShown - fStart : -1;
}

} // namespace

int main()
{
    testkit::LanguageModule module(L"en_US");
    if (!module.Module())
    {
        std::printf("the language module en_US\\rPublic.dll is missing\n");
        return 1;
    }
    OpenListMs(10); // the first dialog of the process loads what every later one finds
    // The median of three openings: a busy machine delays one now and then.
    auto median = [](int nRemarks) {
        std::vector<double> runs;
        for (int i = 0; i < 3; ++i)
            runs.push_back(OpenListMs(nRemarks));
        return *std::min_element(runs.begin(), runs.end()) < 0 ? -1.0 : benchkit::Median(runs);
    };
    const double f2000 = median(2000);
    const double f20000 = median(20000);
    std::printf("remark_list_fill_2000: %.1f ms\n", f2000);
    std::printf("remark_list_fill_20000: %.1f ms\n", f20000);
    return f2000 >= 0 && f20000 >= 0 ? 0 : 1;
}
