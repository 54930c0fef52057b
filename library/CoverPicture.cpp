/*
 * Picks the entry that holds a book's cover and turns it into a picture of the shelf's fixed cover
 * size, by way of a short-lived file on disk.
 */
#include "CoverPicture.h"

#include "BookInfo.h"
#include "EntryFolder.h"
#include "ImageBuffer.h"
#include "Library.h"
#include "BareName.h"
#include "ShelfGeometry.h"

CCoverPicture::CCoverPicture() = default;

CCoverPicture::~CCoverPicture() = default;

CString CCoverPicture::CoverEntry(const CBookInfo& book)
{
    CString strEntry = CLibrary::FieldText(book.m_Info.LCover, 32);
    if (strEntry.IsEmpty())
        strEntry = CLibrary::FieldText(book.m_Info.Cover, 32);
    if (strEntry.IsEmpty() || !IsBareFileName(strEntry.GetString()))
        return CString();
    return strEntry;
}

BOOL CCoverPicture::Load(const CString& strBook, const CString& strEntry, CImageBuffer& picture, CWnd* pOwner)
{
    CString strFile;
    if (!m_folder.Extract(strBook, strEntry, strFile))
        return FALSE;
    // The extracted file goes before the result is tested, so a picture that fails to decode
    // leaves nothing behind either.
    picture.Load(strFile, pOwner);
    ::DeleteFileW(strFile);
    if (picture.IsEmpty())
        return FALSE;
    if (picture.GetWidth() != CShelfGeometry::kCoverWidth || picture.GetHeight() != CShelfGeometry::kCoverHeight)
        picture.Resize(CShelfGeometry::kCoverWidth, CShelfGeometry::kCoverHeight);
    return TRUE;
}
