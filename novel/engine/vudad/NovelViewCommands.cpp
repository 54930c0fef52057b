// The page view's commands: the host protocol, the keys, the remark kind the
// remark layer reports, and the commands of its menus and navigation bar.
#include "NovelView.h"

#include <climits>
#include <iterator>

#include "NovelApp.h"
#include "Resource.h"
#include "SuperDC.h"
#include "TextQuality.h"

namespace {

// Any negative value would do as the mark for "no digits typed"; 0 would not, because a typed 0 is
// a real request that Enter answers with GoToPage(0).
const int kTypedNone = -10;
const int kRemarkKinds = 6;

} // namespace

// ---------------------------------------------------------------- host protocol

const CHostCommandMap<CNovelView>& CNovelView::HostCommands()
{
    // Built once, on the first call, from the base window's map and these four entries, then
    // shared by every view.
    static const CHostCommandMap<CNovelView> map(CPageWindow::HostCommands(),
                                                 {
                                                     {HC_OPEN, &CNovelView::OnHostOpen},
                                                     {HC_GET_BOOKINFO, &CNovelView::OnHostBookInfo},
                                                     {HC_GO_TO_TEXT_POS, &CNovelView::OnHostGoToTextPos},
                                                     {HC_CAN_CLOSE, &CNovelView::OnHostCanClose},
                                                 });
    return map;
}

LRESULT CNovelView::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

LRESULT CNovelView::OnHostOpen(const CHostArg& arg)
{
    // The result code is not passed to the host, which gets 0 either way; success shows only in
    // m_bLoaded, and a failed open leaves that flag as it was.
    if (OpenDocument(arg.Path(), nullptr) == 0)
        m_bLoaded = TRUE;
    return 0;
}

LRESULT CNovelView::OnHostBookInfo(const CHostArg& arg)
{
    // Copied byte for byte into the caller's storage, so BookInfoRecord has to stay plain data
    // without owning members. Without a place for the answer nothing is written.
    if (BookInfoRecord* pRecord = arg.Answer<BookInfoRecord>())
        memcpy(pRecord, &GetRecord(), sizeof(BookInfoRecord));
    return 0;
}

std::vector<UINT> CNovelView::MenuIconCommands() const
{
    return std::vector<UINT>(std::begin(CRemarkLayer::kMenuCommands), std::end(CRemarkLayer::kMenuCommands));
}

UINT CNovelView::MenuResource() const
{
    return IDM_ENGINE_NOVEL;
}

LRESULT CNovelView::OnHostGoToTextPos(const CHostArg& arg)
{
    GoToPage(FindSpreadOfOffset(arg.Number()));
    return 0;
}

LRESULT CNovelView::OnHostCanClose(const CHostArg& arg)
{
    // Pick mode ends even when the reader cancels. The question is not a mere query: CloseDocument
    // really closes the book, and its 1 or 0 becomes the answer.
    m_bPick = FALSE;
    arg.SetAnswer<INT32>(CloseDocument());
    return 0;
}

// ---------------------------------------------------------------- keys

BOOL CNovelView::PreTranslateMessage(MSG* pMsg)
{
    // Under a host the tip's own key handling never runs: keys come here.
    if (pMsg->message == WM_KEYDOWN && m_tip.m_hWnd)
        m_tip.Hide();
    if (pMsg->message != WM_KEYDOWN)
        return PassKey(pMsg);
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (nKey >= 0x30 && nKey <= 0x39)
    {
        const int nDigit = static_cast<int>(nKey - 0x30);
        // The first digit replaces the negative mark with 0, so typing 1 and then 2 gives 1 and
        // then 12.
        const int nTyped = m_nTyped < 0 ? 0 : m_nTyped;
        // A digit that would overflow is dropped and the number stays: after 214748364 a 7 still
        // fits, since (INT_MAX - 7) / 10 is 214748364, but an 8 gives 214748363 and is ignored.
        if (nTyped <= (INT_MAX - nDigit) / 10)
            m_nTyped = nTyped * 10 + nDigit;
        CString strStatus;
        strStatus.Format(IDS_ENGINE_GO_TO_PAGE, m_nTyped);
        SetStatusText(strStatus);
        return PassKey(pMsg); // digits stay unhandled
    }
    switch (nKey)
    {
    case VK_RETURN:
    {
        // Enter in the search field means find, even when a page number has been typed. Only
        // otherwise is the number used, and 0 bypasses PageNumberToHostIndex, which counts from 1.
        HWND hField = FindSearchField();
        if (hField && ::GetFocus() == hField)
            OnFind();
        else if (m_nTyped > 0)
            GoToPage(PageNumberToHostIndex(m_nTyped));
        else if (m_nTyped == 0)
            GoToPage(0);
        // Cleared whichever branch ran, so the next digit starts a new number. The arrow keys do
        // not clear it here.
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
        return PassKey(pMsg);
    }
}

BOOL CNovelView::PassKey(MSG* pMsg)
{
    // SendMessage returns only after the command has been handled; the key then still goes on to
    // the base class, so Delete is not swallowed here.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE)
        SendMessage(WM_COMMAND, ID_REMARK_DELETE, 0);
    return CPageWindow::PreTranslateMessage(pMsg);
}

// The remark layer's current kind changed: its name becomes the remark
// button's tooltip.
LRESULT CNovelView::OnRemarkKind(WPARAM wParam, LPARAM)
{
    // The message counts kinds from 0 and m_nRemarkKind from 1, so 2 becomes 3, the line. WPARAM
    // is unsigned, which lets this one test reject negative values as well.
    if (wParam >= static_cast<WPARAM>(kRemarkKinds))
        return 0;
    m_nRemarkKind = static_cast<int>(wParam) + 1;
    m_strRemarkTip.Empty();
    if (m_public)
    {
        const wchar_t* p = nullptr;
        // With a buffer size of 0, LoadStringW stores a pointer to the string inside the module's
        // resources and returns its length. That text need not end in a null, so the copy below
        // must use n.
        const int n = ::LoadStringW(m_public, IDS_PUB_REMARK_KIND_BASE + static_cast<UINT>(wParam),
                                    reinterpret_cast<LPWSTR>(&p), 0);
        if (n > 0)
            m_strRemarkTip = CString(p, n);
    }
    // An empty name leaves the button's old tooltip in place. The kind and its name are kept even
    // while no bar exists.
    if (m_navBar.GetSafeHwnd() && !m_strRemarkTip.IsEmpty())
        m_navBar.SetRemarkTip(m_strRemarkTip);
    return 0;
}

// ---------------------------------------------------------------- commands

void CNovelView::OnContents()
{
    const int nSpread = m_layout.FindLabel(L"Content");
    // A negative result means the book has no such label, and the page shown stays.
    if (nSpread >= 0)
        GoToPage(nSpread + (m_layout.HasCover() ? 1 : 0));
}

void CNovelView::OnQuality(UINT nID)
{
    // The level is the distance from the first command, so the quality command ids must stay
    // consecutive and in order of level.
    const int nQuality = static_cast<int>(nID - ID_NOVEL_QUALITY0);
    if (nQuality == m_nQuality)
        return;
    m_nQuality = nQuality;
    // Kept at once: nothing is left to write when the view goes.
    WriteTextQualitySetting(AfxGetNovelApp().Settings(), nQuality);
    if (m_pDC)
        m_pDC->SetTextQuality(nQuality);
    // The spread stays the same and only its rendering changes, so the layout must forget what it
    // drew last before the same page is requested again.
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

void CNovelView::OnRemarkAction()
{
    // The remark layer's command of each kind, text note first.
    static const UINT kKindCommands[kRemarkKinds] = {ID_REMARK_NEW_NOTE,      ID_REMARK_NEW_ICON,
                                                     ID_REMARK_NEW_LINE,      ID_REMARK_NEW_ARROW,
                                                     ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE};
    // With no spread shown there is no page to put a remark on. The range test guards the table
    // index below, where kind 1 reads entry 0 and kind 6 reads entry 5.
    if (m_layout.GetCurrentSpread() < 0 || m_nRemarkKind < 1 || m_nRemarkKind > kRemarkKinds)
        return;
    SendMessage(WM_COMMAND, kKindCommands[m_nRemarkKind - 1], 0);
}

void CNovelView::OnRemarkCommand(UINT nID)
{
    m_remarkLayer.OnCommand(nID);
}

void CNovelView::OnUpdateRemarkCommand(CCmdUI* pCmdUI)
{
    // Uses the remark layer's own test, so the menu state and the layer's rules cannot drift
    // apart.
    pCmdUI->Enable(m_remarkLayer.Allowed(pCmdUI->m_nID));
}
