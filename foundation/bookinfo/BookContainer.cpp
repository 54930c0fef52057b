#include "BookContainer.h"

#include "BookInfo.h"
#include "DozazBinder.h"

#include <vector>

// CheckBook, which reads the container in this process, is in
// BookContainerCheck.cpp: a program that only reads book information does
// not take the container library's reading code in with this file.

CBookContainer::Result CBookContainer::ReadBook(LPCTSTR lpszContainer, CBookInfo& book)
{
    book.Clear();
    m_nInfoError = 0;
    std::vector<char> bytes;
    UINT nLength = 0;
    switch (m_binder.ReadInfo(lpszContainer, bytes, nLength))
    {
    case CDozazBinder::INFO_NONE:
        return BOOK_NOT_CONTAINER;
    case CDozazBinder::INFO_TOO_LONG:
        return BOOK_INFO_TOO_LONG;
    default:
        // Unreadable information is zeros, which the parser refuses.
        m_nInfoError = book.ReadBookMessage(bytes.data(), static_cast<int>(nLength));
        return m_nInfoError == 0 ? BOOK_OK : BOOK_NO_INFO;
    }
}
