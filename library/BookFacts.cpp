/*
 * Turns plain integers of a book's record into panel texts and a date, keeping no state between
 * calls.
 */
#include "BookFacts.h"

CString FormatBookSize(INT32 nBytes)
{
    CString strText;
    if (nBytes <= 0)
        return strText;
    if (nBytes < 1024)
        strText.Format(L" %d", nBytes);
    else if (nBytes < 1048576)
        strText.Format(L" %d KB", nBytes / 1024);
    else if (nBytes < 10485760)
        strText.Format(L"%.2f MB", static_cast<double>(nBytes) / 1048576.0);
    else
        strText.Format(L" %d MB", nBytes / 1048576);
    return strText;
}

BookDate DateOfCreatDate(INT32 nCreatDate)
{
    // 372 is 12 times 31, so % 31 finds the day without taking the year off first: 8960 gives
    // 2024, month 2, day 2.
    return {nCreatDate / 372 + 2000, nCreatDate % 372 / 31 + 1, nCreatDate % 31 + 1};
}

CString FormatBookNumber(const BookInfoRecord& info)
{
    CString strText;
    strText.Format(L"NSBN_%.5d_%.5d_%.2d", info.BookNumber, info.CreatDate, info.Ver + 1);
    return strText;
}
