// The edit window of text books, and the base of the other page-file kinds:
// besides the source it holds a hidden page view of its kind as a preview,
// which the preview command swaps in for the source at the caret's page.
// While the preview shows, the page commands and keys go to it and the
// window scrolls it with its own scroll bars.
#pragma once

#include "BookEditWnd.h"
#include "TagNameList.h"

#include <memory>

class CPagePreview;

class CNovelEditWnd : public CBookEditWnd
{
    DECLARE_DYNAMIC(CNovelEditWnd)
    DECLARE_MESSAGE_MAP()

public:
    // The first line of a new document of this kind.
    static const WCHAR kNovelLine[];

    CNovelEditWnd();
    ~CNovelEditWnd() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Makes the preview view: 0, or -1 when it cannot be made.
    virtual int CreatePreview();

    CWnd* GetPreview() const;
    BOOL IsSourceShown() const { return m_bSourceShown != 0; }
    // Swaps source and preview.
    void TogglePreview();
    // The base window's answers to the host, with the preview's and the kind's.
    static const CHostCommandMap<CNovelEditWnd>& HostCommands();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnHostBookInfo(const CHostArg& arg);
    LRESULT OnHostToolbarInfo(const CHostArg& arg);
    LRESULT OnHostGoToPage(const CHostArg& arg);
    LRESULT OnHostMenu(const CHostArg& arg);
    LRESULT OnHostAccelerator(const CHostArg& arg);
    LRESULT OnHostNewDocument(const CHostArg& arg);
    afx_msg LRESULT OnPluginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnViewPreview();
    afx_msg void OnUpdateViewPreview(CCmdUI* pCmdUI);

    // Creates the page view of a book kind as the preview; 0, or -1.
    int CreatePreviewOf(int nKind);

    // A new document's text: the new-novel wizard's page when it gives one,
    // otherwise the kind's first line.
    virtual void NewDocument();
    void SetFirstLine(LPCTSTR lpszLine);

    void ShowPreview();
    void ShowSource();
    void UpdatePreviewScrollBars();
    // Moves the preview to minus the scroll positions.
    void PlacePreview();
    void ScrollTo(int nBar, int nPos);
    // A scroll bar's request (the same for both bars) while the preview shows.
    void ScrollAsAsked(int nBar, UINT nSBCode, UINT nPos);
    void ScrollPreviewBy(int dx, int dy);
    BOOL HasScrollBar(int nBar) const;
    // The help text of the tag name at the caret, when it is a known tag.
    void ShowTagTip();

    std::unique_ptr<CPagePreview> m_pPreview;
    CTagNameList m_tagNames;
    long m_nSelStart = 0; // the selection when the preview was shown
    long m_nSelEnd = 0;
};
