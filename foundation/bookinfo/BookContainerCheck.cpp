/*
 * Judges a container in stages that build on one another: its layout, then its book information,
 * then the page entry that this information names. The page stage takes the name from the record
 * ReadBook has filled, so the order cannot change.
 */
#include "BookContainer.h"

#include "BareName.h"
#include "BookInfo.h"
#include "EntryRead.h"

#include <string>

namespace {

CBookContainer::Result LayoutResult(int nCheck)
{
    switch (nCheck)
    {
    case dozaz::READ_ENTRY_OK:
        return CBookContainer::BOOK_OK;
    case dozaz::READ_ENTRY_CANNOT_OPEN:
        return CBookContainer::BOOK_CANNOT_OPEN;
    case dozaz::READ_ENTRY_NOT_CONTAINER:
        return CBookContainer::BOOK_NOT_CONTAINER;
    // Codes not listed here count as damage, so a new one cannot pass as a good container.
    default:
        return CBookContainer::BOOK_DAMAGED;
    }
}

} // namespace

CBookContainer::Result CBookContainer::CheckBook(LPCTSTR lpszContainer, CBookInfo& book)
{
    // Cleared before the layout check, so an early return leaves no data from an earlier book.
    book.Clear();
    m_nInfoError = 0;
    const Result layout = LayoutResult(dozaz::checkContainer(lpszContainer));
    if (layout != BOOK_OK)
        return layout;
    const Result info = ReadBook(lpszContainer, book);
    if (info != BOOK_OK)
        return info;
    // A name of 32 units has no terminating zero, so the length is bounded by the field.
    const CString strPage(book.m_Info.FileName, static_cast<int>(wcsnlen(book.m_Info.FileName, 32)));
    if (strPage.IsEmpty())
        return BOOK_NO_PAGE_NAME;
    // The page is read into memory, not written anywhere: the check leaves
    // no file behind.
    std::string page;
    // The name is tested first, so one that IsBareFileName refuses never reaches readEntry.
    if (!IsBareFileName(strPage.GetString()) ||
        dozaz::readEntry(lpszContainer, strPage.GetString(), page) != dozaz::READ_ENTRY_OK)
        return BOOK_NO_PAGE;
    return BOOK_OK;
}
