/*
 * Gives the derived dialogs their common look. They register frames by control ID with AddFrame,
 * and OnPaint works out each rectangle anew from the control's current place, draws the frames and
 * then hands the same device context to PaintContents. PaintHeading is a helper for that last
 * step.
 */
#include "RemarkDialog.h"

#include "RemarkNote.h"

BEGIN_MESSAGE_MAP(CRemarkDialog, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRemarkDialog::CRemarkDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

BOOL CRemarkDialog::OnInitDialog()
{
    const BOOL bResult = CDialog::OnInitDialog();
    // A template may lack either button; only one that exists is subclassed.
    if (GetDlgItem(IDOK) != nullptr)
        m_btnOK.SubclassDlgItem(IDOK, this);
    if (GetDlgItem(IDCANCEL) != nullptr)
        m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    return bResult;
}

void CRemarkDialog::AddFrame(int nID, int nUp, int nGrow, int nExtraRight)
{
    m_frames.push_back({nID, nUp, nGrow, nExtraRight});
}

// With nUp 1, nGrow 3 and nExtraRight 17, a control at 10,20 to 50,34 gives 7,16 to 70,36. A
// missing control gives an empty rectangle.
CRect CRemarkDialog::FrameRect(int nID, int nUp, int nGrow, int nExtraRight) const
{
    CRect rc;
    CWnd* pControl = GetDlgItem(nID);
    if (pControl == nullptr)
        return rc;
    pControl->GetWindowRect(&rc);
    ScreenToClient(&rc);
    rc.OffsetRect(0, -nUp);
    rc.InflateRect(nGrow, nGrow);
    rc.right += nExtraRight;
    return rc;
}

void CRemarkDialog::OnPaint()
{
    CPaintDC dc(this);
    {
        // The inner block ends the pen and brush selections before PaintContents gets the device
        // context.
        CPen outline(PS_SOLID, 1, kFrameOutline);
        CBrush white(RGB(255, 255, 255));
        ScopedSelect pen(dc.m_hDC, outline.m_hObject);
        ScopedSelect brush(dc.m_hDC, white.m_hObject);
        for (const Frame& frame : m_frames)
        {
            const CRect rc = FrameRect(frame.nID, frame.nUp, frame.nGrow, frame.nExtraRight);
            dc.Rectangle(&rc);
        }
    }
    PaintContents(dc);
}

void CRemarkDialog::PaintContents(CDC&) {}

void CRemarkDialog::PaintHeading(CDC& dc, UINT nFormatID, const CString& strName, int nTime, int y, int nNameRight,
                                 int nTimeLeft) const
{
    CFont font;
    // A negative height asks for the size of the characters themselves, without the internal
    // leading.
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial");
    ScopedSelect select(dc.m_hDC, font.m_hObject);
    const int nOldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF crOld = dc.SetTextColor(kHeadingColour);
    CString strFormat, strHeading;
    strFormat.LoadString(nFormatID);
    // The format needs exactly one string placeholder; the cast passes a plain pointer through the
    // variable arguments.
    strHeading.Format(strFormat, static_cast<LPCTSTR>(strName));
    CRect rcName(4, y, nNameRight, y + 16);
    dc.DrawText(strHeading, &rcName, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    // A negative nTimeLeft leaves the time out.
    if (nTimeLeft >= 0)
    {
        const CString strTime = RemarkNote::FormatTime(nTime, RemarkNote::kHeadingTimeFormat);
        dc.TextOut(nTimeLeft, y, strTime);
    }
    // The caller goes on drawing with this device context, so its colour and mode are put back.
    dc.SetTextColor(crOld);
    dc.SetBkMode(nOldMode);
}
