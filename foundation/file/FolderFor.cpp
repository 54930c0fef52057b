#include "FolderFor.h"

#include <algorithm>

namespace {

BOOL IsFolder(const CString& strPath)
{
    const DWORD nAttributes = ::GetFileAttributesW(strPath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The path without its last part; empty for a drive or a bare name.
CString ParentOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(L'\\'), strPath.ReverseFind(L'/'));
    return nSlash > 0 ? strPath.Left(nSlash) : CString();
}

BOOL MakeFolder(const CString& strFolder)
{
    if (strFolder.IsEmpty() || IsFolder(strFolder))
        return !strFolder.IsEmpty();
    const CString strParent = ParentOf(strFolder);
    // A drive ("C:") or a share's root is no folder to make.
    if (!strParent.IsEmpty() && strParent.Right(1) != L":" && !MakeFolder(strParent))
        return FALSE;
    // Another program may have made it in between: that is success too.
    return ::CreateDirectoryW(strFolder, nullptr) || IsFolder(strFolder);
}

} // namespace

BOOL MakeFolderFor(LPCTSTR lpszFile)
{
    return lpszFile && MakeFolder(ParentOf(lpszFile));
}
