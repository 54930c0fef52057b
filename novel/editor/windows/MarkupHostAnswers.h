// The markup edit window's fixed answers to a host's questions: which file
// is open, which tool bar and menu icons it has. They fill the host's
// buffers and need no window.
#pragma once

#include "AfxCore.h"

struct BookInfoRecord;

class CMarkupHostAnswers
{
public:
    // The file name of strPath, cut to the record's room.
    static void FillFileName(BookInfoRecord& record, const CString& strPath);
    // pInt[0] 0 asks for the first tool bar (its ids follow); any other
    // asks for the next, and there is none.
    static void FillToolbarInfo(INT32* pInt);
    // kEditMenuIconValues values: the bitmap and the commands it draws.
    static void FillMenuIcons(void* pBuffer);
};
