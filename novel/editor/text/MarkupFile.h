// The file side of a markup document, apart from its window so that it is
// tested without a screen: the names in a path, the backup copy's name, the
// encoding a file's mark fixes, and replacing a file only once its new bytes
// are all on disk.
#pragma once

#include "AfxCore.h"

#include <string>

class CMarkupFile
{
public:
    // Either slash separates folders: a path typed on a command line may
    // hold forward ones.
    static CString FileNameOf(const CString& strPath);
    // With its trailing slash; empty for a bare name.
    static CString FolderOf(const CString& strPath);

    // The backup copy of a document under strProgramDir: "work\~$", a mark
    // of the document's full path, and its file name.
    static CString BackupPathOf(const CString& strProgramDir, LPCTSTR lpszPath);

    // The encoding that a file's byte-order mark fixes; -1 without a mark or
    // file.
    static int MarkedEncodingOf(LPCTSTR lpszPath);

    // Writes the bytes to a work file beside the target and moves it over
    // the target; false (and no work file left) when any step fails or the
    // target is read-only.
    static bool Replace(LPCTSTR lpszTarget, const std::string& bytes);
};
