/*
 * Writes fixed answers into buffers the host supplies, keeping no state between calls. None of the
 * functions is told a buffer's size, so the caller must provide room for the full answer.
 */
#include "MarkupHostAnswers.h"

#include "BookInfoRecord.h"
#include "EditMessages.h"
#include "MarkupFile.h"
#include "Resource.h"

#include <cstring>

void CMarkupHostAnswers::FillFileName(BookInfoRecord& record, const CString& strPath)
{
    const CString name = CMarkupFile::FileNameOf(strPath);
    const int n = name.GetLength() < 31 ? name.GetLength() : 31;
    // Clearing the whole field first ends a short name with zeros and leaves nothing of an earlier
    // one. A name of 40 characters keeps its first 31.
    ZeroMemory(record.FileName, sizeof(record.FileName));
    memcpy(record.FileName, static_cast<LPCTSTR>(name), n * sizeof(WCHAR));
}

void CMarkupHostAnswers::FillToolbarInfo(INT32* pInt)
{
    // The first value is both question and answer: 0 is overwritten with the tool bar's id and two
    // more values follow, while anything else comes back as 0 to end the listing.
    if (pInt[0] == 0)
    {
        pInt[0] = IDR_MARKUP_TOOLBAR;
        pInt[1] = IDB_MARKUP_TOOLBAR;
        pInt[2] = 0;
    }
    else
        pInt[0] = 0;
}

void CMarkupHostAnswers::FillMenuIcons(void* pBuffer)
{
    // The order is fixed: three colour values, the bitmap, two sizes, twelve commands and the
    // closing 0, 19 in all. As 16-bit values they need 38 bytes in the host's buffer.
    static const UINT16 kIcons[kEditMenuIconValues] = {238,
                                                       242,
                                                       251,
                                                       IDB_MARKUP_TOOLBAR,
                                                       16,
                                                       16,
                                                       ID_MARKUP_FILE_NEW,
                                                       ID_MARKUP_FILE_OPEN,
                                                       ID_MARKUP_FILE_SAVE,
                                                       ID_EDIT_UNDO,
                                                       ID_EDIT_REDO,
                                                       ID_EDIT_CUT,
                                                       ID_EDIT_COPY,
                                                       ID_EDIT_PASTE,
                                                       ID_EDIT_FIND,
                                                       ID_EDIT_REPLACE,
                                                       ID_MARKUP_SCRAPBOOK,
                                                       ID_MARKUP_HELP,
                                                       0};
    memcpy(pBuffer, kIcons, sizeof(kIcons));
}
