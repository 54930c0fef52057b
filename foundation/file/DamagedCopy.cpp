/*
 * Finds a name beside the file for its copy, trying numbers 1 to 999. A free name takes the copy;
 * a taken one is reused if its bytes match.
 */
#include "DamagedCopy.h"

#include "WholeFile.h"

#include <string>

namespace {
// Files kept by the programs are small; a larger one is copied without the
// comparison with earlier copies.
const ULONGLONG kMaxComparedBytes = 64u << 20;
} // namespace

CString KeepDamagedCopy(LPCTSTR lpszPath)
{
    const CString strPath = lpszPath ? lpszPath : L"";
    const int nSlash = strPath.ReverseFind(L'\\');
    const int nDot = strPath.ReverseFind(L'.');
    // A dot before the last backslash belongs to a folder name, not to an extension.
    const bool hasExtension = nDot > nSlash;
    const CString strStem = hasExtension ? strPath.Left(nDot) : strPath;
    const CString strExtension = hasExtension ? strPath.Mid(nDot) : CString();
    if (strStem.IsEmpty() || nSlash + 1 >= strPath.GetLength())
        return CString();
    std::string damaged;
    // A file that is too large or unreadable is not compared, so the search goes on to a free
    // name.
    const BOOL bCompared = ReadWholeFile(strPath, kMaxComparedBytes, damaged);
    for (int n = 1; n < 1000; ++n)
    {
        CString strSuffix;
        strSuffix.Format(n == 1 ? L".damaged" : L".damaged~%d", n);
        const CString strTry = strStem + strSuffix + strExtension;
        // TRUE makes the copy fail if the name was taken since the check, so no file is
        // overwritten.
        if (::GetFileAttributesW(strTry) == INVALID_FILE_ATTRIBUTES)
            return ::CopyFileW(strPath, strTry, TRUE) ? strTry : CString();
        std::string earlier;
        if (bCompared && ReadWholeFile(strTry, kMaxComparedBytes, earlier) && earlier == damaged)
            return strTry;
    }
    return CString();
}
