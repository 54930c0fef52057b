/*
 * Holds the items, page size and paths that a derived view's Layout draws from.
 */
#include "ShelfPageView.h"

#include "ShelfPager.h"

CShelfPageView::CShelfPageView() = default;

CShelfPageView::~CShelfPageView() = default;

BOOL CShelfPageView::CreateView(CWnd* pParent)
{
    return Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParent, 0xFFFF);
}

void CShelfPageView::SetItems(std::vector<ShelfItem> items, int nPerPage)
{
    m_items = std::move(items);
    m_nPage = 0;
    m_nPerPage = nPerPage > 0 ? nPerPage : 1;
}

int CShelfPageView::GetPageCount() const
{
    return CShelfPager::PagesFor(GetItemCount(), m_nPerPage);
}

CString CShelfPageView::GetLibraryFolder() const
{
    // C:\books\list.xml gives C:\books\, while a path without a backslash gives an empty string,
    // as -1 + 1 keeps 0 characters.
    return m_strLibraryPath.Left(m_strLibraryPath.ReverseFind(L'\\') + 1);
}
