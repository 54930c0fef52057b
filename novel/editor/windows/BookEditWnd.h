// The markup edit window: one source pane filling the window, a document
// loaded and saved in a chosen encoding, a backup written every 180 s and
// offered back after a crash, the edit commands, and find and replace.
// What needs no window is apart: file names, backups and replacing files in
// CMarkupFile, the pen font in CPenFont, the fixed host answers in
// CMarkupHostAnswers; the document's reading, saving and backup in
// CMarkupDocument, find and replace in CMarkupFindReplace, the clean-up
// commands in CTextCommands.
// The page engine's CreateEditWnd gives it for type 0 and its kind windows
// for the page-file kinds; a host drives it with UM_HOST_COMMAND.
#pragma once

#include "AfxWin.h"
#include "BookRich.h"
#include "HostCommandMap.h"
#include "MarkupDocument.h"
#include "MarkupFindReplace.h"
#include "TextCommands.h"

class CBookEditWnd : public CWnd
{
    DECLARE_DYNAMIC(CBookEditWnd)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kBackupTimer = 1;
    static constexpr UINT kBackupMs = 180000;

    CBookEditWnd();
    ~CBookEditWnd() override;

    // Makes the source pane; FALSE (after telling the user) when it cannot.
    virtual BOOL CreateTextCtrl();

    enum OpenResult
    {
        OPEN_NULL_PATH = 1,
        OPEN_EMPTY_PATH = 2,
        OPEN_UNREADABLE = 3,
        OPEN_KEPT = 4,      // the document in the window was kept (close cancelled, or its save failed)
        OPEN_CANCELLED = 5, // the user stopped a long load: the text stays empty
        OPEN_NO_TEXT_CTRL = 255,
    };
    virtual int OpenFile(LPCTSTR lpszPath);

    enum SaveResult
    {
        SAVE_NO_PATH = 1,
        SAVE_NOT_WRITTEN = 2, // the file is as it was
        SAVE_NO_MEMORY = 4,
        SAVE_BAD_CODE_PAGE = 5, // the encoding names no code page of the system
        SAVE_DECLINED = 6,      // the user kept the file from a lossy text or a change of its encoding
    };
    // lpszPath null: the current path, or PN_SAVE_AS when there is none.
    virtual int SaveFile(LPCTSTR lpszPath);

    // 1 and the decoded text, or 0 with the text empty (the user has been
    // told when the encoding or the bytes were at fault).
    int LoadTextFile(LPCTSTR lpszPath, CString& strText, int nEncoding);
    void SetCurrentPath(LPCTSTR lpszPath);
    // 1 closed, 0 cancelled (or the save asked for did not happen).
    int CloseDocument();
    void ApplyPenFont();

    CBookRich* GetTextCtrl() const { return m_pText; }
    int GetEncoding() const { return m_document.GetEncoding(); }
    const CString& GetCurrentPath() const { return m_document.GetPath(); }
    const CString& GetBackupPath() const { return m_document.GetBackupPath(); }
    HMODULE GetPublicModule() const { return m_hPublic; }
    // Whether files were joined into this document (a join asks first then).
    BOOL IsJoined() const { return m_bJoined; }
    void SetJoined(BOOL bJoined) { m_bJoined = bJoined ? 1 : 0; }
    // PN_STATUS_TEXT to the host; empty clears.
    void ShowStatus(LPCTSTR lpszText);
    // Replace all of the replace dialog with these texts, without the count
    // message (a batch step); FALSE when the user stopped it.
    BOOL ReplaceAllSilently(const CString& strFind, const CString& strReplacement);
    // UM_PLUGIN_NOTIFY to the parent, sent; 0 without a parent.
    LRESULT Notify(WPARAM nCode, LPARAM lParam);
    // What the window answers of the host protocol; the kind windows add theirs.
    static const CHostCommandMap<CBookEditWnd>& HostCommands();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnHostOpen(const CHostArg& arg);
    LRESULT OnHostBookInfo(const CHostArg& arg);
    LRESULT OnHostAbout(const CHostArg& arg);
    LRESULT OnHostToolbarInfo(const CHostArg& arg);
    LRESULT OnHostMenuIcons(const CHostArg& arg);
    LRESULT OnHostMenu(const CHostArg& arg);
    LRESULT OnHostCanClose(const CHostArg& arg);
    LRESULT OnHostIsLoaded(const CHostArg& arg);
    LRESULT OnHostResourceModule(const CHostArg& arg);
    LRESULT OnHostSetEncoding(const CHostArg& arg);
    LRESULT OnHostHasEncodings(const CHostArg& arg);
    LRESULT OnHostSave(const CHostArg& arg);
    LRESULT OnHostGetEncoding(const CHostArg& arg);
    LRESULT OnHostFontChanged(const CHostArg& arg);
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSourceStatus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindNext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReplaceNext(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReplaceAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindSpan(WPARAM wParam, LPARAM lParam);

    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnEditSelectAll();
    afx_msg void OnEditFind();
    afx_msg void OnEditReplace();
    afx_msg void OnInsertSymbol();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateHasText(CCmdUI* pCmdUI);
    // The text clean-up commands and batches go to their own class.
    afx_msg BOOL OnTextCommand(UINT nID);
    afx_msg void OnUpdateRealign(CCmdUI* pCmdUI);

    void NotifyText(WPARAM nCode, LPCTSTR lpszText) { Notify(nCode, reinterpret_cast<LPARAM>(lpszText)); }
    // The pane exists and has the keyboard focus: edit commands act only then.
    BOOL TextHasFocus() const;
    // Writes the text in the encoding through a work file beside the target;
    // bQuiet tells nobody (the backup).
    int WriteText(LPCTSTR lpszTarget, const CString& strText, int nEncoding, BOOL bQuiet);

    CBookRich* m_pText = nullptr;
    CMarkupFindReplace m_findReplace{*this};
    CMarkupDocument m_document{*this};
    int m_bSourceShown = 1;
    int m_bLoaded = 0;
    int m_bJoined = 0;
    ScopedModule m_hPublic;
    CTextCommands m_textCommands{*this};
};
