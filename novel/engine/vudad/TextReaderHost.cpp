// The text reader's answers to the host protocol.
#include "TextReaderWnd.h"

#include "AnimationBoxDlg.h"
#include "BookInfo.h"
#include "NovelApp.h"
#include "Resource.h"

const CHostCommandMap<CTextReaderWnd>& CTextReaderWnd::HostCommands()
{
    static const CHostCommandMap<CTextReaderWnd> map({
        {HC_OPEN, &CTextReaderWnd::OnHostOpen},
        {HC_GET_BOOKINFO, &CTextReaderWnd::OnHostBookInfo},
        {HC_SHOW_ABOUT, &CTextReaderWnd::OnHostAbout},
        {HC_GET_MENU_ICONS, &CTextReaderWnd::OnHostMenuIcons},
        {HC_SETUP_DIALOG_BAR, &CTextReaderWnd::OnHostDialogBar},
        {HC_GO_TO_PAGE, &CTextReaderWnd::OnHostGoToPage},
        {HC_RELAYOUT, &CTextReaderWnd::OnHostRelayout},
        {HC_SET_FULLSCREEN, &CTextReaderWnd::OnHostFullScreen},
        {HC_GET_MENU, &CTextReaderWnd::OnHostMenu},
        {HC_CAN_CLOSE, &CTextReaderWnd::OnHostCanClose},
        {HC_IS_LOADED, &CTextReaderWnd::OnHostIsLoaded},
        {HC_GET_RESOURCE_MODULE, &CTextReaderWnd::OnHostResourceModule},
    });
    return map;
}

LRESULT CTextReaderWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

LRESULT CTextReaderWnd::OnHostOpen(const CHostArg& arg)
{
    const int nResult = Open(arg.Path());
    if (nResult == 0)
        m_bLoaded = TRUE;
    return nResult;
}

LRESULT CTextReaderWnd::OnHostBookInfo(const CHostArg& arg)
{
    BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>();
    if (!pRecord)
        return 0;
    pRecord->Page = m_pages.GetSpreadCount();
    // A text has no title of its own: its file's name names it in the
    // host's title bar and bookmarks, as a book's name does.
    const CString strName = m_document ? m_document->GetName() : CString();
    SetBookInfoText(pRecord->BookName, 64, strName, strName.GetLength());
    return 0;
}

LRESULT CTextReaderWnd::OnHostAbout(const CHostArg& arg)
{
    // The host shows its own About box when the answer stays 0.
    CAnimationBoxDlg box(this);
    if (box.DoModal() != -1)
        arg.SetAnswer<INT32>(1);
    return 0;
}

LRESULT CTextReaderWnd::OnHostMenuIcons(const CHostArg& arg)
{
    static const UINT16 kIcons[] = {238, 242, 251, IDB_ENGINE_MENU_ICONS, 16, 16, ID_NOVEL_PREVIOUS, ID_NOVEL_NEXT, 0};
    if (HC_MENU_ICONS* pIcons = arg.Answer<HC_MENU_ICONS>())
        memcpy(pIcons, kIcons, sizeof(kIcons));
    return 0;
}

LRESULT CTextReaderWnd::OnHostDialogBar(const CHostArg& arg)
{
    SetupDialogBar(arg.Window<CWnd>());
    return 0;
}

LRESULT CTextReaderWnd::OnHostGoToPage(const CHostArg& arg)
{
    GoToSpread(arg.Number());
    return 0;
}

LRESULT CTextReaderWnd::OnHostRelayout(const CHostArg&)
{
    Relayout();
    return 0;
}

LRESULT CTextReaderWnd::OnHostFullScreen(const CHostArg& arg)
{
    m_bFullScreen = arg.Number() != 0;
    return 0;
}

LRESULT CTextReaderWnd::OnHostMenu(const CHostArg& arg)
{
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetNovelApp().GetResourceModule(), MAKEINTRESOURCEW(IDM_TEXT_MENU));
    return 0;
}

LRESULT CTextReaderWnd::OnHostCanClose(const CHostArg&)
{
    CloseDocument();
    return 0;
}

LRESULT CTextReaderWnd::OnHostIsLoaded(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(m_bLoaded ? 1 : 0);
    return 0;
}

LRESULT CTextReaderWnd::OnHostResourceModule(const CHostArg& arg)
{
    arg.SetAnswer<HMODULE>(AfxGetNovelApp().GetResourceModule());
    return 0;
}
