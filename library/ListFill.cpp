/*
 * Stops a list's redrawing on construction; destruction resumes it and requests a repaint.
 */
#include "ListFill.h"

CListFill::CListFill(CListCtrl& list, int nRows) : m_list(list)
{
    m_list.SetRedraw(FALSE);
    if (nRows > 0)
        m_list.SetItemCount(nRows);
}

CListFill::~CListFill()
{
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
}
