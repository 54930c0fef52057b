/*
 * Picks the message string for a library file that was not read whole, from the reader's recorded
 * damage first and its result code second.
 */
#include "LibraryDamage.h"

#include "LibraryFile.h"
#include "Resource.h"
#include "FileFacts.h"

UINT CLibraryDamage::ProblemOf(const CLibraryFile& file, int nResult, const CString& strPath)
{
    // Read returns READ_OK even for a file damaged part way, so nResult alone would miss this
    // case.
    if (file.GetDamage() != 0)
        return DamageText(file.GetDamage());
    if (nResult == CLibraryFile::READ_BAD_VERSION || nResult == CLibraryFile::READ_BAD_ENCODING ||
        nResult == CLibraryFile::READ_BAD_ROOT ||
        (nResult == CLibraryFile::READ_CANNOT_OPEN && FileLength(strPath) > 0))
        return IDS_SHELF_XML_NOT_LIBRARY;
    return 0;
}

UINT CLibraryDamage::DamageText(int nXmlResult)
{
    switch (nXmlResult)
    {
    case CXmlFile::XML_ALREADY_AT_END:
    case CXmlFile::XML_SOURCE_ENDED:
    case CXmlFile::XML_TEXT_AT_END:
        return IDS_SHELF_XML_CUT;
    case CXmlFile::XML_END_WITHOUT_START:
    case CXmlFile::XML_END_MISMATCH:
        return IDS_SHELF_XML_BAD_NEST;
    default:
        return IDS_SHELF_XML_BAD_TAG;
    }
}
