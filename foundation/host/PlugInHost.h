// The record through which a host shows one plug-in window: chooses the
// plug-in library for a file (the open-book road), loads it from the program
// folder, has it create its window, drives the window with host commands,
// destroys the window and frees the library.
#pragma once

#include "AfxWin.h"
#include "BookInfo.h"
#include "HostProtocol.h"

// Values of the menu-icon answer buffer a host offers.
const int PLUGIN_MENU_ICON_VALUES = 1003;

class CPlugInHost
{
public:
    // Results of the open-book road besides 0 and 20 + n.
    enum Result
    {
        NO_PARENT = 1,
        NO_PATH = 2,
        EMPTY_PATH = 3,
        NO_FILE = 4,
        NO_BOOKINFO = 5,
        NO_PLUGIN = 6,
        CANNOT_LOAD = 9,
        NO_WINDOW = 10,
        EXTRACT_FAILED = 11,
        CLOSE_REFUSED = 12,
        NO_BOOK_TYPE = 13, // a book container whose information names no known kind
        EMPTY_BOOK = 14,   // a book file (.ovk) without a single byte
        EXTRACT_BASE = 20,
        CONTAINER_IN_EDITOR = 30,
        LOAD_NO_PATH = 101,
        LOAD_NO_WINDOW = 102,
        LOAD_NOT_LOADED = 103,
    };

    CPlugInHost();
    virtual ~CPlugInHost();
    CPlugInHost(const CPlugInHost&) = delete;
    CPlugInHost& operator=(const CPlugInHost&) = delete;

    int OpenBook(CWnd* pParent, LPCTSTR lpszPath, BOOL bEditor, int nEncoding);
    int OpenFile(CWnd* pParent, LPCTSTR lpszPath, int nEncoding)
    {
        return OpenBook(pParent, lpszPath, TRUE, nEncoding);
    }
    int NewDocument(CWnd* pParent, LPCTSTR lpszLibrary, int nType);
    int OpenBookshelf(CWnd* pParent);
    // 0; 9 library cannot be loaded (or is not a bare file name); 10 no window.
    int LoadPlugIn(CWnd* pParent, LPCTSTR lpszLibrary, int nType, BOOL bEdit);
    void UnloadPlugIn();
    // A library of that bare file name lies in the program folder: checked
    // before the plug-in shown so far is let go, so that a missing one
    // leaves it open.
    static BOOL LibraryExists(LPCTSTR lpszLibrary);
    int LoadDocument();

    // SendCommand and GetBookInfo results besides 0.
    enum SendResult
    {
        SEND_NO_RECORD = 1,
        SEND_NO_WINDOW = 255,
    };
    int SendCommand(WPARAM nCode, LPARAM lParam);
    int GetBookInfo(BookInfoRecord* pRecord);
    int ShowAbout();
    void GetMenuIcons(UINT16* pBuffer);
    // TRUE when the plug-in placed a window of its own in the dialog bar.
    BOOL SetupDialogBar(CWnd* pDialogBar);
    void GoToPage(int nIndex);
    void SetFullScreen(int nState);
    HMENU GetMenu();
    int IsLoaded();
    HMODULE GetResourceModule();
    void SetEncoding(int nEncoding);
    int CanClose();
    void GetToolBarInfo(INT32* pInfo);
    UINT16 GetAccelerator();
    int HasEncodings();
    // The plug-in's answer to HC_SAVE: 0 when saved (a plug-in that tells
    // nothing answers 0), 255 without a window. A save not made leaves the
    // plug-in's encoding as it was.
    int Save(LPCTSTR lpszPath, int nEncoding);
    int GetEncoding();
    void FontChanged();

    // FindPlugIn results besides 0 (found).
    enum FindResult
    {
        FIND_NO_TABLE = 5,
        FIND_TABLE_UNREADABLE = 6,
        FIND_NO_ENTRY = 7,
        FIND_NO_TYPE = 8,
    };
    int FindPlugIn(LPCTSTR lpszType, CString& strLibrary, int& nType);
    // The type word of a loose file: its first seven characters, or the
    // root element of an XML file; empty when the file cannot be read.
    static BOOL ReadTypeWord(LPCTSTR lpszPath, CString& strType);

    // A box or a dialog of the plug-in runs a message loop, through which
    // the host's windows get messages (a close among them) while the call
    // that showed it has not returned. The plug-in's window and library
    // must outlive such a call, so the host marks its calls into the
    // plug-in (and the open road around them) and a close arriving during
    // one waits until it returns.
    class CCall
    {
    public:
        CCall();
        ~CCall();
        CCall(const CCall&) = delete;
        CCall& operator=(const CCall&) = delete;
    };
    // TRUE while a call into a plug-in runs on this thread.
    static BOOL IsInCall();
    // WM_CLOSE is posted to the window once the outermost call returned.
    static void DeferClose(HWND hWnd);

    // What is wrong, in the message module's words, for a failure of the
    // road that the file itself causes (a damaged container, a container
    // given to the editor); empty for others and without a module. The road
    // shows no box for these: the host names the file and the cause in one.
    CString FailureCause(int nResult) const;

    CWnd* GetWindow() const { return m_pWnd; }
    HWND GetSafeHwnd() const;
    HMODULE GetLibrary() const { return m_hLibrary; }
    const CString& GetPath() const { return m_strPath; }
    void SetMessageModule(HMODULE hModule) { m_hMessageModule = hModule; }
    HMODULE GetMessageModule() const { return m_hMessageModule; }

protected:
    // A string of the message module; empty without one.
    CString MessageText(UINT nID) const;

    ScopedModule m_hLibrary;
    CWnd* m_pWnd = nullptr;
    CString m_strPath;
    HMODULE m_hMessageModule = nullptr;
};
