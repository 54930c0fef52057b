/*
 * Brings chosen books into the library folder and takes them out again, updating the records of
 * the CLibrary it was given. AddBook checks the book, settles a name that fits the record's
 * 32-unit file field, copies without overwriting and adds the record last, so a failed copy leaves
 * none behind. RemoveBook copies the file to the Temp folder before it deletes the original and
 * drops the record. SetFolder must come first, since both build their paths on m_strFolder.
 */
#include "LibraryBooks.h"

#include "BareName.h"
#include "BookInfo.h"
#include "Resource.h"
#include "FileFacts.h"

#include <algorithm>

CString CLibraryBooks::LibraryNameFor(const CString& strChosen) const
{
    const CString strName = strChosen.Mid(strChosen.ReverseFind(L'\\') + 1);
    // A cut name would name another book or none: a fitting name of its own.
    return strName.GetLength() <= kFileUnits ? strName : FreeNameLike(strName);
}

CString CLibraryBooks::FreeNameLike(const CString& strName) const
{
    const int nDot = strName.ReverseFind(L'.');
    // An ending longer than 8 units with its dot, or a dot that opens the name, is treated as part
    // of the stem and may be cut.
    const CString strExt = nDot > 0 && strName.GetLength() - nDot <= 8 ? strName.Mid(nDot) : CString();
    const CString strFolder = m_strFolder + L"\\";
    for (int n = 1; n < 1000; ++n)
    {
        CString strTail;
        strTail.Format(L"~%d", n);
        // The stem gives way so that the tail and extension survive whole: for a 40-unit name
        // ending in ".pdf" and n = 1 it is min(36, 32 - 2 - 4) = 26 units, 32 in all.
        const int nStem =
            std::min(strName.GetLength() - strExt.GetLength(), kFileUnits - strTail.GetLength() - strExt.GetLength());
        CString strStem = strName.Left(nStem);
        // Never end between the two halves of a pair.
        if (!strStem.IsEmpty() && strStem[strStem.GetLength() - 1] >= 0xD800 &&
            strStem[strStem.GetLength() - 1] <= 0xDBFF)
            strStem = strStem.Left(strStem.GetLength() - 1);
        const CString strTry = strStem + strTail + strExt;
        if (::GetFileAttributesW(strFolder + strTry) == INVALID_FILE_ATTRIBUTES)
            return strTry;
    }
    // All 999 tails are taken; AddBook passes the book over on an empty name.
    return CString();
}

CString SystemMessage(DWORD nError)
{
    LPWSTR pText = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, nError, 0, reinterpret_cast<LPWSTR>(&pText), 0, nullptr);
    CString strText = n && pText ? CString(pText) : CString();
    if (pText)
        ::LocalFree(pText);
    // System messages end in a line break, which would split the question they are put into.
    strText.Trim();
    if (strText.IsEmpty())
        strText.Format(L"%lu", nError);
    return strText;
}

namespace {

UINT ProblemText(int nCheck)
{
    switch (nCheck)
    {
    case CEntryFolder::BOOK_NO_INFO:
        return IDS_SHELF_BOOK_NO_INFO;
    case CEntryFolder::BOOK_NO_PAGE:
        return IDS_SHELF_BOOK_NO_PAGE;
    default:
        return IDS_SHELF_BOOK_DAMAGED;
    }
}

} // namespace

BOOL CLibraryBooks::AddBook(const CString& strChosen)
{
    CBookInfo book;
    const int nCheck = m_checker.CheckBook(strChosen, book);
    if (nCheck == CEntryFolder::BOOK_NOT_A_BOOK)
        return FALSE; // another kind of file: passed over without a word
    if (nCheck != CEntryFolder::BOOK_OK)
    {
        CString strText;
        strText.Format(AfxLoadText(IDS_SHELF_BAD_BOOK), strChosen.GetString(),
                       AfxLoadText(ProblemText(nCheck)).GetString());
        AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    CString strName = LibraryNameFor(strChosen);
    if (strName.IsEmpty() || !IsBareFileName(strName.GetString()))
        return FALSE;
    INT32 nSize = static_cast<INT32>(FileLength(strChosen));
    // TRUE makes the copy fail when the name exists, so a taken name arrives here as an error like
    // any other.
    while (!::CopyFileW(strChosen, m_strFolder + L"\\" + strName, TRUE))
    {
        const DWORD nError = ::GetLastError();
        const CString strTaken = m_strFolder + L"\\" + strName;
        // The folder is asked, not the error code: only a name that exists leads to a new one on
        // Yes, while other failures retry the same name.
        const BOOL bTaken = ::GetFileAttributesW(strTaken) != INVALID_FILE_ATTRIBUTES;
        CString strAsk;
        strAsk.Format(AfxLoadText(IDS_SHELF_COPY_WHY), strChosen.GetString(),
                      (bTaken ? AfxLoadText(IDS_SHELF_NAME_TAKEN) : SystemMessage(nError)).GetString());
        const int nAnswer = AfxMessageBox(strAsk, MB_YESNOCANCEL | MB_ICONWARNING);
        if (nAnswer == IDCANCEL)
            return FALSE;
        if (nAnswer == IDNO)
        {
            // The book already there is recorded as it is; a name that holds
            // no sound book is not.
            if (!bTaken || m_checker.CheckBook(strTaken, book) != CEntryFolder::BOOK_OK)
                return FALSE;
            // The record will describe the file already in the library, so its length replaces
            // that of the chosen one.
            nSize = static_cast<INT32>(FileLength(strTaken));
            break;
        }
        // Yes: once more, under a free name when this one is taken; a file
        // of the library is never overwritten.
        if (bTaken)
            strName = FreeNameLike(strName);
        if (strName.IsEmpty())
            return FALSE;
    }
    LibraryRecord record = {};
    SetBookInfoText(record.File, 32, strName);
    SetBookInfoText(record.Name, 64, CLibrary::FieldText(book.m_Info.BookName, 64));
    SetBookInfoText(record.Author, 32, CLibrary::FieldText(book.m_Info.Author, 32));
    record.Class = book.m_Info.BookClass;
    record.Pass = book.m_Info.Pass;
    record.Size = nSize;
    return m_library.Add(record);
}

BOOL CLibraryBooks::RemoveBook(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_library.GetCount())
        return FALSE;
    // This refers to the library's own entry, so it must not be used once RemoveAt has run.
    const LibraryRecord& record = m_library[nIndex];
    CString strSource;
    if (!CLibrary::BookPath(m_strFolder, record, strSource))
    {
        // No system call has failed here, so a code is set by hand to give WhyNotRemoved something
        // to put into words.
        m_nRemoveError = ERROR_INVALID_NAME;
        return FALSE;
    }
    // A book of the same file name removed earlier is overwritten there.
    const CString strTarget = RemovedFolder() + L"\\" + CLibrary::FileOf(record);
    // Without its copy in the removed-books folder the book stays where it is.
    if (!::CopyFileW(strSource, strTarget, FALSE))
    {
        m_nRemoveError = ::GetLastError();
        return FALSE;
    }
    ::DeleteFileW(strSource);
    return m_library.RemoveAt(nIndex);
}

CString CLibraryBooks::RemovedFolder()
{
    return AfxGetProgramDir() + L"Temp";
}

CString CLibraryBooks::WhyNotRemoved() const
{
    return SystemMessage(m_nRemoveError);
}
