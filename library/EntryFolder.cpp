/*
 * Reads book containers in two ways: Extract writes an entry to a file in a private folder, while
 * ReadEntry fills a string without needing the folder or the binder. MakeFolder creates the folder
 * at the first Extract, so an object that only reads information leaves nothing on disk. ReadInfo
 * and CheckBook lend the shared binder to a short-lived CBookContainer.
 */
#include "EntryFolder.h"

#include "BareName.h"
#include "BookContainer.h"
#include "BookInfo.h"
#include "EntryRead.h"
#include "Folders.h"
#include "UniqueFile.h"

#include <vector>

CEntryFolder::CEntryFolder() = default;

CEntryFolder::~CEntryFolder()
{
    // RemoveDirectoryW removes only an empty folder, so extracted files must be deleted before the
    // owner goes.
    if (!m_strFolder.IsEmpty())
        ::RemoveDirectoryW(m_strFolder);
}

BOOL CEntryFolder::MakeFolder()
{
    if (!m_strFolder.IsEmpty())
        return TRUE;
    // The folder's name is made here: the system's temporary names overrun
    // their buffer in a temporary folder longer than MAX_PATH - 14.
    const CString strTemp = TemporaryFolder();
    CString strUnique;
    if (strTemp.IsEmpty() || !CreateUniqueFolder(strTemp, L"shf", strUnique))
        return FALSE;
    // Stored only after success, so a failed attempt is tried again at the next call.
    m_strFolder = strUnique;
    return TRUE;
}

BOOL CEntryFolder::Extract(const CString& strBook, const CString& strEntry, CString& strFile)
{
    strFile.Empty();
    // The name is tested before the folder is made; a bare name also keeps the path below inside
    // that folder.
    if (strEntry.IsEmpty() || !IsBareFileName(strEntry.GetString()) || !MakeFolder())
        return FALSE;
    const CString strPath = m_strFolder + L"\\" + strEntry;
    if (m_binder.Extract(strBook, m_strFolder, strEntry) != 0)
    {
        ::DeleteFileW(strPath);
        return FALSE;
    }
    strFile = strPath;
    return TRUE;
}

BOOL CEntryFolder::ReadInfo(const CString& strBook, CBookInfo& book)
{
    book.Clear();
    return CBookContainer(m_binder).ReadBook(strBook, book) == CBookContainer::BOOK_OK;
}

BOOL CEntryFolder::ReadEntry(const CString& strBook, const CString& strEntry, std::string& bytes)
{
    bytes.clear();
    if (strEntry.IsEmpty() || !IsBareFileName(strEntry.GetString()))
        return FALSE;
    return dozaz::readEntry(strBook, strEntry, bytes) == dozaz::READ_ENTRY_OK;
}

CEntryFolder::BookCheck CEntryFolder::CheckBook(const CString& strBook, CBookInfo& book)
{
    switch (CBookContainer(m_binder).CheckBook(strBook, book))
    {
    case CBookContainer::BOOK_OK:
        return BOOK_OK;
    case CBookContainer::BOOK_CANNOT_OPEN:
    case CBookContainer::BOOK_NOT_CONTAINER:
        return BOOK_NOT_A_BOOK;
    case CBookContainer::BOOK_DAMAGED:
        return BOOK_DAMAGED;
    case CBookContainer::BOOK_INFO_TOO_LONG:
    case CBookContainer::BOOK_NO_INFO:
        return BOOK_NO_INFO;
    // Any result not listed above ends here, including one added to CBookContainer later.
    default:
        return BOOK_NO_PAGE;
    }
}
