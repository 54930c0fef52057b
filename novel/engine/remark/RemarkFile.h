// Where the remarks of an open book live and how they get there: the file
// beside a loose book ("page.rmk" beside "page.txt"), or the remark entry
// of a container, taken out into the book's work folder to be read, written
// there and put back into the container on save. It keeps no window and
// shows nothing: the remark window tells the reader what the results say.
#pragma once

#include "AfxCore.h"

class CBookDocument;
class CDozazBinder;
class CRemarkList;

class CRemarkFile
{
public:
    // The store and the binder outlive this.
    CRemarkFile(CRemarkList& remarks, CDozazBinder& binder);
    CRemarkFile(const CRemarkFile&) = delete;
    CRemarkFile& operator=(const CRemarkFile&) = delete;

    // Reads the remarks of the open book into the store: its remark entry
    // inside a container (the copy taken out is deleted once read), else the
    // file beside the book. Returns the file's name as the reader knows it
    // (the book's path and the entry for a container), empty when a
    // container has no remark entry.
    CString Open(CBookDocument& document);

    // Save results besides 0.
    enum SaveResult
    {
        SAVE_FILE_FAILED = 1,      // the remark file could not be written
        SAVE_CONTAINER_FAILED = 2, // the container did not take the file
    };
    // Writes the remarks, and puts them into a container. On failure
    // strWhere names what could not be written, and remarks the container
    // did not take stay marked as changed.
    int Save(CString& strWhere);
    // The book is closed: a container's copy of its remarks goes.
    void Close();

    const CString& GetBookPath() const { return m_strBookPath; }
    BOOL IsInContainer() const { return m_bInContainer; }
    // A container's remark entry; empty for a loose book or a container
    // without one.
    const CString& GetEntry() const { return m_strEntry; }

private:
    CRemarkList& m_remarks;
    CDozazBinder& m_binder;
    CString m_strBookPath;
    BOOL m_bInContainer = FALSE;
    CString m_strEntry;
};
