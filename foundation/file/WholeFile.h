// Files read and written whole; every write goes through a work file, so the
// target is either the old file or the whole new one.
#pragma once

#include "AfxCore.h"

#include <string>

// Reads a whole file of at most nMaxBytes into bytes; false when it is
// missing, unreadable or larger (bytes is then unspecified).
BOOL ReadWholeFile(LPCTSTR lpszPath, ULONGLONG nMaxBytes, std::string& bytes);
// Replaces lpszPath with the bytes; false, with the file as it was, when any
// step failed.
BOOL WriteWholeFile(LPCTSTR lpszPath, const void* pData, size_t nBytes);
BOOL WriteWholeFile(LPCTSTR lpszPath, const std::string& bytes);
// Replaces lpszTarget with a copy of lpszSource, as WriteWholeFile does.
BOOL CopyFileIntoPlace(LPCTSTR lpszSource, LPCTSTR lpszTarget);
