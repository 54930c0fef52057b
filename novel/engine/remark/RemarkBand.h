// The XOR outline the remark layer shows while the mouse button is down
// (a new remark's line, frame or ellipse, or the remark being moved or
// resized). Drawn twice it is gone, so the one on the page is remembered
// and erased exactly; a page drawn again under it takes it away, and then
// it must not be drawn (erased) once more.
#pragma once

#include "AfxCore.h"

class CSuperDC;

class CRemarkBand
{
public:
    enum Shape
    {
        SHAPE_NONE,
        SHAPE_LINE, // from the rectangle's top left to its bottom right
        SHAPE_RECT,
        SHAPE_ELLIPSE,
    };

    // Erases the outline shown and shows this one; SHAPE_NONE or no
    // context shows nothing.
    void Show(CSuperDC* pDC, int nShape, const RECT& rc);
    void Erase(CSuperDC* pDC);
    // The page under the outline was drawn again, or its buffer went.
    void Forget() { m_nShape = SHAPE_NONE; }
    int GetShape() const { return m_nShape; }

private:
    static void Draw(CSuperDC& dc, int nShape, const RECT& rc);

    int m_nShape = SHAPE_NONE;
    RECT m_rc = {0, 0, 0, 0};
};
