// The application object: entry work, the message loop, profile values and
// the recent-file list.
#pragma once

#include "AfxWin.h"

// Standard commands.
#define ID_FILE_OPEN       0xE101
#define ID_FILE_CLOSE      0xE102
#define ID_FILE_MRU_FILE1  0xE110
#define ID_FILE_MRU_FILE16 0xE11F
#define ID_APP_ABOUT       0xE140
#define ID_APP_EXIT        0xE141
#define ID_HELP_INDEX      0xE142

// ---------------------------------------------------------------- recent files

// The recent-file list: newest first, kept in the application's profile.
class CRecentFileList
{
public:
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    int GetCount() const;
    CString operator[](int nIndex) const { return m_arrNames[nIndex]; }
    // Puts the path at the top (a path already listed moves up).
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Menu items from the item of the update: "&1 path" ...; the first
    // item's own text, disabled, when the list is empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    UINT m_nStart;
    CString m_strSection;
    CString m_strEntryFormat;
    int m_nSize;
    CStringArray m_arrNames;
    CString m_strOriginal;
};

// ---------------------------------------------------------------- application

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
    DECLARE_MESSAGE_MAP()

public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop; returns ExitInstance's result.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // A file from the recent-file list or dropped on the main frame; a null
    // answer (nothing opened) removes a recent-file entry just used.
    virtual CWnd* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // Profile: HKCU\Software\<key>\<application name>\<section>.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // Open key of a section (created when missing), or null; caller closes.
    HKEY GetSectionKey(LPCTSTR lpszSection);

    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    BOOL Enable3dControls() { return TRUE; }

    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
    CRecentFileList* m_pRecentFileList = nullptr;

protected:
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
};

// The application object of this module (null when it has none).
CWinApp* AfxGetApp();
// Entry work of a program: InitInstance, the loop, ExitInstance.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Switches on Windows sockets for the process; FALSE when unavailable.
BOOL AfxSocketInit();
BOOL AfxOleInit();
void AfxEnableControlContainer();
