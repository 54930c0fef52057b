#include "Folders.h"

CString TemporaryFolder()
{
    // Asked again with the length the system says it needs, rather than
    // trusting that the folder fits a fixed buffer.
    CString strPath;
    DWORD nUnits = MAX_PATH + 1;
    for (int i = 0; i < 3; ++i)
    {
        const DWORD nLength = GetTempPathW(nUnits, strPath.GetBuffer(static_cast<int>(nUnits)));
        strPath.ReleaseBuffer(nLength < nUnits ? static_cast<int>(nLength) : 0);
        if (nLength == 0)
            break;
        if (nLength < nUnits)
            return strPath;
        nUnits = nLength + 1;
    }
    return L"";
}
