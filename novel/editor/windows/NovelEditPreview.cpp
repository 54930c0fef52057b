// The edit window's preview: swapping the page view in for the source at
// the caret's page and back, and scrolling the page with the window's own
// bars (what the bars and the wheel ask for is worked out by
// CPreviewScroll).
#include "NovelEditWnd.h"

#include "HostProtocol.h"
#include "PagePreview.h"
#include "PreviewScroll.h"
#include "Resource.h"
#include "TextCodec.h"
#include "UniqueFile.h"

void CNovelEditWnd::OnViewPreview()
{
    TogglePreview();
}

void CNovelEditWnd::OnUpdateViewPreview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pPreview != nullptr);
    pCmdUI->SetCheck(m_bSourceShown ? 0 : 1);
}

void CNovelEditWnd::TogglePreview()
{
    if (!m_pText || !m_pPreview)
        return;
    // A document without a file is saved first; the flag is taken after
    // that save, which left nothing unsaved.
    if (m_bSourceShown && GetCurrentPath().IsEmpty())
    {
        Notify(PN_SAVE_AS, 0);
        if (GetCurrentPath().IsEmpty())
            return;
    }
    // The flag comes back after the swap: writing the preview's copy and
    // moving the selection must not change it.
    const BOOL modified = m_pText->GetModify();
    if (m_bSourceShown)
        ShowPreview();
    else
        ShowSource();
    m_pText->SetModify(modified);
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

void CNovelEditWnd::ShowPreview()
{
    m_pText->GetSel(m_nSelStart, m_nSelEnd);
    const CString folder = CPreviewScroll::CopyFolderOf(GetCurrentPath());
    if (folder.IsEmpty())
        return;

    // The page view reads a file: a copy of the text beside the document,
    // so the page's pictures are found, under a name of its own.
    CString copy;
    HANDLE hCopy = CreateUniqueFile(folder, L"~$p", GENERIC_WRITE, copy);
    if (hCopy == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(hCopy);
    if (WriteText(copy, m_pText->GetWholeText(), CTextCodec::ENCODING_UTF16, TRUE) == 0)
        m_pPreview->Open(copy);
    DeleteFileW(copy);

    CString before;
    m_pText->GetTextRange(0, m_nSelStart, before);
    m_pPreview->GoToTextPos(CPreviewScroll::FilePositionOf(m_nSelStart, before));

    BookInfoRecord record = {};
    m_pPreview->GetBookInfo(record);
    Notify(PN_PAGE_CHANGED, record.Page);
    CString count;
    count.Format(IDS_MARKUP_PAGE_COUNT, static_cast<int>(record.Page));
    NotifyText(PN_COUNT_TEXT, count);

    m_pPreview->Window().ShowWindow(SW_SHOW);
    m_pText->ShowWindow(SW_HIDE);
    m_bSourceShown = 0;
    m_pPreview->Window().SetFocus();
}

void CNovelEditWnd::ShowSource()
{
    m_pPreview->Close();
    Notify(PN_PAGE_CHANGED, static_cast<LPARAM>(-1));
    // Moving the selection there and back brings the caret into view.
    m_pText->SetSel(m_nSelStart + 1, m_nSelEnd + 1);
    m_pText->SetSel(m_nSelStart - 1 < 0 ? 0 : m_nSelStart - 1, m_nSelEnd - 1 < 0 ? 0 : m_nSelEnd - 1);
    m_pText->SetSel(m_nSelStart, m_nSelEnd);
    m_pPreview->Window().ShowWindow(SW_HIDE);
    m_pText->ShowWindow(SW_SHOW);
    m_bSourceShown = 1;
    m_pText->SetFocus();
}

// ---------------------------------------------------------------- scrolling

void CNovelEditWnd::OnSize(UINT nType, int cx, int cy)
{
    CBookEditWnd::OnSize(nType, cx, cy);
    UpdatePreviewScrollBars();
}

BOOL CNovelEditWnd::HasScrollBar(int nBar) const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int thickness = GetSystemMetrics(SM_CYHSCROLL);
    return nBar == SB_HORZ ? window.Height() - client.Height() >= thickness
                           : window.Width() - client.Width() >= thickness;
}

void CNovelEditWnd::UpdatePreviewScrollBars()
{
    if (m_bSourceShown || !m_pPreview)
    {
        ShowScrollBar(SB_BOTH, FALSE);
        SetScrollRange(SB_HORZ, 0, 0);
        SetScrollRange(SB_VERT, 0, 0);
        return;
    }
    const int thickness = GetSystemMetrics(SM_CYHSCROLL);
    CRect client, page;
    GetClientRect(&client);
    m_pPreview->Window().GetClientRect(&page);
    // The client size without bars.
    const int width = client.Width() + (HasScrollBar(SB_VERT) ? thickness : 0);
    const int height = client.Height() + (HasScrollBar(SB_HORZ) ? thickness : 0);
    const int w = page.Width(), h = page.Height();
    const CPreviewScroll::Bars bars = CPreviewScroll::BarsFor(width, height, w, h, thickness);
    ShowScrollBar(SB_HORZ, bars.horizontal);
    ShowScrollBar(SB_VERT, bars.vertical);

    GetClientRect(&client);
    if (client.Width() < w)
    {
        SetScrollRange(SB_HORZ, 0, w - client.Width());
        SetScrollPos(SB_HORZ, 0);
    }
    else
        ShowScrollBar(SB_HORZ, FALSE);
    if (client.Height() < h)
    {
        SetScrollRange(SB_VERT, 0, h - client.Height());
        SetScrollPos(SB_VERT, 0);
    }
    else
        ShowScrollBar(SB_VERT, FALSE);
    PlacePreview();
}

void CNovelEditWnd::PlacePreview()
{
    if (!m_pPreview)
        return;
    m_pPreview->Window().SetWindowPos(nullptr, -GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT), 0, 0,
                                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNovelEditWnd::ScrollTo(int nBar, int nPos)
{
    int low = 0, high = 0;
    GetScrollRange(nBar, &low, &high);
    SetScrollPos(nBar, CPreviewScroll::Clamp(nPos, low, high));
    PlacePreview();
}

void CNovelEditWnd::ScrollAsAsked(int nBar, UINT nSBCode, UINT nPos)
{
    if (m_bSourceShown)
        return;
    int low = 0, high = 0;
    GetScrollRange(nBar, &low, &high);
    int target = 0;
    if (CPreviewScroll::TargetOf(nSBCode, nPos, GetScrollPos(nBar), low, high, target))
        ScrollTo(nBar, target);
}

void CNovelEditWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    ScrollAsAsked(SB_HORZ, nSBCode, nPos);
}

void CNovelEditWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    ScrollAsAsked(SB_VERT, nSBCode, nPos);
}

BOOL CNovelEditWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (!m_bSourceShown)
        ScrollTo(SB_VERT, CPreviewScroll::WheelTarget(GetScrollPos(SB_VERT), zDelta));
    return CBookEditWnd::OnMouseWheel(nFlags, zDelta, pt);
}

void CNovelEditWnd::ScrollPreviewBy(int dx, int dy)
{
    if (m_bSourceShown)
        return;
    if (HasScrollBar(SB_HORZ))
        ScrollTo(SB_HORZ, GetScrollPos(SB_HORZ) - dx);
    if (HasScrollBar(SB_VERT))
        ScrollTo(SB_VERT, GetScrollPos(SB_VERT) - dy);
}
