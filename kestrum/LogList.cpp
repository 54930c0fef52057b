/*
 * Appends texts to a one-column list, splitting long ones over several items and widening the
 * column as needed. Both AddLine forms end in InsertLine, which inserts and measures one item and
 * scrolls to it unless a batch is open. Batches nest through a counter, and closing the outermost
 * scrolls and repaints once.
 */
#include "LogList.h"

#include <algorithm>

namespace {

// Room beside a line's text: its picture and the list's margins.
const int kPictureAndMargins = 16 + 14;

// Where a text longer than one line breaks: after the last ", " or blank
// within nMax units, or at nMax when there is none.
int LinePiece(LPCTSTR lpszText, int nLength, int nMax)
{
    if (nLength <= nMax)
        return nLength;
    // The search stops at half of nMax, so an early blank does not leave a very short line. With
    // nMax 259 and the last blank at index 199, the piece is 200 units long, blank included.
    for (int i = nMax; i > nMax / 2; --i)
        if (lpszText[i - 1] == L' ')
            return i;
    return nMax;
}

} // namespace

int CLogList::AddLine(LPCTSTR lpszText, int nPicture)
{
    const int nLength = lstrlenW(lpszText);
    // Negative until a line is in, which lets the loop run once for an empty text.
    int nFirst = -1;
    // The picture stands on the first line only.
    for (int nAt = 0; nAt < nLength || nFirst < 0;)
    {
        const int nPiece = LinePiece(lpszText + nAt, nLength - nAt, kShownUnits);
        const int nLine = InsertLine(lpszText + nAt, nPiece, nFirst < 0 ? nPicture : LOG_NONE);
        if (nFirst < 0)
            nFirst = nLine;
        // Without this an empty text whose insert fails would loop for ever.
        if (nLine < 0)
            break;
        nAt += nPiece;
    }
    return nFirst;
}

int CLogList::InsertLine(LPCTSTR lpszText, int nLength, int nPicture)
{
    // A copy, because a piece in the middle of a text has no terminating zero.
    const CString strText(lpszText, nLength);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = GetItemCount();
    item.pszText = const_cast<LPWSTR>(strText.GetString());
    // I_IMAGENONE leaves the picture place empty.
    item.iImage = nPicture < 0 ? I_IMAGENONE : nPicture;
    const int nLine = InsertItem(&item);
    if (nLine < 0)
        return nLine;
    const int nWidth =
        static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(strText.GetString()))) +
        kPictureAndMargins;
    if (nWidth > m_nWidest)
    {
        m_nWidest = nWidth;
        if (m_nWidest > GetColumnWidth(0))
            SetColumnWidth(0, m_nWidest);
    }
    if (m_nBatch == 0)
        EnsureVisible(nLine, FALSE);
    return nLine;
}

int CLogList::AddLine(UINT nIdText, LPCTSTR lpszTail, int nPicture)
{
    CString strText;
    strText.LoadString(nIdText);
    return AddLine(strText + lpszTail, nPicture);
}

int CLogList::GetLinePicture(int nLine) const
{
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = nLine;
    if (!GetItem(&item) || item.iImage < 0)
        return LOG_NONE;
    return item.iImage;
}

void CLogList::FitColumn(int nWidth)
{
    m_nMinWidth = nWidth;
    // Asking for 300 when the widest line needs 430 leaves the column at 430.
    SetColumnWidth(0, std::max(m_nMinWidth, m_nWidest));
}

void CLogList::BeginBatch()
{
    if (m_nBatch++ == 0)
        SetRedraw(FALSE);
}

void CLogList::EndBatch()
{
    // An unmatched call does nothing, and an inner batch only lowers the counter.
    if (m_nBatch == 0 || --m_nBatch > 0)
        return;
    SetRedraw(TRUE);
    const int nCount = GetItemCount();
    if (nCount > 0)
        EnsureVisible(nCount - 1, FALSE);
    Invalidate();
    UpdateWindow();
}
