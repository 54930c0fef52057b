#pragma once

#include "BookInfo.h"
#include "FlatButton.h"
#include "ImageBuffer.h"

// How the book-information dialog looks: the reader's, or the packing
// tool's (no grid lines; a cover of another width stretched, not blended).
enum BookInfoLook
{
    BIL_READER,
    BIL_PACKING_TOOL,
};

// Shows the book-information dialog for the book's record, with rPublic.dll
// of the language in use as the resource module; nothing without a title.
void ShowBookInfoDialog(const CBookInfo& book, LPCTSTR lpszBookPath, int nLook = BIL_READER);

// One book's information: a property list, the cover picture, the summary,
// the title in large letters and an EAN-13 barcode of the book's number,
// date and version. Its template, labels and pictures come from rPublic.dll.
class CBookInfoDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CBookInfoDlg(LPCTSTR lpszBookPath, const BookInfoRecord& record, CWnd* pParent = nullptr, int nLook = BIL_READER);
    ~CBookInfoDlg() override;

    // "0" + number, date and version + 1 (at most 99): 13 digits for numbers
    // of 0 to 99999.
    static CString FormatBarcodeNumber(const BookInfoRecord& record);
    static CString FormatNsbn(const BookInfoRecord& record);
    // A CreatDate as year/month/day.
    static CString FormatDate(int nCreatDate);
    // Where and how the cover is drawn: blended at its 96 x 126 size, or (the
    // packing tool's look, for a cover not 96 wide) stretched into that box.
    static BOOL StretchesCover(int nLook, int nCoverWidth);
    // Character height of the title: min((2 x width - 8) / characters, 28),
    // at least 1.
    static int TitleHeight(int nClientWidth, int nCharacters);
    // Display name of a book type from plugins.xml of the language in use;
    // empty when the file or the element is missing.
    static void GetPlugInName(LPCTSTR lpszType, CString& strName);
    // Loads a "DAT" JPEG resource of the current module into the picture
    // through a temporary file; the result of deleting that file.
    static BOOL LoadResourceImage(UINT nId, CImageBuffer& picture);

    const CImageBuffer& GetCoverPicture() const { return m_cover; }
    CListCtrl& GetPropertyList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnPaint();
    afx_msg void OnDestroy();

    void LoadCover();
    void FillRows();
    void FitColumns();
    void WidenToValues();
    void RestoreFontSmoothing();
    void SetFontSmoothing(BOOL on);

    BookInfoRecord m_Info;
    CString m_strBookPath;
    CString m_strBrief;
    CListCtrl m_list;
    CFlatButton m_btnOK;
    CImageBuffer m_cover;
    CImageBuffer m_frame;
    CImageBuffer m_noCover;
    BOOL m_bSavedSmoothing = FALSE;
    BOOL m_bSmoothingChanged = FALSE;
    int m_nLook = BIL_READER;
};
