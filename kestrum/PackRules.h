// The packing tool's rules, apart from its windows: the creation date of a
// book, the main page's entry name, how an imported file is read, where an
// unpacked book and its plain-text copy go, and how chosen books are shown.
#pragma once

#include "AfxCore.h"
#include "BookInfo.h"

#include <string>
#include <utility>
#include <vector>

// CreatDate of a book made on that local date: 372 per year from 2000, 31 per
// month, 1 per day (14 March 2005 gives 1935).
INT32 BookCreationDate(const SYSTEMTIME& date);

// True when a name taken from a book or a file can name a file inside a
// folder: a bare file name, nothing that reaches outside.
BOOL IsBareBookName(const CString& strName);

// The record's FileName for a main page path: the part after the last
// backslash, cut to the record's 32 units. FALSE when that stored name could
// not be found again as an entry of the book (empty, not a bare name once
// cut, or cut differently from the container's own entry names).
BOOL MainPageEntryName(const CString& strMainPath, CString& strName);

// The folder packed for a main page path: up to and including its last
// backslash.
CString MainPageFolder(const CString& strMainPath);

// What the folder of a book holds that will not go into the book as it is.
struct BookFolderReport
{
    BOOL bReadable = TRUE;
    // Names longer than an entry name: the file and the entry it is stored as.
    std::vector<std::pair<CString, CString>> cut;
    // Files that would be stored under one entry name, group by group.
    std::vector<std::vector<CString>> shared;
    // Folders inside, which are not packed.
    std::vector<CString> folders;
};
// Looks at the folder as the container library will pack it into strTarget.
BookFolderReport InspectBookFolder(const CString& strFolder, const CString& strTarget);

// How an imported file is read. A BookMessage document is UTF-8 or system
// code page text starting with "<?xml" exactly; anything else is a page whose
// HEAD tag is read.
enum ImportKind
{
    IMPORT_BOOK_MESSAGE,
    IMPORT_PAGE,
};
// For IMPORT_BOOK_MESSAGE, nStart is where the document starts (after a
// UTF-8 byte-order mark).
ImportKind ClassifyImport(const std::string& bytes, size_t& nStart);

// Folder of one unpacked book: the destination without trailing white
// space, a backslash unless it ends in one, then the book's file name up to
// its first dot. No trailing backslash.
CString UnpackFolder(const CString& strDestination, const CString& strBookPath);

// The plain-text copy of a page: beside it, its name with the last extension
// replaced by "[new].txt" ("page.txt" -> "page[new].txt"; "page" ->
// "page[new].txt").
CString TextCopyPath(const CString& strPagePath);

// The chosen books as the page shows them: one full path, or each file name
// in double quotes followed by a blank.
CString BooksText(const CStringArray& books);

// The file name after the last backslash.
CString FileNamePart(const CString& strPath);
