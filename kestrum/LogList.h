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
    // The list shows at most this many units of a line (the system's own
    // limit for a list item's text); a longer text goes on in further lines.
    static const int kShownUnits = 259;

    // Appends a text at the end and shows it; returns the index of its
    // first line.
    int AddLine(LPCTSTR lpszText, int nPicture);
    // A resource string followed by lpszTail.
    int AddLine(UINT nIdText, LPCTSTR lpszTail, int nPicture);
    CString GetLineText(int nLine) const { return GetItemText(nLine, 0); }
    // The picture of a line, LOG_NONE for none.
    int GetLinePicture(int nLine) const;
    // The column is at least nWidth wide, and wider when a line needs it,
    // so that no line is cut (the list then scrolls sideways).
    void FitColumn(int nWidth);

    // Lines added while a batch is open are drawn once, when it closes: a
    // step that logs thousands of lines must not repaint the list for each.
    void BeginBatch();
    void EndBatch();

private:
    int InsertLine(LPCTSTR lpszText, int nLength, int nPicture);

    int m_nBatch = 0;
    int m_nMinWidth = 0;
    int m_nWidest = 0; // the widest line with its picture and margins
};

// A batch of the log for the time of a scope.
class CLogBatch
{
public:
    explicit CLogBatch(CLogList& log) : m_log(log) { m_log.BeginBatch(); }
    ~CLogBatch() { m_log.EndBatch(); }
    CLogBatch(const CLogBatch&) = delete;
    CLogBatch& operator=(const CLogBatch&) = delete;

private:
    CLogList& m_log;
};
