// The scrapbook of the editors: ten texts (slots 0 to 9) in "_scb.tmp" of the
// temporary folder, shared by every editor process; each text is its UTF-16LE
// code units and a zero unit. A missing file or a shorter one has empty
// slots. A damaged file (an odd number of bytes, more than ten texts, or too
// large to read) is not taken for slots: loading says so and gives an empty
// text; storing starts a new scrapbook holding only the stored slot and says
// so. The file is replaced whole, through a work file.
#pragma once

#include "AfxCore.h"

// Results of SaveScrap and LoadScrap besides 0.
enum ScrapResult
{
    SCRAP_DAMAGED = 1,     // the file was damaged (the user has been told)
    SCRAP_NOT_WRITTEN = 2, // the new file could not be written; nothing changed
    SCRAP_NO_SLOT = 3,     // slot outside 0 to 9
};

int SaveScrap(int nSlot, LPCTSTR lpszText);
int LoadScrap(int nSlot, CString& strText);
