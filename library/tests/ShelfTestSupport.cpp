/*
 * Routes message boxes to a hook that finds the live capture through one shared pointer, so two
 * captures must not overlap.
 */
#include "ShelfTestSupport.h"

#include "AfxMsgBox.h"

namespace shelftest {

namespace {
BoxCapture* g_pCapture = nullptr;
int g_nAnswer = IDOK;

int CaptureHook(LPCTSTR lpszText, LPCTSTR, UINT)
{
    // A null text is kept as an empty string, so the box still counts in texts.
    if (g_pCapture)
        g_pCapture->texts.push_back(lpszText ? lpszText : L"");
    return g_nAnswer;
}
} // namespace

BoxCapture::BoxCapture(int answer)
{
    g_pCapture = this;
    g_nAnswer = answer;
    AfxSetMessageBoxHook(CaptureHook);
}

BoxCapture::~BoxCapture()
{
    AfxSetMessageBoxHook(nullptr);
    g_pCapture = nullptr;
}

} // namespace shelftest
