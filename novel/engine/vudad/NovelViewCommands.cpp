// The page view's commands: the host protocol, the keys, the remark kind the
// remark layer reports, and the commands of its menus and navigation bar.
#include "NovelView.h"

#include <climits>

#include "AnimationBoxDlg.h"
#include "NovelApp.h"
#include "Resource.h"
#include "SuperDC.h"
#include "TextQuality.h"

namespace {

const int kTypedNone = -10;
const int kRemarkKinds = 6;

} // namespace

// ---------------------------------------------------------------- host protocol

const CHostCommandMap<CNovelView>& CNovelView::HostCommands()
{
    static const CHostCommandMap<CNovelView> map({
        {HC_OPEN, &CNovelView::OnHostOpen},
        {HC_GET_BOOKINFO, &CNovelView::OnHostBookInfo},
        {HC_SHOW_ABOUT, &CNovelView::OnHostAbout},
        {HC_GET_MENU_ICONS, &CNovelView::OnHostMenuIcons},
        {HC_SETUP_DIALOG_BAR, &CNovelView::OnHostDialogBar},
        {HC_GO_TO_PAGE, &CNovelView::OnHostGoToPage},
        {HC_GO_TO_TEXT_POS, &CNovelView::OnHostGoToTextPos},
        {HC_SET_FULLSCREEN, &CNovelView::OnHostFullScreen},
        {HC_GET_MENU, &CNovelView::OnHostMenu},
        {HC_CAN_CLOSE, &CNovelView::OnHostCanClose},
        {HC_IS_LOADED, &CNovelView::OnHostIsLoaded},
        {HC_GET_RESOURCE_MODULE, &CNovelView::OnHostResourceModule},
    });
    return map;
}

LRESULT CNovelView::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

LRESULT CNovelView::OnHostOpen(const CHostArg& arg)
{
    if (OpenDocument(arg.Path(), nullptr) == 0)
        m_bLoaded = TRUE;
    return 0;
}

LRESULT CNovelView::OnHostBookInfo(const CHostArg& arg)
{
    if (BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>())
        memcpy(pRecord, &GetRecord(), sizeof(BookInfoRecord));
    return 0;
}

LRESULT CNovelView::OnHostAbout(const CHostArg& arg)
{
    // The host shows its own About box when the answer stays 0.
    if (ShowAnimationBox())
        arg.SetAnswer<INT32>(1);
    return 0;
}

LRESULT CNovelView::OnHostMenuIcons(const CHostArg& arg)
{
    HC_MENU_ICONS* pIcons = arg.Answer<HC_MENU_ICONS>();
    if (!pIcons)
        return 0;
    // The bitmap holds the icons in the order of these commands.
    UINT16 icons[HC_MENU_ICON_VALUES] = {238,          242, 251, IDB_ENGINE_MENU_ICONS, 16, 16, ID_NOVEL_PREVIOUS,
                                         ID_NOVEL_NEXT};
    int n = 8;
    for (UINT nID : kRemarkMenuCommands)
        icons[n++] = static_cast<UINT16>(nID);
    icons[n] = 0;
    memcpy(pIcons, icons, sizeof(icons));
    return 0;
}

LRESULT CNovelView::OnHostDialogBar(const CHostArg& arg)
{
    ShowNavBar(arg.Window<CWnd>());
    return 0;
}

LRESULT CNovelView::OnHostGoToPage(const CHostArg& arg)
{
    GoToPage(arg.Number());
    return 0;
}

LRESULT CNovelView::OnHostGoToTextPos(const CHostArg& arg)
{
    GoToPage(FindSpreadOfOffset(arg.Number()));
    return 0;
}

LRESULT CNovelView::OnHostFullScreen(const CHostArg& arg)
{
    m_bFullScreen = arg.Number() != 0;
    return 0;
}

LRESULT CNovelView::OnHostMenu(const CHostArg& arg)
{
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetNovelApp().GetResourceModule(), MAKEINTRESOURCEW(IDM_ENGINE_NOVEL));
    return 0;
}

LRESULT CNovelView::OnHostCanClose(const CHostArg& arg)
{
    m_bPick = FALSE;
    arg.SetAnswer<INT32>(CloseDocument());
    return 0;
}

LRESULT CNovelView::OnHostIsLoaded(const CHostArg& arg)
{
    arg.SetAnswer<INT32>(m_bLoaded ? 1 : 0);
    return 0;
}

LRESULT CNovelView::OnHostResourceModule(const CHostArg& arg)
{
    arg.SetAnswer<HMODULE>(AfxGetNovelApp().GetResourceModule());
    return 0;
}

// ---------------------------------------------------------------- keys

BOOL CNovelView::PreTranslateMessage(MSG* pMsg)
{
    // Under a host the tip's own key handling never runs: keys come here.
    if (pMsg->message == WM_KEYDOWN && m_tip.m_hWnd)
        m_tip.Hide();
    if (pMsg->message != WM_KEYDOWN)
        return CRemarkWnd::PreTranslateMessage(pMsg);
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (nKey >= 0x30 && nKey <= 0x39)
    {
        const int nDigit = static_cast<int>(nKey - 0x30);
        const int nTyped = m_nTyped < 0 ? 0 : m_nTyped;
        if (nTyped <= (INT_MAX - nDigit) / 10)
            m_nTyped = nTyped * 10 + nDigit;
        CString strStatus;
        strStatus.Format(IDS_ENGINE_GO_TO_PAGE, m_nTyped);
        SetStatusText(strStatus);
        return CRemarkWnd::PreTranslateMessage(pMsg); // digits stay unhandled
    }
    switch (nKey)
    {
    case VK_RETURN:
    {
        HWND hField = FindSearchField();
        if (hField && ::GetFocus() == hField)
            OnFind();
        else if (m_nTyped > 0)
            GoToPage(PageNumberToHostIndex(m_nTyped));
        else if (m_nTyped == 0)
            GoToPage(0);
        m_nTyped = kTypedNone;
        return TRUE;
    }
    case VK_LEFT:
        OnPrevious();
        return TRUE;
    case VK_RIGHT:
        OnNext();
        return TRUE;
    default:
        return CRemarkWnd::PreTranslateMessage(pMsg);
    }
}

// The remark layer's current kind changed: its name becomes the remark
// button's tooltip.
LRESULT CNovelView::OnRemarkKind(WPARAM wParam, LPARAM)
{
    if (wParam >= static_cast<WPARAM>(kRemarkKinds))
        return 0;
    m_nRemarkKind = static_cast<int>(wParam) + 1;
    m_strRemarkTip.Empty();
    if (m_hPublicView)
    {
        const wchar_t* p = nullptr;
        const int n = ::LoadStringW(m_hPublicView, IDS_PUB_REMARK_KIND_BASE + static_cast<UINT>(wParam),
                                    reinterpret_cast<LPWSTR>(&p), 0);
        if (n > 0)
            m_strRemarkTip = CString(p, n);
    }
    if (m_navBar.GetSafeHwnd() && !m_strRemarkTip.IsEmpty())
        m_navBar.SetRemarkTip(m_strRemarkTip);
    return 0;
}

// ---------------------------------------------------------------- commands

void CNovelView::OnPrevious()
{
    GoToPage(GetCurrentPage() - 1);
}

void CNovelView::OnNext()
{
    GoToPage(GetCurrentPage() + 1);
}

void CNovelView::OnFirst()
{
    GoToPage(0);
}

void CNovelView::OnLast()
{
    GoToPage(GetSpreadCount() - 1 + (m_layout.HasCover() ? 1 : 0));
}

void CNovelView::OnContents()
{
    const int nSpread = m_layout.FindLabel(L"Content");
    if (nSpread >= 0)
        GoToPage(nSpread + (m_layout.HasCover() ? 1 : 0));
}

void CNovelView::OnQuality(UINT nID)
{
    const int nQuality = static_cast<int>(nID - ID_NOVEL_QUALITY0);
    if (nQuality == m_nQuality)
        return;
    m_nQuality = nQuality;
    // Kept at once: nothing is left to write when the view goes.
    WriteTextQualitySetting(AfxGetNovelApp().Settings(), nQuality);
    if (m_pDC)
        m_pDC->SetTextQuality(nQuality);
    m_layout.ForgetLastDrawn();
    GoToPage(GetCurrentPage());
}

void CNovelView::OnUpdateQuality(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID - ID_NOVEL_QUALITY0) == m_nQuality);
}

void CNovelView::OnPick()
{
    m_bPick = TRUE;
}

void CNovelView::OnAbout()
{
    ShowAnimationBox();
}

BOOL CNovelView::ShowAnimationBox()
{
    CAnimationBoxDlg box(this);
    return box.DoModal() != -1;
}

void CNovelView::OnRemarkAction()
{
    // The remark layer's command of each kind, text note first.
    static const UINT kKindCommands[kRemarkKinds] = {ID_REMARK_NEW_NOTE,      ID_REMARK_NEW_ICON,
                                                     ID_REMARK_NEW_LINE,      ID_REMARK_NEW_ARROW,
                                                     ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE};
    if (m_layout.GetCurrentSpread() < 0 || m_nRemarkKind < 1 || m_nRemarkKind > kRemarkKinds)
        return;
    SendMessage(WM_COMMAND, kKindCommands[m_nRemarkKind - 1], 0);
}

void CNovelView::OnBookInfo()
{
    Notify(PN_SHOW_BOOKINFO, 0);
}

void CNovelView::OnFullScreen()
{
    HWND hActive = ::GetActiveWindow();
    if (hActive)
        ::SendMessageW(hActive, WM_COMMAND, ID_READER_FULLSCREEN, 0);
}
