/*
 * Plays a movie resource inside a dialog and removes the file it needed for that. OnInitDialog
 * dresses the OK button and calls StartMovie, which writes the resource to disk, creates the
 * control and has it load the file. m_strMovie links the two ends: StartMovie fills it once the
 * file exists, and OnDestroy deletes the file it names, even when a later step of StartMovie
 * failed.
 */
#include "AnimationBoxDlg.h"

#include "FlashControl.h"
#include "Resource.h"
#include "ResourceFile.h"

BEGIN_MESSAGE_MAP(CAnimationBoxDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The movie's ground: the dialogs' own colour, as 0xRRGGBB.
const long kMovieBackground = 0xF7F5E5;

} // namespace

CAnimationBoxDlg::CAnimationBoxDlg(CWnd* pParent) : CDialog(IDD_ANIMATION_BOX, pParent) {}

CAnimationBoxDlg::~CAnimationBoxDlg() = default;

BOOL CAnimationBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_buttonOk.SubclassDlgItem(IDOK, this);
    m_buttonOk.LoadIconImages(IDI_ANIMATION_OK, 16, 16, 0, 0, 0);
    m_buttonOk.SetColor(HBC_BK_HOVER, RGB(255, 255, 255), FALSE);
    m_buttonOk.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
    m_buttonOk.SetColor(HBC_BK_NORMAL, RGB(255, 255, 233), FALSE);
    m_buttonOk.SetColor(HBC_FG_NORMAL, RGB(80, 80, 80), FALSE);
    m_buttonOk.SetColor(HBC_BK_FOCUS, RGB(255, 255, 233), FALSE);
    m_buttonOk.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
    m_buttonOk.SetRounded(TRUE, FALSE);
    // Without the movie the box is still the About box.
    m_bPlaying = StartMovie();
    return TRUE;
}

BOOL CAnimationBoxDlg::StartMovie()
{
    CString strName = L"Temp.swf";
    if (ResourceToTempFile(IDR_ANIMATION_MOVIE, L"DAT", strName) != 0)
        return FALSE;
    m_strMovie = strName;
    CRect rc(0, 0, 0, 0);
    if (CWnd* pFrame = GetDlgItem(IDC_ANIMATION_FRAME))
    {
        // A child window is placed in client coordinates: with the client area at screen
        // (300,200), a frame at (310,220) puts the control at (10,20). Without a frame the
        // rectangle stays empty.
        pFrame->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    // The control classes are this module's own, made known once.
    static const bool s_registered = (RegisterFlashControl(), true);
    (void)s_registered;
    if (!m_flash.CreateControl(CLSID_FlashControl, L"", WS_CHILD | WS_VISIBLE, rc, this, IDC_ANIMATION_MOVIE))
        return FALSE;
    // This colour has red in its high byte; as a COLORREF it would be 0xE5F5F7.
    m_flash.SetProperty(kFlashBackgroundColor, COleVariant(kMovieBackground));
    return SUCCEEDED(m_flash.InvokeMethod(kFlashLoadMovie, {COleVariant(0L), COleVariant(m_strMovie)}));
}

void CAnimationBoxDlg::OnDestroy()
{
    // The control lets go of the file with its window.
    if (m_flash.GetSafeHwnd())
        m_flash.DestroyWindow();
    if (!m_strMovie.IsEmpty())
        ::DeleteFileW(m_strMovie);
    m_strMovie.Empty();
    CDialog::OnDestroy();
}
