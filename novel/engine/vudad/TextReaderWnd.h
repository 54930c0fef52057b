// The plain-text reader: a text file shown as two-page spreads, in lines or
// in columns, in the font, spacing and background the reader chooses; its
// settings live in the novel section of setup.xml. The open text is a
// document (its path, encoding and decoded text) made when it opens.
#pragma once

#include <memory>
#include <string>

#include "HostCommandMap.h"
#include "HostProtocol.h"
#include "ImageBuffer.h"
#include "LogFont.h"
#include "PageWindow.h"
#include "TextBarDlg.h"
#include "TextDocument.h"
#include "TextPageTable.h"
#include "TextPager.h"
#include "TextSettings.h"

class CTextReaderWnd : public CPageWindow
{
    DECLARE_MESSAGE_MAP()

public:
    CTextReaderWnd();
    ~CTextReaderWnd() override;

    // Open results besides 0.
    enum OpenResult
    {
        OPEN_NO_PATH = 1,
        OPEN_EMPTY_PATH = 2,
        OPEN_UNREADABLE = CTextDocument::OPEN_UNREADABLE, // cannot be read or decoded
        OPEN_NO_PARENT = 4,
    };
    int Open(LPCTSTR lpszPath);
    void CloseDocument();
    // Lays the whole text out again with the settings and shows the spread
    // that holds the first character of the right page shown so far.
    void Relayout();
    void GoToSpread(int nSpread) override;
    int SpreadCount() const override { return m_pages.GetSpreadCount(); }
    int ShownSpread() const override { return m_nPage / 2; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What the reader answers of the host protocol.
    static const CHostCommandMap<CTextReaderWnd>& HostCommands();
    // The open text's encoding; without one, the encoding the next opens in.
    int GetEncoding() const { return m_document ? m_document->GetEncoding() : m_nNextEncoding; }
    // The open text; empty without one.
    const std::wstring& GetText() const;
    int GetPageCount() const { return m_pages.GetPageCount(); }
    int GetCurrentPage() const { return m_nPage; }
    const TextReaderSettings& GetSettings() const { return m_settings; }
    HDC GetBackDC() const { return m_back.GetDC(); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnHostOpen(const CHostArg& arg);
    LRESULT OnHostBookInfo(const CHostArg& arg);
    LRESULT OnHostRelayout(const CHostArg& arg);
    LRESULT OnHostCanClose(const CHostArg& arg);
    BOOL ShowDialogBar(CWnd* pDialogBar) override;
    UINT MenuResource() const override;

    afx_msg void OnRelayout();
    afx_msg void OnSetup();
    afx_msg void OnFont();
    afx_msg void OnQuality(UINT nID);
    afx_msg void OnUpdateQuality(CCmdUI* pCmdUI);
    afx_msg void OnEncoding(UINT nID);
    afx_msg void OnCodePage();
    afx_msg void OnUpdateEncoding(CCmdUI* pCmdUI);

    void ReadSettings();
    void WriteSettings();
    // The window covers its parent's client area; FALSE without a parent.
    BOOL FillParent();
    // The reader's font selected into the drawing context, the one it
    // replaced remembered; put back by DeselectFont.
    void SelectFont();
    void DeselectFont();
    void Paginate();
    void DrawSpread();
    void PaintBackground(int nWidth, int nHeight);
    void DrawBlankSpread();
    void DrawSpine(int nWidth, int nHeight);
    void Reopen(int nEncoding);

    TextReaderSettings m_settings;
    CTextBarDlg m_toolbar;
    CTextPager m_pager;
    CLogFont m_font;
    std::unique_ptr<CTextDocument> m_document;
    // The encoding a text opens in unless its mark says otherwise: the one
    // chosen last, or found in the text opened last (0 system code page,
    // 1 UTF-16LE, 2 UTF-8, else a code page).
    int m_nNextEncoding = 0;
    CTextPageTable m_pages;
    int m_nPage = 0;       // left page of the shown spread
    int m_nDrawnPage = -1; // the page last drawn into the back buffer

    HGDIOBJ m_hPreviousFont = nullptr;
    BOOL m_bFontSelected = FALSE;

    CImageBuffer m_spine;
    CImageBuffer m_spineColumn; // copies of the spine down the window
    // The background picture, decoded once per file name.
    CImageBuffer m_background;
    CString m_strBackground;
    BOOL m_bSizing = FALSE;
};
