#include "ShelfPageView.h"

#include "ShelfPager.h"

BEGIN_MESSAGE_MAP(CShelfPageView, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CShelfPageView::CShelfPageView() = default;

CShelfPageView::~CShelfPageView() = default;

BOOL CShelfPageView::CreateView(CWnd* pParent)
{
    return Create(nullptr, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | 4, CRect(0, 0, 0, 0), pParent, 0xFFFF);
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

void CShelfPageView::LayOut()
{
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CShelfPageView::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, RGB(255, 255, 255));
    return TRUE;
}
