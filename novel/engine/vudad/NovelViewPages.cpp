// How a page of a book turns, in the order it happens. A page command of
// the reader (CPageWindow's Previous, Next, First, Last, a typed number, the
// host's go-to-page) arrives at GoToPage with a host index, which counts a
// cover. The layout finds the spread and calls back: OnShowPage (the remark
// layer takes the spread), DrawSpread, which draws it the way of the view's
// kind through DrawPage (a novel's two flowing pages here, a picture book's
// or a test paper's full pages in their classes); while the layout draws it
// asks for the work copies and objects of the spread left to go, and for
// the remarks under and over the text. Then OnPageChanged shows the back
// buffer and tells the host. RedrawPage draws the same spread again in place
// (a remark changed); Paginate cuts the book into spreads first.
#include "NovelView.h"

void CNovelView::GoToPage(int nHostIndex)
{
    if (m_bReporting)
        return;
    m_layout.GoToPage(nHostIndex);
    if (m_document)
        m_document->DropUnfetched();
}

void CNovelView::OnShowPage(int nSpread)
{
    SetStatusText(L"");
    m_remarkLayer.SetSpread(nSpread);
}

bool CNovelView::DrawSpread(BOOL bFirst)
{
    DrawPage(bFirst);
    return true;
}

void CNovelView::DrawPage(BOOL bFirst)
{
    if (m_bReporting)
        return;
    CWaitCursor wait;
    m_layout.DrawPage(bFirst);
}

void CNovelView::DeleteExtractedFiles()
{
    if (m_document)
        m_document->LeavePage();
    m_hotAreas.Clear();
}

void CNovelView::DestroySpreadObjects()
{
    DestroyPageObjects(FALSE);
}

void CNovelView::DrawRemarks(int nLayer)
{
    m_remarkLayer.Draw(nLayer);
}

void CNovelView::OnPageChanged(int nHostIndex)
{
    if (m_hWnd)
        Invalidate(FALSE);
    Notify(PN_PAGE_CHANGED, nHostIndex);
}

void CNovelView::OnBlankPage()
{
    // Nothing else repaints it: no page changed, and the host counts none.
    if (m_hWnd)
        Invalidate(FALSE);
}

void CNovelView::RedrawPage()
{
    if (m_bReporting)
        return;
    DrawPage(FALSE);
    if (m_document)
        m_document->DropUnfetched();
    Invalidate(FALSE);
}

void CNovelView::Paginate()
{
    m_layout.Paginate();
}

int CNovelView::PageNumberToHostIndex(int nPage) const
{
    return (nPage - 1) / 2 + (m_layout.HasCover() ? 1 : 0);
}
