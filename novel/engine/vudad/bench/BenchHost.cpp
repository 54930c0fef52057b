/*
 * Answers message boxes through a hook and starts the application object before it creates the
 * host, a window without a parent.
 */
#include "BenchHost.h"

#include "AfxMsgBox.h"
#include "NovelApp.h"

namespace {

int AnswerOk(LPCTSTR, LPCTSTR, UINT)
{
    return IDOK;
}

} // namespace

void AnswerBoxesAtOnce()
{
    AfxSetMessageBoxHook(AnswerOk);
}

void StartEngine(CWnd& host, DWORD dwStyle, int nWidth, int nHeight)
{
    AfxGetNovelApp().Start();
    host.CreateEx(0, AfxRegisterWndClass(0), L"bench", dwStyle, 0, 0, nWidth, nHeight, nullptr, nullptr);
}
