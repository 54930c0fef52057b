// The tool's message log: a one-column list in which every step of a task
// leaves a line with a state picture. It only grows.
#pragma once

#include "AfxWin.h"

enum LogPicture
{
    LOG_NONE = -1, // the first line of a task
    LOG_DONE = 0,
    LOG_FAILED = 1,
    LOG_REFUSED = 2,
};

class CLogList : public CListCtrl
{
public:
    // Appends a line at the end and shows it; returns its index.
    int AddLine(LPCTSTR lpszText, int nPicture);
    // A resource string followed by lpszTail.
    int AddLine(UINT nIdText, LPCTSTR lpszTail, int nPicture);
    CString GetLineText(int nLine) const { return GetItemText(nLine, 0); }
    // The picture of a line, LOG_NONE for none.
    int GetLinePicture(int nLine) const;
};
