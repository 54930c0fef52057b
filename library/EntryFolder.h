// Book containers read for the bookshelf: their book information, and
// their entries taken out one at a time into a folder of its own under the
// temporary folder. Owners never share the folder, so that none deletes a
// file another is still reading; the folder goes with its owner. One
// container binder serves all the books an owner reads, so the container
// library is not loaded and freed again for every book.
#pragma once

#include "AfxCore.h"
#include "DozazBinder.h"

class CBookInfo;

class CEntryFolder
{
public:
    CEntryFolder();
    ~CEntryFolder();
    CEntryFolder(const CEntryFolder&) = delete;
    CEntryFolder& operator=(const CEntryFolder&) = delete;

    // The book information of a container into a cleared record; FALSE
    // when it has none or it cannot be parsed.
    BOOL ReadInfo(const CString& strBook, CBookInfo& book);
    // The entry of the container as a file of the folder (strFile its
    // path; the caller deletes it). FALSE when the entry name is not a bare
    // file name or the entry cannot be taken out.
    BOOL Extract(const CString& strBook, const CString& strEntry, CString& strFile);

    const CString& GetPath() const { return m_strFolder; }

private:
    BOOL MakeFolder();

    CString m_strFolder;
    CDozazBinder m_binder;
};
