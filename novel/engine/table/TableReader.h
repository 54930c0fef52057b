// Reads one sheet of a table file and hands each of its cells, placed on
// the page, to a sink. The file is read afresh on every call: nothing of it
// is kept between draws.
#pragma once

#include "AfxCore.h"
#include "TableSheet.h"

class CTableSink
{
public:
    virtual ~CTableSink() {}
    // A cell to draw at rect (cells of TYPE below 0 do not come here).
    virtual void OnCell(const TableCell& cell, const RECT& rect) = 0;
    // The file broke off at a token the XML reader refused; the table ends.
    // The text is the token, then the file and what is wrong with it.
    virtual void OnTokenError(const CString& strToken) = 0;
};

// ReadTableSheet results.
enum TableResult
{
    TABLE_DRAWN = 0,
    TABLE_NO_PATH = 1,
    TABLE_UNREADABLE = 2, // the file cannot be opened or its declaration read
    TABLE_BAD_VERSION = 3,
    TABLE_BAD_ENCODING = 4, // only UTF-8 tables are read
    TABLE_NOT_XTABLE = 5,
};

// Sheet `sheet` (from 0) of the table file with its top-left corner at
// (x, y). A sheet that is missing or whose head gives no grid draws nothing
// and still counts as drawn.
// lpszSourceName names the table in messages when lpszPath is a work copy.
int ReadTableSheet(LPCTSTR lpszPath, int sheet, int x, int y, CTableSink& sink, LPCTSTR lpszSourceName = nullptr);
