/*
 * Draws one page of covers and names into an off-screen buffer as tall as the whole page, and
 * paints the window by copying the part scrolled into view. Layout measures the client area, makes
 * the buffer and has Render fill it, so it must run again when the items, the page or the window
 * size change. Scrolling only moves m_nScroll and needs no drawing. A click changes the selection
 * flags, has Render update the buffer and then tells the parent window, which also receives the
 * double clicks that open a book.
 */
#include "CoverView.h"

#include "AfxScoped.h"
#include "BareName.h"
#include "BookInfo.h"
#include "ImageBuffer.h"
#include "Library.h"
#include "Resource.h"
#include "ShelfMessages.h"
#include "ShelfSelection.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CCoverView, CShelfPageView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CCoverView::s_nAnchor = 0;

namespace {

// Scroll steps in pixels: the first for a line of the scroll bar, the second for a wheel message.
const int kLineStep = 89;
const int kWheelStep = 10;

} // namespace

CCoverView::CCoverView() = default;

CCoverView::~CCoverView()
{
    ReleaseBuffer();
}

// The anchor is static, so all cover views share one. It is handed out by reference, so the
// selection code can move it as well as read it.
int& CCoverView::Anchor()
{
    return s_nAnchor;
}

int CCoverView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CShelfPageView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The face comes from the language module: Arial cannot show Chinese
    // names here.
    CString strFace;
    strFace.LoadString(IDS_SHELF_FONT_FACE);
    if (strFace.IsEmpty())
        strFace = L"Arial";
    // The negative height asks for characters 12 units high, not for a line cell of 12.
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, strFace);
    return 0;
}

void CCoverView::OnDestroy()
{
    ReleaseBuffer();
    CShelfPageView::OnDestroy();
}

// The context's own font goes back before the buffer is freed, because a font must not be deleted
// while a device context still holds it. Without a valid buffer there is no font to put back.
void CCoverView::ReleaseBuffer()
{
    if (m_buffer.IsValid())
        ::SelectObject(m_buffer.GetDC(), m_hOldFont);
    m_buffer.Free();
}

void CCoverView::MakeBuffer(int nHeight)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    ScopedClientDC dc(m_hWnd);
    if (m_buffer.Create(dc, rcClient.Width(), nHeight) != 0)
        return;
    // The font stays selected while the buffer lives; ReleaseBuffer puts the
    // context's own back.
    m_hOldFont = ::SelectObject(m_buffer.GetDC(), m_font.GetSafeHandle());
    ::SetBkMode(m_buffer.GetDC(), TRANSPARENT);
}

// Starts the page at its top. The range is set before the position, since Windows limits a
// position to the range in force; the bar is redrawn only with the second call.
void CCoverView::ApplyScrollBar()
{
    m_nScroll = 0;
    if (m_layout.nScrollRange > 0)
    {
        SetScrollRange(SB_VERT, 0, m_layout.nScrollRange, FALSE);
        SetScrollPos(SB_VERT, 0, TRUE);
        ShowScrollBar(SB_VERT, TRUE);
    }
    else
    {
        ShowScrollBar(SB_VERT, FALSE);
    }
}

void CCoverView::Layout()
{
    if (!GetSafeHwnd())
        return;
    CWaitCursor wait;
    ReleaseBuffer();
    // The bar is hidden before measuring, so the columns are worked out from the full width
    // whether or not the previous page had a bar.
    ShowScrollBar(SB_VERT, FALSE);
    CRect rcClient;
    GetClientRect(&rcClient);
    m_nScroll = 0;
    m_layout = CShelfGeometry::CoverLayout(rcClient.Width(), rcClient.Height(), GetItemCount(), m_nPerPage, m_nPage);
    // Without a buffer Render returns at once and OnPaint fills the window with the background
    // colour.
    if (m_layout.HasBuffer())
    {
        ApplyScrollBar();
        // The bar takes part of the width: the buffer follows the client.
        MakeBuffer(m_layout.nBufferHeight);
        Render(FALSE);
    }
    Invalidate();
}

// With bChangedOnly a picture is drawn again only when its selected state differs from
// bDrawnSelected, the state last drawn. This spares opening the book container of every cover on
// each click. Names are redrawn in both cases.
void CCoverView::Render(BOOL bChangedOnly)
{
    if (!m_buffer.GetDC())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!bChangedOnly)
    {
        const HBRUSH hBack = ::CreateSolidBrush(kBackColor);
        RECT rcAll = {0, 0, rcClient.Width(), m_layout.nBufferHeight};
        ::FillRect(m_buffer.GetDC(), &rcAll, hBack);
        ::DeleteObject(hBack);
    }
    // Items are numbered through all pages: with 24 a page, page 2 starts at item 48. In 5 columns
    // its eighth cover, i = 7, stands in column 2 of row 1, both counted from 0.
    const int nFirst = m_nPerPage * m_nPage;
    for (int i = 0; i < m_layout.nOnPage; ++i)
    {
        const int nItem = nFirst + i;
        ShelfItem& item = m_items[static_cast<size_t>(nItem)];
        const int x = CShelfGeometry::CoverX(i % m_layout.nColumns);
        const int y = CShelfGeometry::CoverY(i / m_layout.nColumns);
        // An item without a file is a folder, which has no selected picture: it takes the other
        // branch, and only its name shows the selection.
        if (item.bSelected && !item.strFile.IsEmpty())
        {
            if (!bChangedOnly || !item.bDrawnSelected)
                DrawCover(nItem, x, y, TRUE);
            item.bDrawnSelected = TRUE;
        }
        else if (!bChangedOnly || item.bDrawnSelected)
        {
            if (item.strFile.IsEmpty())
                DrawFolder(x, y);
            else
                DrawCover(nItem, x, y, FALSE);
            item.bDrawnSelected = FALSE;
        }
        DrawName(item, x, y + CShelfGeometry::kNameTop);
    }
}

// The name's box is cleared first, so that an earlier selection mark or text does not show
// through.
void CCoverView::DrawName(const ShelfItem& item, int x, int y)
{
    RECT rcBox = {x, y, x + CShelfGeometry::kCoverWidth, y + CShelfGeometry::kNameHeight};
    const HBRUSH hBack = ::CreateSolidBrush(kBackColor);
    ::FillRect(m_buffer.GetDC(), &rcBox, hBack);
    ::DeleteObject(hBack);
    const CString strName = item.strName.Left(64);
    const UINT nFormat = DT_CENTER | DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_NOPREFIX | DT_EDITCONTROL;
    ::SetTextColor(m_buffer.GetDC(), RGB(0, 0, 0));
    RECT rcText = rcBox;
    // The text is drawn once to learn its height, because the selection mark covers just the lines
    // used. A selected name is then painted over with the mark and drawn again in white.
    const int nHeight = ::DrawTextW(m_buffer.GetDC(), strName, strName.GetLength(), &rcText, nFormat);
    if (!item.bSelected)
        return;
    RECT rcMark = {rcBox.left, rcBox.top, rcBox.right, rcBox.top + std::min<int>(nHeight, rcBox.bottom - rcBox.top)};
    const HBRUSH hMark = ::CreateSolidBrush(kSelectColor);
    ::FillRect(m_buffer.GetDC(), &rcMark, hMark);
    ::DeleteObject(hMark);
    ::SetTextColor(m_buffer.GetDC(), RGB(255, 255, 255));
    rcText = rcBox;
    ::DrawTextW(m_buffer.GetDC(), strName, strName.GetLength(), &rcText, nFormat);
    ::SetTextColor(m_buffer.GetDC(), RGB(0, 0, 0));
}

// Reading the book for its cover also fills the item's author, second name, key word and date. A
// brief the item already has is kept. When the book cannot be read, the entry stays empty and an
// empty page is drawn.
void CCoverView::DrawCover(int nItem, int x, int y, BOOL bSelected)
{
    if (!m_buffer.GetDC() || nItem < 0 || nItem >= GetItemCount())
        return;
    ShelfItem& item = m_items[static_cast<size_t>(nItem)];
    CString strBook = GetLibraryFolder() + item.strFile.Left(32);
    CString strEntry;
    CBookInfo book;
    // The name is tested before the container is opened, so a name with a path in it cannot lead
    // out of the library folder. The test takes the same 32 characters that went into the path.
    if (IsBareFileName(item.strFile.Left(32).GetString()) && m_covers.ReadInfo(strBook, book))
    {
        const BookInfoRecord& info = book.m_Info;
        item.strAuthor = CLibrary::FieldText(info.Author, 32);
        item.strSecondName = CLibrary::FieldText(info.SecondName, 64);
        item.strKeyWord = CLibrary::FieldText(info.KeyWord, 32);
        item.nDate = info.CreatDate;
        if (item.strBrief.IsEmpty())
            item.strBrief = CLibrary::FieldText(info.Brief, 320);
        strEntry = CCoverPicture::CoverEntry(book);
    }
    DrawCoverAt(strBook, strEntry, x, y, bSelected);
}

// The frame has to be in the buffer first, since the cover is blended with the pixels already
// there. Without a frame picture the plain background takes its place, which also wipes the cover
// drawn before.
void CCoverView::DrawCoverAt(const CString& strBook, const CString& strEntry, int x, int y, BOOL bGray)
{
    if (m_pCoverFrame && !m_pCoverFrame->IsEmpty())
        m_pCoverFrame->Draw(m_buffer.GetDC(), x, y);
    else
    {
        RECT rc = {x, y, x + CShelfGeometry::kCoverWidth, y + CShelfGeometry::kCoverHeight};
        const HBRUSH hBack = ::CreateSolidBrush(kBackColor);
        ::FillRect(m_buffer.GetDC(), &rc, hBack);
        ::DeleteObject(hBack);
    }
    CImageBuffer picture;
    if (strEntry.IsEmpty() || !m_covers.Load(strBook, strEntry, picture, this))
    {
        DrawEmptyFrame(x, y);
        return;
    }
    // A selected cover is shown in gray; it is converted before blending, so the frame below keeps
    // its colours.
    if (bGray)
        picture.ConvertToGray();
    picture.DrawBlend(m_buffer.GetDC(), x, y, CCoverPicture::kBlendBlue, CCoverPicture::kBlendGreen,
                      CCoverPicture::kBlendRed);
}

// The frame picture is made for a cover blended over it: alone, its inside
// is a dark block. Without a cover its shadow stays and the inside becomes
// an empty page.
void CCoverView::DrawEmptyFrame(int x, int y)
{
    RECT rc = {x, y, x + CShelfGeometry::kCoverWidth, y + CShelfGeometry::kCoverHeight};
    const HBRUSH hInside = ::CreateSolidBrush(kEmptyCoverColor);
    ::FillRect(m_buffer.GetDC(), &rc, hInside);
    ::DeleteObject(hInside);
    const HBRUSH hLine = ::CreateSolidBrush(kEmptyCoverLine);
    ::FrameRect(m_buffer.GetDC(), &rc, hLine);
    ::DeleteObject(hLine);
}

void CCoverView::DrawFolder(int x, int y)
{
    // The bitmap is declared before the context and the selection, so it is destroyed after both.
    CBitmap bitmap;
    if (!m_buffer.GetDC() || !bitmap.LoadBitmap(IDB_SHELF_FOLDER))
        return;
    BITMAP bm = {};
    ::GetObjectW(static_cast<HBITMAP>(bitmap.GetSafeHandle()), sizeof(bm), &bm);
    ScopedMemoryDC dcPicture(m_buffer.GetDC());
    ScopedSelect select(dcPicture, bitmap.GetSafeHandle());
    ::BitBlt(m_buffer.GetDC(), x, y, std::min<int>(bm.bmWidth, bm.bmWidth / 4 * 4 + 4), bm.bmHeight, dcPicture, 0, 0,
             SRCCOPY);
}

// ---------------------------------------------------------------- painting and scrolling

void CCoverView::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The buffer is copied from row m_nScroll on: scrolled by 89, the window's top line shows row
    // 89 of the page.
    if (m_buffer.GetDC())
        ::BitBlt(dc.GetSafeHdc(), 0, 0, rcClient.Width(), rcClient.Height(), m_buffer.GetDC(), 0, m_nScroll, SRCCOPY);
    else
        dc.FillSolidRect(&rcClient, kBackColor);
}

// OnPaint covers the whole client area, so erasing it first would only cause flicker.
BOOL CCoverView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// The buffer already holds the full page, so a new offset and a repaint are enough. The early
// return leaves an empty view alone.
void CCoverView::ScrollTo(int nPos)
{
    if (GetItemCount() == 0 || m_layout.nColumns == 0 || m_layout.nVisibleRows == 0)
        return;
    m_nScroll = CShelfGeometry::ClampScroll(nPos, m_layout.nScrollRange);
    SetScrollPos(SB_VERT, m_nScroll, TRUE);
    Invalidate();
}

void CCoverView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    switch (nSBCode)
    {
    case SB_LINEUP:
        ScrollTo(m_nScroll - kLineStep);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_nScroll + kLineStep);
        break;
    case SB_PAGEUP:
        ScrollTo(m_nScroll - rcClient.Height());
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_nScroll + rcClient.Height());
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        ScrollTo(m_layout.nScrollRange);
        break;
    // Only the two thumb codes carry a position in nPos; the others move relative to m_nScroll or
    // to an end.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollTo(static_cast<int>(nPos));
        break;
    default:
        break;
    }
}

BOOL CCoverView::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // The step is the same however far the wheel turned: a delta of -120 or of -240 moves the page
    // on by 10 pixels.
    ScrollTo(m_nScroll + (zDelta < 0 ? kWheelStep : -kWheelStep));
    return TRUE;
}

void CCoverView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (nFlags & MK_LBUTTON)
    {
        // The page follows the pointer: dragging from y = 200 up to 180 scrolls 20 pixels further
        // down. The start is then moved along, so each message adds only its own distance.
        ScrollTo(m_nScroll + (m_nDragY - point.y));
        m_nDragY = point.y;
    }
    Default();
}

// ---------------------------------------------------------------- selecting and opening

int CCoverView::HitItem(CPoint point) const
{
    return CShelfGeometry::CoverHit(point.x, point.y, m_nScroll, m_layout.nColumns, m_nPerPage, m_nPage);
}

void CCoverView::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nDragY = point.y;
    SetFocus();
    const int nHit = HitItem(point);
    // The gap after the last cover of a short page can give an index past the items, which counts
    // as a click on empty space.
    if (nHit >= 0 && nHit < GetItemCount())
    {
        CShelfSelection::Click(m_items, nHit, (nFlags & MK_CONTROL) != 0, (nFlags & MK_SHIFT) != 0, Anchor());
        // The flags and the buffer are brought up to date before the parent is told, because
        // SendMessage runs the parent's handler before it returns.
        Render(TRUE);
        Invalidate();
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(UM_SHELF_SEL_CHANGED, 0, 0);
    }
    else if (CShelfSelection::ClearAll(m_items))
    {
        Render(TRUE);
        Invalidate();
    }
    Default();
}

void CCoverView::OnLButtonDblClk(UINT, CPoint point)
{
    const int nHit = HitItem(point);
    if (nHit >= 0 && nHit < GetItemCount())
    {
        // The parent gets the index among all items, not the place on the page.
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(UM_SHELF_OPEN_ITEM, static_cast<WPARAM>(nHit), 0);
    }
    Default();
}
