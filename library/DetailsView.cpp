/*
 * Draws one page of items as tall rows into the back buffer inherited from the cover view. Layout
 * works out the page, makes the buffer and calls Render(FALSE), which paints every row on the
 * page; a later Render(TRUE) repaints only what a selection change touched. The two kinds of pass
 * are tied together by each item's bDrawnSelected, which records how its picture stands in the
 * buffer. Render places the picture and hands the text to DrawRowText, which leaves the last lines
 * of a book to DrawBrief.
 */
#include "DetailsView.h"

#include "BookFacts.h"
#include "Resource.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDetailsView, CCoverView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CDetailsView::s_nAnchor = 0;

namespace {

const int kTextLeft = 126;

void FillBox(HDC hdc, int left, int top, int right, int bottom, COLORREF color)
{
    // FillRect leaves out the right and bottom edges, so a width and height passed as right and
    // bottom cover the buffer exactly.
    RECT rc = {left, top, right, bottom};
    const HBRUSH hBrush = ::CreateSolidBrush(color);
    ::FillRect(hdc, &rc, hBrush);
    ::DeleteObject(hBrush);
}

void TextAt(HDC hdc, int x, int y, const CString& strText)
{
    ::TextOutW(hdc, x, y, strText, strText.GetLength());
}

int WidthOf(HDC hdc, const CString& strText)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(hdc, strText, strText.GetLength(), &size);
    return size.cx;
}

} // namespace

CDetailsView::CDetailsView() = default;

CDetailsView::~CDetailsView() = default;

int& CDetailsView::Anchor()
{
    return s_nAnchor;
}

int CDetailsView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // This handler takes the place of the base class's in the message map, so the base has to be
    // called by name; -1 makes the window's creation fail.
    if (CCoverView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CString strFace = AfxLoadText(IDS_SHELF_FONT_FACE);
    if (strFace.IsEmpty())
        strFace = L"Arial";
    m_fontTitle.CreateFont(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, strFace);
    return 0;
}

void CDetailsView::Layout()
{
    if (!GetSafeHwnd())
        return;
    CWaitCursor wait;
    ReleaseBuffer();
    // The bar is hidden before measuring, so the layout starts from the full client width.
    ShowScrollBar(SB_VERT, FALSE);
    CRect rcClient;
    GetClientRect(&rcClient);
    m_nScroll = 0;
    m_layout = CShelfGeometry::DetailsLayout(rcClient.Width(), rcClient.Height(), GetItemCount(), m_nPerPage, m_nPage);
    if (m_layout.HasBuffer())
    {
        // The bar comes before the buffer: showing it narrows the client area, and the buffer
        // takes the client width. Render measures again for the same reason.
        ApplyScrollBar();
        MakeBuffer(m_layout.nBufferHeight);
        Render(FALSE);
    }
    Invalidate();
}

int CDetailsView::HitItem(CPoint point) const
{
    return CShelfGeometry::DetailsHit(point.x, point.y, m_nScroll, m_nPerPage, m_nPage);
}

void CDetailsView::Render(BOOL bChangedOnly)
{
    if (!m_buffer.GetDC())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!bChangedOnly)
        FillBox(m_buffer.GetDC(), 0, 0, rcClient.Width(), m_layout.nBufferHeight, kBackColor);
    // With 10 items a page, page 2 starts at item 20, its row 0.
    const int nFirst = m_nPerPage * m_nPage;
    for (int r = 0; r < m_layout.nOnPage; ++r)
    {
        const int nItem = nFirst + r;
        ShelfItem& item = m_items[static_cast<size_t>(nItem)];
        const int y = CShelfGeometry::DetailsCoverY(r);
        // Kept before the branches below overwrite the flag, because the text test at the end
        // compares old and new state.
        const BOOL bWasSelected = item.bDrawnSelected;
        // On a changed-only pass a newly selected book is drawn here, a deselected one in the next
        // branch, and one whose state is unchanged in neither. Categories never enter this branch,
        // so their flag stays FALSE once drawn and cannot reveal a change; their text is therefore
        // redrawn on every pass.
        if (item.bSelected && !item.strFile.IsEmpty())
        {
            if (!bChangedOnly || !bWasSelected)
                DrawCover(nItem, CShelfGeometry::kMargin, y, TRUE);
            item.bDrawnSelected = TRUE;
        }
        else if (!bChangedOnly || bWasSelected)
        {
            if (item.strFile.IsEmpty())
                DrawFolder(CShelfGeometry::kMargin, y);
            else
                DrawCover(nItem, CShelfGeometry::kMargin, y, FALSE);
            item.bDrawnSelected = FALSE;
        }
        // A category's selection is not drawn on its picture, but its text
        // area shows it.
        if (!bChangedOnly || bWasSelected != item.bDrawnSelected || item.strFile.IsEmpty())
            DrawRowText(item, r, rcClient.Width());
    }
}

void CDetailsView::DrawRowText(const ShelfItem& item, int nRow, int nWidth)
{
    const int yRow = CShelfGeometry::kDetailsRowHeight * nRow;
    const COLORREF crText = item.bSelected ? RGB(255, 255, 255) : RGB(0, 0, 0);
    // The fill wipes the row's previous text and must come before any new text.
    FillBox(m_buffer.GetDC(), CShelfGeometry::kDetailsTextLeft, 17 + yRow, nWidth, 155 + yRow,
            item.bSelected ? kSelectColor : kBackColor);
    ::SetTextColor(m_buffer.GetDC(), crText);

    const CString strName = item.strName.Left(64);
    int nNameWidth = 0;
    {
        ScopedSelect title(m_buffer.GetDC(), m_fontTitle.GetSafeHandle());
        TextAt(m_buffer.GetDC(), kTextLeft, 26 + yRow, strName);
        // Measured while the bold font is selected; the normal font would give another width. A
        // name 120 pixels wide ends at 246, and the second name starts at 256.
        nNameWidth = WidthOf(m_buffer.GetDC(), strName);
    }

    // nNumber has two meanings: the count of books for a category, the file size for a book.
    if (item.strFile.IsEmpty())
    {
        CString strCount;
        strCount.Format(AfxLoadText(IDS_SHELF_BOOK_COUNT), item.nNumber);
        TextAt(m_buffer.GetDC(), kTextLeft, 46 + yRow, strCount);
        return;
    }
    TextAt(m_buffer.GetDC(), 136 + nNameWidth, 30 + yRow, item.strSecondName);
    TextAt(m_buffer.GetDC(), kTextLeft, 46 + yRow, AfxLoadText(IDS_SHELF_AUTHOR) + L":  " + item.strAuthor);
    const BookDate date = DateOfCreatDate(item.nDate);
    CString strDate;
    strDate.Format(AfxLoadText(IDS_SHELF_DATE), date.nYear, date.nMonth, date.nDay);
    TextAt(m_buffer.GetDC(), kTextLeft, 62 + yRow,
           strDate + L"     " + AfxLoadText(IDS_SHELF_SIZE) + L":  " + FormatBookSize(item.nNumber));
    TextAt(m_buffer.GetDC(), kTextLeft, 78 + yRow, AfxLoadText(IDS_SHELF_KEYWORD) + L"  " + item.strKeyWord);
    DrawBrief(item, 94 + yRow, nWidth, crText);
}

void CDetailsView::DrawBrief(const ShelfItem& item, int y, int nWidth, COLORREF crText)
{
    const CString strLabel =
        m_strHighlight.IsEmpty() ? AfxLoadText(IDS_SHELF_BRIEF) + L"  " : AfxLoadText(IDS_SHELF_FOUND) + L":  ";
    const CString strLine = strLabel + item.strBrief;
    // The box ends where the row's fill ends: 94 + 61 = 155. Text below that would survive the
    // next fill.
    RECT rcBrief = {kTextLeft, y, nWidth - 2, y + 61};
    ::SetTextColor(m_buffer.GetDC(), item.bSelected ? RGB(200, 200, 200) : RGB(100, 100, 100));
    // No half-shown last line at the foot of the row.
    ::DrawTextW(m_buffer.GetDC(), strLine, strLine.GetLength(), &rcBrief,
                DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    ::SetTextColor(m_buffer.GetDC(), crText);
    // The label is the start of the line just drawn, so painting it again at the same point only
    // changes its colour from grey to the row's own.
    TextAt(m_buffer.GetDC(), kTextLeft, y, strLabel);
    if (m_strHighlight.IsEmpty())
        return;
    const int nAt = strLine.Find(m_strHighlight);
    if (nAt < 0)
        return;
    ::SetTextColor(m_buffer.GetDC(), RGB(255, 0, 0));
    // The offset counts the label as well as the text before the match: if they measure 80 pixels,
    // the red text starts at 126 + 80 = 206.
    TextAt(m_buffer.GetDC(), kTextLeft + WidthOf(m_buffer.GetDC(), strLine.Left(nAt)), y, m_strHighlight);
    ::SetTextColor(m_buffer.GetDC(), crText);
}
