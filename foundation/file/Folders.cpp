#include "Folders.h"

CString TemporaryFolder()
{
    WCHAR szPath[MAX_PATH + 1] = {};
    const DWORD nLength = GetTempPathW(MAX_PATH + 1, szPath);
    return (nLength > 0 && nLength <= MAX_PATH) ? szPath : L"";
}
