// One item of the cover and details views: a row of the book list.
#pragma once

#include "AfxCore.h"

struct ShelfItem
{
    CString strFile; // book file in the library folder; empty for a category
    CString strName;
    // From the book's information, filled when its cover is drawn.
    CString strSecondName;
    CString strAuthor;
    CString strKeyWord;
    CString strBrief; // search excerpt, or the book's Brief when empty
    int nNumber = 0;  // size of a book, book count of a category
    int nDate = 0;    // the book's making date
    BOOL bSelected = FALSE;
    BOOL bDrawnSelected = FALSE;
};
