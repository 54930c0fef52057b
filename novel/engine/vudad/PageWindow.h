// The base of the page windows (the book views and the text reader): the
// back buffer of the page with its drawing context, the shared language
// module, the answers to the host and the page commands both give alike.
// What differs reaches the subclass through a few virtuals: how many
// spreads there are, which is shown, going to one and drawing it again.
// The documents stay with the subclasses: a book and a text are read, kept
// and closed differently.
#pragma once

#include <vector>

#include "AfxBackBuffer.h"
#include "AfxScoped.h"
#include "AfxWin.h"
#include "HostCommandMap.h"
#include "HostProtocol.h"

class CSuperDC;

class CPageWindow : public CWnd
{
    DECLARE_MESSAGE_MAP()

public:
    ~CPageWindow() override;

    // ---- what the subclass answers
    // The spreads the host can go to (a book's cover counts as one).
    virtual int SpreadCount() const = 0;
    // The spread shown, as the host counts it.
    virtual int ShownSpread() const = 0;
    virtual void GoToSpread(int nSpread) = 0;
    // Draws the current spread again in place and shows it.
    virtual void RedrawPage() {}

    BOOL IsLoaded() const { return m_bLoaded; }
    HDC GetBackBufferDC() const { return m_back.GetDC(); }
    SIZE GetBackBufferSize() const { return m_back.GetSize(); }
    // The answers to the host both page windows give alike; theirs start
    // from these.
    static const CHostCommandMap<CPageWindow>& HostCommands();

    // MakeBackBuffer results besides 0.
    enum BufferResult
    {
        BUFFER_NO_DISPLAY = 1,
        BUFFER_DISPLAY_DEPTH = 2, // display neither 24 nor 32 bits
        BUFFER_NO_BITMAP = 3,
        BUFFER_NO_CONTEXT = 4,
    };

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnFirst();
    afx_msg void OnLast();
    afx_msg void OnBookInfo();
    afx_msg void OnAbout();
    afx_msg void OnFullScreen();
    LRESULT OnHostAbout(const CHostArg& arg);
    LRESULT OnHostMenuIcons(const CHostArg& arg);
    LRESULT OnHostDialogBar(const CHostArg& arg);
    LRESULT OnHostGoToPage(const CHostArg& arg);
    LRESULT OnHostFullScreen(const CHostArg& arg);
    LRESULT OnHostMenu(const CHostArg& arg);
    LRESULT OnHostIsLoaded(const CHostArg& arg);
    LRESULT OnHostResourceModule(const CHostArg& arg);

    // ---- what the subclass adds to the shared answers
    // Its bar in the host's dialog bar; nonzero when made.
    virtual BOOL ShowDialogBar(CWnd* pDialogBar) = 0;
    // The menu resource the host shows for it.
    virtual UINT MenuResource() const = 0;
    // Commands whose icons follow the page commands' in the menu bitmap.
    virtual std::vector<UINT> MenuIconCommands() const { return {}; }
    // The back buffer was made or freed: m_pDC is the new context or null.
    virtual void OnCanvasChanged() {}

    // Loads the language module of the page engine; whether it was found.
    BOOL LoadPublicModule();
    // A buffer of nWidth x nHeight for the screen: a DIB section at the
    // screen's depth when bDibSection, else a bitmap compatible with it.
    int MakeBackBuffer(int nWidth, int nHeight, BOOL bDibSection);
    void FreeBackBuffer();
    LRESULT Notify(WPARAM nCode, LPARAM lParam);
    void SetStatusText(LPCTSTR lpszText);
    // The animation box, modal; whether it was shown.
    BOOL ShowAnimationBox();

    ScopedModule m_public;
    CBackBuffer m_back;
    CSuperDC* m_pDC = nullptr;
    BOOL m_bLoaded = FALSE;
    BOOL m_bFullScreen = FALSE;

private:
    // The system's font smoothing when the window was made: the reader's
    // quality choices change it, and it is put back when the window goes.
    BOOL m_bSavedSmoothing = FALSE;
};
