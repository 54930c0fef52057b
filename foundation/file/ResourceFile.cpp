#include "ResourceFile.h"

#include "Folders.h"
#include "WholeFile.h"

namespace {

// Reserves a new, empty file of a name no other export uses: several
// programs, and several windows of one, export the same resource under the
// same name and delete their copy once read, so each copy gets a name of its
// own (the process and a running number), and a file that is already there
// is never replaced. Empty when none can be made.
CString ReserveExportName(LPCTSTR lpszName)
{
    static volatile LONG s_nExported = 0;
    const CString strDir = TemporaryFolder();
    for (int nAttempt = 0; nAttempt < 100; ++nAttempt)
    {
        CString strPath;
        strPath.Format(L"%s%lu-%ld-%s", static_cast<LPCTSTR>(strDir), GetCurrentProcessId(),
                       InterlockedIncrement(&s_nExported), lpszName);
        HANDLE hFile = CreateFileW(strPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            CloseHandle(hFile);
            return strPath;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return CString();
}

} // namespace

int ResourceToTempFile(UINT nID, LPCTSTR lpszType, CString& strName)
{
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hResource = FindResourceW(hModule, MAKEINTRESOURCEW(nID), lpszType);
    if (hResource == nullptr)
        return EXPORT_NOT_FOUND;
    HGLOBAL hData = LoadResource(hModule, hResource);
    const void* pBytes = hData ? LockResource(hData) : nullptr;
    if (pBytes == nullptr)
        return EXPORT_NOT_LOCKED;
    const DWORD nSize = SizeofResource(hModule, hResource);

    const CString strPath = ReserveExportName(strName);
    if (strPath.IsEmpty() || !WriteWholeFile(strPath, pBytes, nSize))
    {
        if (!strPath.IsEmpty())
            DeleteFileW(strPath);
        strName.Empty();
        return EXPORT_NOT_WRITTEN;
    }
    strName = strPath;
    return 0;
}
