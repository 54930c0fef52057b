/*
 * Cuts pages at their end tags, draws each one full-size and maps page numbers to host indexes.
 */
#include "PicBookView.h"

CPicBookView::CPicBookView()
{
    m_pszKind = L"PICBOOK";
    SetBookInfoText(m_layout.m_Book.m_Info.Type, 8, m_pszKind);
    m_layout.m_bPageFullTest = false;
}

void CPicBookView::Paginate()
{
    m_layout.PaginateAtPageEnds();
}

void CPicBookView::DrawPage(BOOL bFirst)
{
    if (m_bReporting)
        return;
    CWaitCursor wait;
    m_layout.DrawFullPage(bFirst);
}

int CPicBookView::PageNumberToHostIndex(int nPage) const
{
    // Page 1 gives 0, or 1 with a cover.
    return nPage - 1 + (m_layout.HasCover() ? 1 : 0);
}
