// What the bookshelf makes of a library.xml it could not read whole: the
// words for what is wrong. The damaged file itself is kept beside it
// (KeepDamagedCopy) before the shelf writes the file anew.
#pragma once

#include "AfxCore.h"

class CLibraryFile;

class CLibraryDamage
{
public:
    // The string naming what is wrong with the library file after a read
    // (nResult, the reader's result); 0 when nothing is. A file that is
    // missing or empty is no damage: a new library starts so.
    static UINT ProblemOf(const CLibraryFile& file, int nResult, const CString& strPath);
    // The string for the XML reader's result at the damage.
    static UINT DamageText(int nXmlResult);
};
