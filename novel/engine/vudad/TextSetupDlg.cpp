/*
 * Edits the text reader's settings in a dialog that works on two copies at once. The numbers and
 * the writing direction pass through DoDataExchange into m_edited and reach the caller's settings
 * in OnOK. The picture and the colour go straight into the caller's settings, and the preview or
 * the swatch is repainted. m_bSettingPicture separates the dialog's own writes to the picture
 * field from the user's typing.
 */
#include "TextSetupDlg.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "AfxFileDialog.h"
#include "AfxScoped.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CTextSetupDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_TEXT_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_TEXT_COLOR, OnColor)
    ON_EN_CHANGE(IDC_TEXT_PICTURE, OnPictureChanged)
END_MESSAGE_MAP()

namespace {

const int kPreviewSize = 80;

// Ties an edit control to the settings member it shows, so that the exchange and OnOK walk the
// same table. A new number needs a row here and its control in the template.
struct NumberField
{
    int nID;
    int TextReaderSettings::*value;
};

const NumberField kFields[] = {
    {IDC_TEXT_PAGE_UP, &TextReaderSettings::pageUp},
    {IDC_TEXT_LINE_STEP, &TextReaderSettings::lineStep},
    {IDC_TEXT_PAGE_DOWN, &TextReaderSettings::pageDown},
    {IDC_TEXT_PAGE_LEFT, &TextReaderSettings::pageLeft},
    {IDC_TEXT_PAGE_RIGHT, &TextReaderSettings::pageRight},
    {IDC_TEXT_PAGE_BROW, &TextReaderSettings::pageBrow},
    {IDC_TEXT_PAGE_FOOT, &TextReaderSettings::pageFoot},
    {IDC_TEXT_WORD_STEP, &TextReaderSettings::wordStep},
    {IDC_TEXT_PARAGRAPH_STEP, &TextReaderSettings::paragraphStep},
};

// A folder does not count as a file.
bool FileExists(LPCTSTR lpszPath)
{
    const DWORD nAttributes = ::GetFileAttributesW(lpszPath);
    return nAttributes != INVALID_FILE_ATTRIBUTES && !(nAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

// The settings are held by reference and must outlive the dialog.
CTextSetupDlg::CTextSetupDlg(TextReaderSettings& settings, CWnd* pParent)
    : CDialog(IDD_TEXT_SETUP, pParent), m_settings(settings), m_edited(settings)
{
}

BOOL CTextSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Setting the text raises EN_CHANGE at once. Without the flag OnPictureChanged would run and
    // drop the name of a picture whose file is not there.
    m_bSettingPicture = TRUE;
    SetDlgItemText(IDC_TEXT_PICTURE, m_settings.bkPic);
    m_bSettingPicture = FALSE;
    LoadPreview();
    return TRUE;
}

void CTextSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const NumberField& field : kFields)
    {
        DDX_Text(pDX, field.nID, m_edited.*field.value);
        // The range check must directly follow its field's exchange, because a failure puts the
        // focus back on the control exchanged last.
        DDV_MinMaxInt(pDX, m_edited.*field.value, 0, TextReaderSettings::kMaxMargin);
    }
    DDX_Radio(pDX, IDC_TEXT_HORIZONTAL, m_edited.format);
}

BOOL CTextSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The template's own OK and Cancel buttons.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TEXT_OK)
    {
        OnOK();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TEXT_CANCEL)
    {
        OnCancel();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CTextSetupDlg::OnOK()
{
    // A number that is malformed or out of range has already been reported; the dialog stays open
    // and the settings keep their old numbers.
    if (!UpdateData(TRUE))
        return;
    // Copied field by field, because m_edited still has the colour and picture from when the
    // dialog was made, and a whole copy would undo later choices.
    for (const NumberField& field : kFields)
        m_settings.*field.value = m_edited.*field.value;
    // DDX_Radio gives -1 when no button is set; that counts as 0.
    m_settings.format = m_edited.format == 1 ? 1 : 0;
    m_settings.Clamp();
    EndDialog(IDOK);
}

CRect CTextSetupDlg::ControlRect(UINT nID) const
{
    // Stays empty when the control does not exist; otherwise the screen rectangle is turned into
    // client coordinates.
    CRect rc(0, 0, 0, 0);
    HWND hControl = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    if (hControl)
    {
        ::GetWindowRect(hControl, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(&rc), 2);
    }
    return rc;
}

void CTextSetupDlg::LoadPreview()
{
    // Drops the old picture first, so an empty name leaves no preview.
    m_preview.Allocate(0, 0);
    if (!m_settings.bkPic.IsEmpty())
        m_preview.Load(m_settings.bkPic, this);
    Invalidate(TRUE);
}

void CTextSetupDlg::OnPictureChanged()
{
    if (m_bSettingPicture)
        return;
    CString strPath;
    GetDlgItemText(IDC_TEXT_PICTURE, strPath);
    // Runs on each edit, so a half-typed path clears the picture until the text names an existing
    // file.
    m_settings.bkPic = FileExists(strPath) ? strPath : CString();
    LoadPreview();
}

void CTextSetupDlg::OnBrowse()
{
    CString strFilter;
    strFilter.LoadString(IDS_TEXT_PICTURE_FILTER);
    CFileDialog dlg(TRUE, nullptr, m_settings.bkPic.IsEmpty() ? L"*.jpg" : m_settings.bkPic.GetString(),
                    OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, strFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_settings.bkPic = dlg.GetPathName();
    m_bSettingPicture = TRUE;
    SetDlgItemText(IDC_TEXT_PICTURE, m_settings.bkPic);
    m_bSettingPicture = FALSE;
    LoadPreview();
}

void CTextSetupDlg::OnColor()
{
    // Static, so the user's custom colours last from one dialog to the next while the program
    // runs.
    static COLORREF s_custom[16] = {};
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = m_hWnd;
    cc.rgbResult = m_settings.bkColor;
    cc.lpCustColors = s_custom;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!::ChooseColorW(&cc))
        return;
    m_settings.bkColor = cc.rgbResult;
    Invalidate(TRUE);
}

void CTextSetupDlg::OnPaint()
{
    CPaintDC dc(this);
    // The colour swatch beside the colour button.
    const int t = ControlRect(IDC_TEXT_COLOR).top;
    {
        ScopedGdiObject<HBRUSH> brush(::CreateSolidBrush(m_settings.bkColor));
        // Declared after the brush and so destroyed before it: the brush is out of the context
        // when it is deleted.
        ScopedSelect selectBrush(dc.m_hDC, brush);
        ::RoundRect(dc.m_hDC, 60, t + 2, 100, t + 22, 6, 4);
    }
    // The picture's frame under the picture's name, and the picture fitted in.
    const int b = ControlRect(IDC_TEXT_PICTURE).bottom;
    // The frame is 82 by 82, one pixel wider on each side than the largest preview of 80.
    const RECT frame = {154, b + 20, 236, b + 102};
    {
        ScopedGdiObject<HPEN> pen(::CreatePen(PS_DOT, 1, RGB(160, 160, 160)));
        ScopedSelect selectPen(dc.m_hDC, pen);
        ScopedSelect selectBrush(dc.m_hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc.m_hDC, frame.left, frame.top, frame.right, frame.bottom);
    }
    const int w = m_preview.GetWidth(), h = m_preview.GetHeight();
    if (m_preview.IsEmpty() || w <= 0 || h <= 0)
        return;
    int cx = kPreviewSize, cy = kPreviewSize;
    // The longer side becomes 80 and the other follows in proportion: 400 by 200 is drawn 80 by
    // 40, at x = 155. A very flat picture, such as 1000 by 5, would round to 0 and is kept at 1.
    if (w >= h)
        cy = std::max(1, h * kPreviewSize / w);
    else
        cx = std::max(1, w * kPreviewSize / h);
    const int x = (frame.left + frame.right - cx) / 2, y = (frame.top + frame.bottom - cy) / 2;
    m_preview.Draw(dc.m_hDC, x, y, cx, cy);
}
