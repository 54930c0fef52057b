// The folder a file is about to be written into, made when it is missing: a
// program folder copied without its empty Work\ folder, or one the user
// cleared, must still take the files the programs keep there.
#pragma once

#include "AfxCore.h"

// Makes the folder that lpszFile lies in, with any missing folders above it;
// true when it exists afterwards.
BOOL MakeFolderFor(LPCTSTR lpszFile);
