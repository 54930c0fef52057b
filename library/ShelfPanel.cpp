/*
 * Paints a side panel of fixed width at fixed coordinates. CreateFonts and LoadPictures prepare
 * what the painting uses. PaintHead goes first, since it fills the whole background and sets the
 * text colour and background mode; PaintCategory or PaintBook then draws the selected row below
 * it. PaintBook opens the book file on every call, so a repaint shows what the file holds at that
 * moment.
 */
#include "ShelfPanel.h"

#include "AfxScoped.h"
#include "BookContainer.h"
#include "BookFacts.h"
#include "DozazBinder.h"
#include "Resource.h"
#include "ResourceFile.h"

#include <algorithm>

namespace {

const COLORREF kBox = RGB(214, 223, 247);
const COLORREF kText = RGB(0, 0, 255);
const UINT kLineFormat = DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

CString CountText(int nCount)
{
    CString strCount;
    // The resource text is the format string, so each translation needs exactly one integer
    // placeholder.
    strCount.Format(AfxLoadText(IDS_SHELF_BOOK_COUNT), nCount);
    return strCount;
}

// The book information of a book of the library; empty when it has none.
CBookInfo ReadBook(const CString& strPath)
{
    CBookInfo book;
    CDozazBinder binder;
    CBookContainer(binder).ReadBook(strPath, book);
    return book;
}

} // namespace

void CShelfPanel::CreateFonts(const CString& strFace)
{
    // The two fonts differ in weight alone. The negative height asks for characters 12 units high,
    // not for a line cell of that height.
    for (auto font : {std::make_pair(&m_font, FW_NORMAL), std::make_pair(&m_fontBold, FW_BOLD)})
        font.first->CreateFont(-12, 0, 0, 0, font.second, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, strFace);
}

void CShelfPanel::LoadPictures(CWnd* pWnd)
{
    // Kept beyond this call because DrawCover decodes book covers under the same window later.
    m_pOwner = pWnd;
    struct
    {
        UINT nID;
        LPCTSTR lpszEnding;
        CImageBuffer* pPicture;
    } pictures[] = {{IDR_SHELF_BANNER, L"bar.jpg", &m_banner},
                    {IDR_SHELF_COVER_FRAME, L"lcover.jpg", &m_coverFrame},
                    {IDR_SHELF_NO_COVER, L"nocover.jpg", &m_noCover}};
    for (auto& p : pictures)
    {
        // Goes in as the ending of the temporary file's name and comes back as the path of the
        // file written.
        CString strFile = p.lpszEnding;
        // A resource that cannot be written out leaves its picture empty. The painting methods
        // test for that, so the panel appears without the picture and the other pictures still
        // load.
        if (ResourceToTempFile(p.nID, L"DAT", strFile) != 0)
            continue;
        p.pPicture->Load(strFile, pWnd);
        ::DeleteFileW(strFile);
    }
}

void CShelfPanel::PaintHead(CDC& dc, const CRect& rcClient, const CString& strTitle, int nCount)
{
    // Covers the full height, so nothing of an earlier selection remains below the head.
    dc.FillSolidRect(0, 0, kWidth, rcClient.Height(), kBack);
    if (!m_banner.IsEmpty())
        m_banner.Draw(dc.GetSafeHdc(), 5, 5);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kText);
    {
        // The inner block ends the bold selection before the normal font is selected for the
        // count.
        ScopedSelect bold(dc.GetSafeHdc(), m_fontBold.GetSafeHandle());
        CRect rcTitle(16, 10, 184, 27);
        dc.DrawText(strTitle, &rcTitle, kLineFormat);
    }
    dc.FillSolidRect(6, 31, 185, 33, kBox);
    ScopedSelect font(dc.GetSafeHdc(), m_font.GetSafeHandle());
    dc.TextOut(16, 37, CountText(nCount));
}

void CShelfPanel::PaintRowName(CDC& dc, const CString& strName)
{
    // The row's name repeats the title's layout 65 pixels lower: banner at 70 instead of 5, text
    // at 75 instead of 10. The text colour and transparent mode are those PaintHead left in the
    // device context.
    if (!m_banner.IsEmpty())
        m_banner.Draw(dc.GetSafeHdc(), 5, 70);
    ScopedSelect bold(dc.GetSafeHdc(), m_fontBold.GetSafeHandle());
    CRect rcName(16, 75, 184, 92);
    dc.DrawText(strName, &rcName, kLineFormat);
}

void CShelfPanel::PaintCategory(CDC& dc, const CString& strName, int nCount)
{
    PaintRowName(dc, strName);
    dc.FillSolidRect(6, 96, 185, 33, kBox);
    ScopedSelect font(dc.GetSafeHdc(), m_font.GetSafeHandle());
    dc.TextOut(16, 102, CountText(nCount));
}

void CShelfPanel::PaintBook(CDC& dc, const CRect& rcClient, const CString& strName, const LibraryRecord& record,
                            const CString& strFolder)
{
    PaintRowName(dc, strName);
    // The box runs from 96 to 5 pixels above the bottom: a client height of 500 gives 500 - 5 - 96
    // = 399. In a window too low for it the height becomes 0 instead of negative.
    dc.FillSolidRect(6, 96, 185, std::max<int>(0, rcClient.bottom - 5 - 96), kBox);
    CString strPath;
    // If BookPath fails, no file is opened, and the lines come from an empty CBookInfo and the
    // library record.
    const CBookInfo book = CLibrary::BookPath(strFolder, record, strPath) ? ReadBook(strPath) : CBookInfo();
    DrawCover(strPath, CCoverPicture::CoverEntry(book), dc);

    ScopedSelect font(dc.GetSafeHdc(), m_font.GetSafeHandle());
    // The lines start below the cover and follow every 16 pixels, each 14 high.
    int y = 258;
    for (const CString& strLine : BookLines(book.m_Info, record))
    {
        CRect rcLine(16, y, 184, y + 14);
        dc.DrawText(strLine, &rcLine, kLineFormat);
        y += 16;
    }
    // The box was filled before the number of lines was known, so its unused lower part is painted
    // back to the background here. Three lines leave y at 258 + 48 = 306, and the box then ends at
    // 310.
    dc.FillSolidRect(5, y + 4, 193, std::max<int>(0, rcClient.bottom - 4 - (y + 4)), kBack);
}

void CShelfPanel::DrawCover(const CString& strBook, const CString& strEntry, CDC& dc)
{
    const HDC hdc = dc.GetSafeHdc();
    if (!m_coverFrame.IsEmpty())
        m_coverFrame.Draw(hdc, kCoverX, kCoverY);
    // Never grey here: the panel shows the cover whatever the views select.
    // A cover named but unreadable leaves the frame alone.
    CImageBuffer picture;
    if (strEntry.IsEmpty())
        BlendPicture(hdc, m_noCover);
    else if (m_covers.Load(strBook, strEntry, picture, m_pOwner))
        BlendPicture(hdc, picture);
}

void CShelfPanel::BlendPicture(HDC hdc, CImageBuffer& picture)
{
    if (!picture.IsEmpty())
        picture.DrawBlend(hdc, kCoverX, kCoverY, CCoverPicture::kBlendBlue, CCoverPicture::kBlendGreen,
                          CCoverPicture::kBlendRed);
}

std::vector<CString> CShelfPanel::BookLines(const BookInfoRecord& info, const LibraryRecord& record)
{
    // The author and size lines are there for every book, the others when their field is filled,
    // which makes 2 to 8 lines. The size comes from the library record, the rest from the book's
    // own information.
    std::vector<CString> lines;
    const CString strSecond = CLibrary::FieldText(info.SecondName, 64);
    if (!strSecond.IsEmpty())
        lines.push_back(strSecond);
    if (info.BookNumber != 0)
        lines.push_back(FormatBookNumber(info));
    const CString strAuthor = CLibrary::FieldText(info.Author, 32);
    lines.push_back(strAuthor.IsEmpty() ? AfxLoadText(IDS_SHELF_NO_AUTHOR)
                                        : AfxLoadText(IDS_SHELF_AUTHOR) + L":  " + strAuthor);
    lines.push_back(AfxLoadText(IDS_SHELF_SIZE) + L":  " + FormatBookSize(record.Size));
    const CString strBookMan = CLibrary::FieldText(info.BookMan, 32);
    if (!strBookMan.IsEmpty())
        lines.push_back(AfxLoadText(IDS_SHELF_BOOKMAN) + strBookMan);
    if (info.CreatDate != 0)
    {
        const BookDate date = DateOfCreatDate(info.CreatDate);
        CString strDate;
        // The arguments are matched by position, so the resource text must take year, month and
        // day in this order.
        strDate.Format(AfxLoadText(IDS_SHELF_DATE), date.nYear, date.nMonth, date.nDay);
        lines.push_back(strDate);
    }
    if (info.Price != 0)
    {
        CString strPrice;
        // Format does not check types: the resource text needs a floating-point placeholder for
        // this value.
        strPrice.Format(AfxLoadText(IDS_SHELF_PRICE), static_cast<double>(info.Price));
        lines.push_back(strPrice);
    }
    const CString strKeyWord = CLibrary::FieldText(info.KeyWord, 32);
    if (!strKeyWord.IsEmpty())
        lines.push_back(AfxLoadText(IDS_SHELF_KEYWORD) + strKeyWord);
    return lines;
}
