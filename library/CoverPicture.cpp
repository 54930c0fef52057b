#include "CoverPicture.h"

#include "BookInfo.h"
#include "DozazBinder.h"
#include "ImageBuffer.h"
#include "Library.h"
#include "BareName.h"
#include "ShelfGeometry.h"

#include <vector>

CCoverPicture::CCoverPicture() = default;

CCoverPicture::~CCoverPicture()
{
    if (!m_strFolder.IsEmpty())
        ::RemoveDirectoryW(m_strFolder);
}

BOOL CCoverPicture::ReadInfo(const CString& strBook, CBookInfo& book)
{
    CDozazBinder binder;
    std::vector<char> bytes;
    UINT nLength = 0;
    if (binder.ReadInfo(strBook, bytes, nLength) != CDozazBinder::INFO_READ)
        return FALSE;
    return book.ReadBookMessage(bytes.data(), static_cast<int>(nLength)) == 0;
}

CString CCoverPicture::CoverEntry(const CBookInfo& book)
{
    CString strEntry = CLibrary::FieldText(book.m_Info.LCover, 32);
    if (strEntry.IsEmpty())
        strEntry = CLibrary::FieldText(book.m_Info.Cover, 32);
    if (strEntry.IsEmpty() || !IsBareFileName(strEntry.GetString()))
        return CString();
    return strEntry;
}

BOOL CCoverPicture::MakeFolder()
{
    if (!m_strFolder.IsEmpty())
        return TRUE;
    WCHAR temp[MAX_PATH + 1] = L"";
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH - 20)
        return FALSE;
    // A unique name from the system, turned from a file into a folder.
    WCHAR unique[MAX_PATH + 1] = L"";
    if (!::GetTempFileNameW(temp, L"cov", 0, unique))
        return FALSE;
    ::DeleteFileW(unique);
    if (!::CreateDirectoryW(unique, nullptr))
        return FALSE;
    m_strFolder = unique;
    return TRUE;
}

BOOL CCoverPicture::Load(const CString& strBook, const CString& strEntry, CImageBuffer& picture)
{
    if (strEntry.IsEmpty() || !IsBareFileName(strEntry.GetString()) || !MakeFolder())
        return FALSE;
    CDozazBinder binder;
    const CString strFile = m_strFolder + L"\\" + strEntry;
    if (binder.Extract(strBook, m_strFolder, strEntry) != 0)
    {
        ::DeleteFileW(strFile);
        return FALSE;
    }
    // Loaded without an owner window: only the formats read here directly
    // become covers, and no loader asks the user anything.
    picture.Load(strFile);
    ::DeleteFileW(strFile);
    if (picture.IsEmpty())
        return FALSE;
    if (picture.GetWidth() != CShelfGeometry::kCoverWidth || picture.GetHeight() != CShelfGeometry::kCoverHeight)
        picture.Resize(CShelfGeometry::kCoverWidth, CShelfGeometry::kCoverHeight);
    return TRUE;
}
