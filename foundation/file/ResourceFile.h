// Resources handed to code that reads only files (players, cursors, icon
// strips) as files of the temporary folder.
#pragma once

#include "AfxCore.h"

// Results of ResourceToTempFile besides 0.
enum ExportResult
{
    EXPORT_NOT_FOUND = 1,
    EXPORT_NOT_LOCKED = 2,
    EXPORT_NOT_WRITTEN = 3,
};

// Writes resource nID of type lpszType from the current resource module to a
// new file of a name no other call uses in the temporary folder; strName
// holds the name to end it with and receives the full path. The caller
// deletes the file. 0 done, else an ExportResult (strName emptied when the
// file cannot be written).
int ResourceToTempFile(UINT nID, LPCTSTR lpszType, CString& strName);
