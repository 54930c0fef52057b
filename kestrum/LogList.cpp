#include "LogList.h"

int CLogList::AddLine(LPCTSTR lpszText, int nPicture)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = GetItemCount();
    item.pszText = const_cast<LPWSTR>(lpszText);
    // I_IMAGENONE leaves the picture place empty.
    item.iImage = nPicture < 0 ? I_IMAGENONE : nPicture;
    const int nLine = InsertItem(&item);
    if (nLine >= 0)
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
