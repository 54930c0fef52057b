// Books going into the library folder and out of it: a chosen book checked,
// copied in under a name of its own and recorded; a removed book moved into
// the program folder's Temp\ and its record dropped. The records are the
// bookshelf's; the folder is the one library.xml lies in.
#pragma once

#include "AfxCore.h"
#include "EntryFolder.h"
#include "Library.h"

// The system's words for an error code, on one line.
CString SystemMessage(DWORD nError);

class CLibraryBooks
{
public:
    explicit CLibraryBooks(CLibrary& library) : m_library(library) {}

    void SetFolder(const CString& strFolder) { m_strFolder = strFolder; }

    // Copies a chosen book into the library folder and records it; FALSE
    // when it is passed over. A damaged book is refused with one message;
    // a name already taken asks whether to copy it again under a free name
    // (Yes), to record the book already there (No) or to pass it over.
    BOOL AddBook(const CString& strChosen);
    // Moves a book into the removed-books folder and drops its record;
    // FALSE (the book stays) when it cannot be moved.
    BOOL RemoveBook(int nIndex);
    // The removed-books folder: the program folder's Temp (never made here).
    static CString RemovedFolder();
    // Why the last RemoveBook that failed could not move its book.
    CString WhyNotRemoved() const;

    // A name of at most 32 units under which a chosen file can go into the
    // library folder.
    CString LibraryNameFor(const CString& strChosen) const;
    // A name like strName, of at most 32 units, that no file of the library
    // folder has; empty when none is found.
    CString FreeNameLike(const CString& strName) const;

    static constexpr int kFileUnits = 32;

private:
    CLibrary& m_library;
    CString m_strFolder;
    CEntryFolder m_checker;
    DWORD m_nRemoveError = 0;
};
