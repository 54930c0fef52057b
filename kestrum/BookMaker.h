// The make step without windows: the book information a make-book page
// collects (imports from a page's HEAD tag or a BookMessage file), the
// fields the make step sets, and the container written from a folder.
#pragma once

#include "AfxCore.h"
#include "BookInfo.h"

#include <string>

class CDozazBinder;

// Results of Make besides the container library's own (0 made, others its
// failure codes).
enum BookMakeResult
{
    BOOK_MADE = 0,
    BOOK_NAME_REFUSED = -1, // the main page's name cannot name the book's entry
    BOOK_NO_WORK_FILE = -2, // the book information could not go through a work file
};

class CBookMaker
{
public:
    // Reads the imported file into the record (both readers keep the fields
    // the text does not name); nothing when it cannot be read.
    void Import(LPCTSTR lpszPath);
    // Fills the fields a make step sets for that day.
    void PrepareRecord(const SYSTEMTIME& today, const CString& strEntryName, int nMode);
    // Packs the folder of the main page into lpszTarget with the record.
    int Make(CDozazBinder& binder, LPCTSTR lpszTarget, const CString& strMainFile, int nMode, const SYSTEMTIME& today);

    CBookInfo m_info;

protected:
    // Writes the record as a BookMessage document and reads it back.
    BOOL RecordBytes(std::string& bytes) const;
};
