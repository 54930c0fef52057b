/*
 * Keeps at most one XOR outline on the page: Show first erases the remembered one, and Erase draws
 * that same shape and rectangle again, which brings the old pixels back.
 */
#include "RemarkBand.h"

#include "SuperDC.h"

void CRemarkBand::Show(CSuperDC* pDC, int nShape, const RECT& rc)
{
    Erase(pDC);
    if (!pDC || nShape == SHAPE_NONE)
        return;
    m_nShape = nShape;
    m_rc = rc;
    Draw(*pDC, nShape, rc);
}

void CRemarkBand::Erase(CSuperDC* pDC)
{
    const int nShape = m_nShape;
    // Cleared even without a context, so a later Erase cannot draw it anew.
    m_nShape = SHAPE_NONE;
    if (pDC && nShape != SHAPE_NONE)
        Draw(*pDC, nShape, m_rc);
}

void CRemarkBand::Draw(CSuperDC& dc, int nShape, const RECT& rc)
{
    switch (nShape)
    {
    case SHAPE_LINE:
        dc.DrawXorLine(rc.left, rc.top, rc.right, rc.bottom);
        break;
    case SHAPE_ELLIPSE:
        dc.DrawXorEllipse(&rc);
        break;
    default:
        dc.DrawXorRect(&rc);
        break;
    }
}
