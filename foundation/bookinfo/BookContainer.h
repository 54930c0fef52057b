// Opening a book container and deciding whether it holds a good book: the
// one check the bookshelf (adding a book), the packing tool (unpacking) and
// the page views (opening a book) share. Each caller asks for the depth it
// needs and words the outcome in its own messages:
//   ReadBook   the book information only, through the caller's binder (one
//              call for a sound container): what the page views and the
//              packing tool need before they take entries out;
//   CheckBook  the whole check before a book is taken into a library: the
//              container's layout and first entry, the book information,
//              and the main page entry read whole.
#pragma once

#include "AfxCore.h"

class CBookInfo;
class CDozazBinder;

class CBookContainer
{
public:
    // The binder outlives the check.
    explicit CBookContainer(CDozazBinder& binder) : m_binder(binder) {}

    enum Result
    {
        BOOK_OK = 0,
        BOOK_CANNOT_OPEN,   // the file cannot be opened or read (CheckBook)
        BOOK_NOT_CONTAINER, // no container at all (ReadBook: nor unreadable)
        BOOK_DAMAGED,       // a container cut short or damaged (CheckBook)
        BOOK_INFO_TOO_LONG, // claims more book information than any document
        BOOK_NO_INFO,       // book information unreadable or not parsed
        BOOK_NO_PAGE_NAME,  // the information names no main page (CheckBook)
        BOOK_NO_PAGE,       // the main page no bare name or not read whole (CheckBook)
    };

    // The book information into a cleared record: BOOK_OK, BOOK_NOT_CONTAINER,
    // BOOK_INFO_TOO_LONG or BOOK_NO_INFO (the record then holds what the
    // parser took before it stopped).
    Result ReadBook(LPCTSTR lpszContainer, CBookInfo& book);
    // The whole check, stopping at the first fault found; book holds the
    // information read from BOOK_NO_PAGE_NAME on.
    Result CheckBook(LPCTSTR lpszContainer, CBookInfo& book);

    // The parser's code for BOOK_NO_INFO (CBookInfo::MessageResult), else 0.
    int GetInfoError() const { return m_nInfoError; }

private:
    CDozazBinder& m_binder;
    int m_nInfoError = 0;
};
