// A list filled row by row redraws itself after every row; with many rows
// that is most of the time the filling takes. For the life of a CListFill
// drawing is held off (and the rows to come allotted at once); the list is
// drawn once afterwards.
#pragma once

#include "AfxWin.h"

class CListFill
{
public:
    explicit CListFill(CListCtrl& list, int nRows = 0);
    ~CListFill();
    CListFill(const CListFill&) = delete;
    CListFill& operator=(const CListFill&) = delete;

private:
    CListCtrl& m_list;
};
