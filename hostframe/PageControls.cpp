/*
 * Gives the page slider and its buttons their look and puts them in their places. The two set-up
 * functions expect a control that has been created, while PlacePageControls passes over those
 * without a window and so can run at any time.
 */
#include "PageControls.h"

#include "Resource.h"

namespace {

// The bars' cream and their text colour.
const COLORREF kBack = RGB(247, 245, 229);
const COLORREF kText = RGB(100, 60, 60);

HCURSOR HandCursor()
{
    if (HCURSOR hCursor = ::LoadCursorW(nullptr, IDC_HAND))
        return hCursor;
    // Without a system hand: cursor 106 of the system's help program.
    // The system folder's length is asked for first: it need not fit MAX_PATH.
    const UINT nUnits = ::GetWindowsDirectoryW(nullptr, 0);
    if (nUnits == 0)
        return nullptr;
    CString strFolder;
    // On success the result excludes the closing zero and is below nUnits: "C:\Windows" asks for
    // 11 and returns 10. A result of nUnits or more means the buffer was too small, and the folder
    // is left empty.
    const UINT nLength = ::GetWindowsDirectoryW(strFolder.GetBuffer(static_cast<int>(nUnits)), nUnits);
    strFolder.ReleaseBuffer(nLength < nUnits ? static_cast<int>(nLength) : 0);
    if (strFolder.IsEmpty())
        return nullptr;
    CString strHelp = strFolder + L"\\winhlp32.exe";
    HCURSOR hCopy = nullptr;
    const ScopedModule help(::LoadLibraryExW(strHelp, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (help.Get())
    {
        // The cursor belongs to the loaded module, so a copy is made that outlives it.
        if (HCURSOR hCursor = ::LoadCursorW(help, MAKEINTRESOURCEW(106)))
            hCopy = static_cast<HCURSOR>(::CopyImage(hCursor, IMAGE_CURSOR, 0, 0, 0));
    }
    return hCopy;
}

} // namespace

void InitPageSlider(CSkinSlider& slider)
{
    // Looked up once and shared by the slider and its thumb.
    HCURSOR hHand = HandCursor();
    slider.m_hCursor = hHand;
    slider.SetThumbBitmap(IDB_READER_SLIDER_THUMB, 6, 12);
    slider.SetChannelBitmaps(IDB_READER_SLIDER_REST, IDB_READER_SLIDER_FILLED);
    slider.GetThumb().m_hCursor = hHand;
    slider.m_nThumbOffset = 3;
    slider.SetRange(0, 0, FALSE);
    slider.SetLineSize(0);
    slider.SetPos(0);
    slider.Invalidate();
}

void InitPageButton(CRoundButton& button, UINT nTip)
{
    button.SetColor(HBC_BK_HOVER, kBack, FALSE);
    button.SetColor(HBC_BK_NORMAL, kBack, FALSE);
    button.SetColor(HBC_BK_FOCUS, kBack, FALSE);
    // Dark enough to be seen on the cream bar (a light grey was not).
    button.SetColor(HBC_FG_NORMAL, kText, FALSE);
    button.SetColor(HBC_FG_HOVER, RGB(0, 0, 255), FALSE);
    button.SetColor(HBC_FG_FOCUS, RGB(0, 0, 0), FALSE);
    button.SetRounded(TRUE, FALSE);
    CString strTip;
    strTip.LoadString(nTip);
    button.SetTooltipText(strTip, TRUE);
}

void PlacePageControls(CWnd& slider, CWnd& previous, CWnd& next, int nSliderLeft)
{
    // SWP_NOSIZE makes the zero sizes below ignored.
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (slider.m_hWnd)
        slider.SetWindowPos(nullptr, nSliderLeft, 3, 0, 0, flags);
    // The offset is the button's width of 16. With nSliderLeft 200 the previous button starts at
    // 184 and the next one at 279.
    if (previous.m_hWnd)
        previous.SetWindowPos(nullptr, nSliderLeft - 16, 1, 0, 0, flags);
    if (next.m_hWnd)
        next.SetWindowPos(nullptr, nSliderLeft + 79, 1, 0, 0, flags);
}
