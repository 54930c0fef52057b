// The information panel on the bookshelf's left: the node or the search
// shown with its book count, and the selected row: a category with its
// count, or a book with its cover over the frame picture and the lines of
// its book information. The panel's pictures and fonts live here; the
// cover frame is lent to the cover and details views.
#pragma once

#include "AfxWin.h"
#include "BookInfo.h"
#include "CoverPicture.h"
#include "ImageBuffer.h"
#include "Library.h"

#include <vector>

class CShelfPanel
{
public:
    static constexpr int kWidth = 200;
    static constexpr int kCoverX = 49;
    static constexpr int kCoverY = 110;
    static constexpr COLORREF kBack = RGB(120, 156, 229);

    // The panel's fonts in the face the language module names.
    void CreateFonts(const CString& strFace);
    // The banner, the cover frame and the no-cover picture, from the
    // module's resources. The window is the owner the panel's pictures,
    // the covers too, are decoded under.
    void LoadPictures(CWnd* pWnd);
    CImageBuffer& GetCoverFrame() { return m_coverFrame; }

    // The panel's background, its title and book count.
    void PaintHead(CDC& dc, const CRect& rcClient, const CString& strTitle, int nCount);
    // A selected category row: its name and book count.
    void PaintCategory(CDC& dc, const CString& strName, int nCount);
    // A selected book row: its name, cover and information lines (read
    // from the book in the library folder).
    void PaintBook(CDC& dc, const CRect& rcClient, const CString& strName, const LibraryRecord& record,
                   const CString& strFolder);

    // The cover of a book (its entry; empty: none) over the frame picture.
    void DrawCover(const CString& strBook, const CString& strEntry, CDC& dc);
    // The panel's lines for a book, top down.
    static std::vector<CString> BookLines(const BookInfoRecord& info, const LibraryRecord& record);

private:
    void PaintRowName(CDC& dc, const CString& strName);
    static void BlendPicture(HDC hdc, CImageBuffer& picture);

    CFont m_font;
    CFont m_fontBold;
    CImageBuffer m_banner;
    CImageBuffer m_coverFrame;
    CImageBuffer m_noCover;
    CCoverPicture m_covers;
    CWnd* m_pOwner = nullptr;
};
