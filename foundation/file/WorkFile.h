// A file written for the user, whole: its bytes go to a work file beside it,
// which is moved over it only when every write and the close succeeded, so
// a failed or short write never leaves half a file where the old one was.
#pragma once

#include "AfxCore.h"

class CWorkFile
{
public:
    // Makes the work file beside lpszTarget (in its folder, so putting it in
    // place is a rename).
    explicit CWorkFile(LPCTSTR lpszTarget);
    // A work file not put in place is deleted.
    ~CWorkFile();
    CWorkFile(const CWorkFile&) = delete;
    CWorkFile& operator=(const CWorkFile&) = delete;

    // False once the work file could not be made, a write failed or it was
    // committed.
    BOOL IsOpen() const { return !m_bFailed; }
    // Appends the bytes; false, and every later call false, when the work
    // file could not be made or a write failed or fell short.
    BOOL Write(const void* pData, DWORD nBytes);
    // Appends the whole of another file, as Write does.
    BOOL WriteFileOf(LPCTSTR lpszSource);
    // Has the system write the bytes to the disk before the work file may
    // replace anything, so a crash leaves the old file or the whole new one;
    // it costs a wait on the disk, so only a document being edited asks for
    // it. False, as Write, when it failed.
    BOOL Flush();
    // Closes the work file and moves it over the target; false, with the
    // target as it was, when any step failed or the target is read-only.
    BOOL Commit();

private:
    void Discard();

    CString m_strTarget;
    CString m_strWork;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    BOOL m_bFailed = FALSE;
};
