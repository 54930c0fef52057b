// The make step without windows: the book information a make-book page
// collects (imports from a page's HEAD tag or a BookMessage file), the
// fields the make step sets, and the container written from a folder.
#pragma once

#include "AfxCore.h"
#include "BookInfo.h"
#include "PackRules.h"

#include <string>

class CDozazBinder;

// Results of Make besides the container library's own (0 made, others its
// failure codes).
enum BookMakeResult
{
    BOOK_MADE = 0,
    BOOK_NAME_REFUSED = -1, // the main page's name cannot name the book's entry
    BOOK_NO_WORK_FILE = -2, // the book information could not go through a work file
    BOOK_NO_TYPE = -3,      // nothing imported names the book's type
    BOOK_NAMES_SHARED = -4, // two files of the folder would be stored under one entry name
};

// The container library's failures of a make step, as the log words them.
enum BookCreateFailure
{
    CREATE_NOT_WRITTEN = 5,      // the book file cannot be created or written
    CREATE_BAD_ARGUMENT = 9,     // no book file or folder
    CREATE_FILE_UNREADABLE = 11, // a file of the folder cannot be read
    CREATE_NO_LIBRARY = 20,      // the container library or its export is missing
};
// The resource string that words a nonzero result of the container library.
UINT CreateFailureText(int nResult);
// The file or folder that failure is about, named after its words: the book
// file, or the folder being packed; empty when it concerns neither.
CString CreateFailureSubject(int nResult, const CString& strTarget, const CString& strMainFile);

enum ImportResult
{
    IMPORT_NO_FILE,    // no file named
    IMPORT_DONE,       // read into the record
    IMPORT_UNREADABLE, // the file cannot be read or decoded; the record is unchanged
};

// What a make step did besides making the book, for the log.
struct BookMakeReport
{
    // The information was imported from the main page by the make step itself.
    ImportResult autoImport = IMPORT_NO_FILE;
    BOOL bInspected = FALSE;
    BookFolderReport folder;
};

class CBookMaker
{
public:
    // Reads the imported file into the record (both readers keep the fields
    // the text does not name); nothing when it cannot be read. pKind, when
    // given, learns whether the file was a BookMessage document or a page.
    ImportResult Import(LPCTSTR lpszPath, ImportKind* pKind = nullptr);
    // Fills the fields a make step sets for that day.
    void PrepareRecord(const SYSTEMTIME& today, const CString& strEntryName, int nMode);
    // Packs the folder of the main page into lpszTarget with the record. A
    // record without a type is first filled from the main page; a book whose
    // type is still unknown, or two of whose files would share an entry
    // name, is refused before anything is written.
    int Make(CDozazBinder& binder, LPCTSTR lpszTarget, const CString& strMainFile, int nMode, const SYSTEMTIME& today,
             BookMakeReport& report);

    CBookInfo m_info;

protected:
    BOOL HasType() const;
    // Writes the record as a BookMessage document and reads it back.
    BOOL RecordBytes(std::string& bytes) const;
};
