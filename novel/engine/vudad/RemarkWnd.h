// Base window of the page views: the back buffer of the page with its
// drawing context, the container binder for the window's life, the shared
// language module and the remark file of the open book.
#pragma once

#include "AfxWin.h"
#include "DozazBinder.h"

class CSuperDC;

class CRemarkWnd : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    CRemarkWnd();
    ~CRemarkWnd() override;

    // Draws the current spread again in place and invalidates the window.
    virtual void RedrawPage() {}

    // MakeBackBuffer results besides 0.
    enum BufferResult
    {
        BUFFER_NO_DISPLAY = 1,
        BUFFER_DISPLAY_DEPTH = 2, // display neither 24 nor 32 bits
        BUFFER_NO_BITMAP = 3,
        BUFFER_NO_CONTEXT = 4,
    };
    int MakeBackBuffer(int nWidth, int nHeight);
    // Remembers the book and where its remark file lives.
    void OpenRemarks(LPCTSTR lpszBookPath, LPCTSTR lpszEntry);
    // 0 when the reader cancels saving changed remarks.
    int CanClose();

    // The private folder of this window for the entries it extracts.
    const CString& GetWorkDir() const { return m_strWorkDir; }
    HDC GetBackBufferDC() const { return m_hBackDC; }
    SIZE GetBackBufferSize() const { return m_sizeBack; }
    const CString& GetRemarkPath() const { return m_strRemarkPath; }
    const CString& GetRemarkEntry() const { return m_strRemarkEntry; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void FreeBackBuffer();
    // Makes the private folder (unique per window) when there is none.
    BOOL EnsureWorkDir();
    // Deletes the files listed as extracted, then the folder.
    void DeleteWorkFiles();

    HMODULE m_hPublic = nullptr;
    CSuperDC* m_pDC = nullptr;
    CDozazBinder m_binder;
    CString m_strBookPath;
    BOOL m_bInContainer = FALSE;
    HDC m_hBackDC = nullptr;
    HBITMAP m_hBackBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    SIZE m_sizeBack = {0, 0};
    CString m_strRemarkEntry;
    CString m_strRemarkPath;
    CString m_strDefaultNote;
    BOOL m_bCapture = FALSE;
    int m_nPage = -10;
    CString m_strWorkDir;
    CStringArray m_arrExtracted;
};
