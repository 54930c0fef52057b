#include "BookOpener.h"

#include "AfxModule.h"
#include "AfxMsgBox.h"
#include "AfxScoped.h"
#include "LibraryBooks.h"
#include "Resource.h"

#include <shellapi.h>

#include <string>

BOOL CBookOpener::Open(HWND hOwner, const CString& strBook)
{
    // Results above 32 mean the shell started something for the book.
    const INT_PTR nShell =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(hOwner, L"open", strBook, nullptr, nullptr, SW_SHOWNORMAL));
    if (nShell > 32)
        return TRUE;
    // No association the shell can read (none written yet, or one the
    // platform keeps where its shell does not look): the reader beside us
    // opens every book of its own library.
    DWORD nError = 0;
    if (StartReader(strBook, nError))
        return TRUE;
    CString strText;
    strText.Format(AfxLoadText(IDS_SHELF_OPEN_FAILED), strBook.GetString(), SystemMessage(nError).GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
    return FALSE;
}

BOOL CBookOpener::StartReader(const CString& strBook, DWORD& nError)
{
    const CString strReader = AfxGetProgramDir() + L"Dedo.exe";
    // The reader takes its whole command line as one path, quotes removed.
    std::wstring command = L"\"" + std::wstring(strReader.GetString()) + L"\" \"" + strBook.GetString() + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessW(strReader, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    {
        nError = ::GetLastError();
        return FALSE;
    }
    ScopedHandle hThread(pi.hThread), hProcess(pi.hProcess);
    return TRUE;
}
