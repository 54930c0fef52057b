// The document of a markup edit window: the file it came from, the encoding
// it is read and written in, and its backup copy. It asks the user where a
// text or a file could be lost or changed, and leaves the window's panes,
// timers and host messages to the window.
#pragma once

#include "AfxWin.h"

class CBookEditWnd;

class CMarkupDocument
{
public:
    explicit CMarkupDocument(CBookEditWnd& wnd) : m_wnd(wnd) {}

    int GetEncoding() const { return m_nEncoding; }
    void SetEncoding(int nEncoding) { m_nEncoding = nEncoding; }
    const CString& GetPath() const { return m_strPath; }
    const CString& GetBackupPath() const { return m_strBackupPath; }
    // A new path drops the backup of the old one.
    void SetPath(LPCTSTR lpszPath);

    // The file (or its backup, when the user takes it back) into the pane:
    // 0, or the window's OPEN_UNREADABLE or OPEN_CANCELLED.
    int Read(const CString& strPath);
    // 1 and the decoded text, or 0 with the text empty (the user has been
    // told when the encoding or the bytes were at fault).
    int Load(LPCTSTR lpszPath, CString& strText, int nEncoding);
    // The pane's text to lpszPath, or to the document's path when null; 0
    // or the window's SAVE_ codes.
    int Save(LPCTSTR lpszPath);
    // Writes the text in the encoding through a work file beside the
    // target; bQuiet tells nobody (the backup).
    int Write(LPCTSTR lpszTarget, const CString& strText, int nEncoding, BOOL bQuiet);
    // Whether the pane's text may go: a modified one is saved first when
    // the user asks for it, and kept when the save did not happen.
    BOOL MayDiscard();
    // No file any more: the path is forgotten and the backup deleted.
    void Forget();
    // The pane's text to the backup copy, in UTF-16.
    void WriteBackup();

private:
    CBookEditWnd& m_wnd;
    int m_nEncoding = 0;
    CString m_strPath;
    CString m_strBackupPath;
};
