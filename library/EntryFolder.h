// Book containers read for the bookshelf: their book information, and
// their entries taken out one at a time into a folder of its own under the
// temporary folder. Owners never share the folder, so that none deletes a
// file another is still reading; the folder goes with its owner. One
// container binder serves all the books an owner reads, so the container
// library is not loaded and freed again for every book.
#pragma once

#include "AfxCore.h"
#include "DozazBinder.h"

#include <string>

class CBookInfo;

class CEntryFolder
{
public:
    CEntryFolder();
    ~CEntryFolder();
    CEntryFolder(const CEntryFolder&) = delete;
    CEntryFolder& operator=(const CEntryFolder&) = delete;

    enum BookCheck
    {
        BOOK_OK = 0,
        BOOK_NOT_A_BOOK, // not a container at all
        BOOK_DAMAGED,    // a container cut short or damaged
        BOOK_NO_INFO,    // no readable book information
        BOOK_NO_PAGE,    // the main page file missing or damaged
    };
    // Whether a file is a sound book: the container's own check, its book
    // information (into book) and its main page file read whole.
    BookCheck CheckBook(const CString& strBook, CBookInfo& book);

    // The book information of a container into a cleared record; FALSE
    // when it has none or it cannot be parsed.
    BOOL ReadInfo(const CString& strBook, CBookInfo& book);
    // The entry of the container as a file of the folder (strFile its
    // path; the caller deletes it). FALSE when the entry name is not a bare
    // file name or the entry cannot be taken out.
    BOOL Extract(const CString& strBook, const CString& strEntry, CString& strFile);

    // The entry's bytes, taken out of the container straight into memory;
    // FALSE when the entry name is not a bare file name or the entry cannot
    // be read whole.
    static BOOL ReadEntry(const CString& strBook, const CString& strEntry, std::string& bytes);

    const CString& GetPath() const { return m_strFolder; }

private:
    BOOL MakeFolder();

    CString m_strFolder;
    CDozazBinder m_binder;
};
