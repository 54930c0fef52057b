// Covers taken out of book containers for the bookshelf's drawing, through
// a folder of the owner's own; a picture is deleted as soon as it is
// loaded.
#pragma once

#include "AfxCore.h"
#include "EntryFolder.h"

class CBookInfo;
class CImageBuffer;
class CWnd;

class CCoverPicture
{
public:
    // Blend values that merge a cover with the frame picture below it.
    static constexpr int kBlendBlue = 55;
    static constexpr int kBlendGreen = 41;
    static constexpr int kBlendRed = 56;

    CCoverPicture();
    ~CCoverPicture();
    CCoverPicture(const CCoverPicture&) = delete;
    CCoverPicture& operator=(const CCoverPicture&) = delete;

    // The book information of a container; FALSE when it has none or it
    // cannot be parsed.
    BOOL ReadInfo(const CString& strBook, CBookInfo& book) { return m_folder.ReadInfo(strBook, book); }
    // The cover entry a book names: LCover, else Cover; empty without one
    // or when the name is not a bare file name.
    static CString CoverEntry(const CBookInfo& book);

    // The entry of the book loaded into an empty picture at 96 x 126; FALSE
    // when it cannot be extracted or decoded. Pictures other than JPEG and
    // BMP are decoded in a hidden window under the owner: a plug-in has no
    // main window to lend one, so without an owner they give no cover.
    BOOL Load(const CString& strBook, const CString& strEntry, CImageBuffer& picture, CWnd* pOwner);

private:
    CEntryFolder m_folder;
};
