// Texts of the bookshelf's information panel that come from numbers: a
// book's size, its making date and its book number.
#pragma once

#include "AfxCore.h"
#include "BookInfo.h"

// Empty for 0 bytes; " %d" below 1 KB; " %d KB" below 1 MB; "%.2f MB"
// below 10 MB; " %d MB" above.
CString FormatBookSize(INT32 nBytes);

struct BookDate
{
    int nYear;
    int nMonth;
    int nDay;
};
// CreatDate counts 372 a year from 2000 and 31 a month.
BookDate DateOfCreatDate(INT32 nCreatDate);

// "NSBN_%.5d_%.5d_%.2d": book number, making date and version + 1.
CString FormatBookNumber(const BookInfoRecord& info);
