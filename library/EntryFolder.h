// A folder of its own under the temporary folder, into which entries of
// book containers are taken out one at a time. Owners never share it, so
// that none deletes a file another is still reading; the folder goes with
// its owner.
#pragma once

#include "AfxCore.h"

class CEntryFolder
{
public:
    CEntryFolder();
    ~CEntryFolder();
    CEntryFolder(const CEntryFolder&) = delete;
    CEntryFolder& operator=(const CEntryFolder&) = delete;

    // The entry of the container as a file of the folder (strFile its
    // path; the caller deletes it). FALSE when the entry name is not a bare
    // file name or the entry cannot be taken out.
    BOOL Extract(const CString& strBook, const CString& strEntry, CString& strFile);

    const CString& GetPath() const { return m_strFolder; }

private:
    BOOL MakeFolder();

    CString m_strFolder;
};
