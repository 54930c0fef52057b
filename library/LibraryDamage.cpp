#include "LibraryDamage.h"

#include "LibraryFile.h"
#include "Resource.h"
#include "FileFacts.h"
#include "WholeFile.h"

#include <string>

UINT CLibraryDamage::ProblemOf(const CLibraryFile& file, int nResult, const CString& strPath)
{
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

CString CLibraryDamage::KeepCopy(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind(L'\\');
    const CString strFolder = nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
    std::string damaged;
    ReadWholeFile(strPath, 64u << 20, damaged);
    for (int n = 1; n < 1000; ++n)
    {
        CString strName;
        strName.Format(n == 1 ? L"library.damaged.xml" : L"library.damaged~%d.xml", n);
        const CString strTry = strFolder + strName;
        if (::GetFileAttributesW(strTry) == INVALID_FILE_ATTRIBUTES)
            return ::CopyFileW(strPath, strTry, TRUE) ? strTry : CString();
        std::string earlier;
        if (ReadWholeFile(strTry, 64u << 20, earlier) && earlier == damaged)
            return strTry;
    }
    return CString();
}
