#include "TextBarDlg.h"

#include "BarButtons.h"
#include "Resource.h"

BEGIN_MESSAGE_MAP(CTextBarDlg, CBarDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const BarButtonPlace kPlaces[CTextBarDlg::kButtons] = {
    {ID_NOVEL_PREVIOUS, IDB_TEXT_PREVIOUS, kTextBarPictureKey, 4, 80, 0},
    {ID_NOVEL_NEXT, IDB_TEXT_NEXT, kTextBarPictureKey, 86, 80, 0},
    {ID_TEXT_SETUP, IDB_TEXT_SETUP, kTextBarPictureKey, 171, 32, IDS_TEXT_TIP_SETUP},
    {ID_TEXT_FONT, IDB_TEXT_FONT, kTextBarPictureKey, 206, 32, IDS_TEXT_TIP_FONT},
    {ID_NOVEL_FULLSCREEN, IDB_TEXT_FULLSCREEN, kTextBarPictureKey, 241, 32, IDS_TEXT_TIP_FULLSCREEN},
};

} // namespace

CTextBarDlg::CTextBarDlg() = default;

CTextBarDlg::~CTextBarDlg() = default;

BOOL CTextBarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The buttons have no captions: the text colours the bars share draw
    // nothing here.
    for (int i = 0; i < kButtons; ++i)
        SetUpButton(m_buttons[i], kPlaces[i]);
    return TRUE;
}

void CTextBarDlg::OnPaint()
{
    CPaintDC dc(this);
    // Rules between the page buttons and the others, and after the last.
    for (int x : {168, 276})
    {
        DrawRule(dc, x, 1, 31, kRule);
        DrawRule(dc, x + 1, 1, 31, kRuleLight);
    }
}
