/*
 * Drives a rich-edit window by turning each call into one or a few window messages, and shows the
 * system colour dialog. The control itself holds the text, selection, format and undo state, so
 * the methods keep nothing between calls and need a created window. Methods that read text size a
 * CString buffer from a character range and let the control fill it. The colour dialog instead
 * keeps its request in one structure, which the system reads and writes back.
 */
#include "AfxRichEdit.h"

#include <commdlg.h>

namespace {

// SendMessageW returns only after the control has handled the message, so the address of a local
// structure can be passed in lp.
LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0)
{
    return ::SendMessageW(h, msg, wp, lp);
}

} // namespace

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class name is registered by the rich-edit library. If that library is not loaded, window
    // creation fails.
    return CWnd::Create(L"RichEdit20W", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const
{
    // The EX message carries 32-bit positions in a CHARRANGE, where EM_GETSEL would pack its
    // return value into 16-bit halves.
    CHARRANGE range = {0, 0};
    Send(m_hWnd, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar)
{
    // The range 0 to -1 selects the whole text, and a start of -1 drops the selection.
    CHARRANGE range = {nStartChar, nEndChar};
    Send(m_hWnd, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    Send(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

CString CRichEditCtrl::GetSelText() const
{
    long start = 0, end = 0;
    GetSel(start, end);
    CString text;
    if (end <= start)
        return text;
    // The buffer has one character more than the selection for the terminating null: a selection
    // from 3 to 8 needs 5 + 1.
    LPWSTR buffer = text.GetBuffer(end - start + 1);
    const LRESULT n = Send(m_hWnd, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer));
    // The control returns the number of characters it copied, which becomes the string's length.
    text.ReleaseBuffer(static_cast<int>(n));
    return text;
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const
{
    refString.Empty();
    // An end of -1 does not mean "to the end of the text" here: it fails this test and gives an
    // empty string.
    if (nLast - nFirst < 1)
        return 0;
    TEXTRANGEW range;
    range.chrg.cpMin = nFirst;
    range.chrg.cpMax = nLast;
    // The control writes straight into the string's buffer and adds a null, hence the extra
    // character: 10 to 14 asks for 4 + 1.
    range.lpstrText = refString.GetBuffer(nLast - nFirst + 1);
    const LRESULT n = Send(m_hWnd, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    refString.ReleaseBuffer(static_cast<int>(n));
    return static_cast<int>(n);
}

long CRichEditCtrl::GetTextLength() const
{
    // GTL_PRECISE asks for an exact count instead of a quick estimate that may be too large. Code
    // page 1200 is UTF-16, so the count is in wide characters.
    GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(Send(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query)));
}

LRESULT CRichEditCtrl::SetTextEx(const char* pBytes, DWORD dwFlags, UINT nCodePage)
{
    // The code page tells the control how to read pBytes, so it must match the encoding of those
    // bytes.
    SETTEXTEX how = {dwFlags, nCodePage};
    return Send(m_hWnd, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(pBytes));
}

long CRichEditCtrl::FindText(DWORD dwFlags, long nFrom, long nTo, LPCTSTR lpszFind, long* pEnd) const
{
    // With Rich Edit 2.0 the search runs forward only when dwFlags contains FR_DOWN; without it
    // the search goes backward from nFrom.
    FINDTEXTEXW find;
    find.chrg.cpMin = nFrom;
    find.chrg.cpMax = nTo;
    find.lpstrText = lpszFind;
    // Preset to -1, so that *pEnd does not receive an uninitialized value when nothing is found.
    find.chrgText.cpMin = find.chrgText.cpMax = -1;
    const long found = static_cast<long>(Send(m_hWnd, EM_FINDTEXTEXW, dwFlags, reinterpret_cast<LPARAM>(&find)));
    if (pEnd)
        *pEnd = find.chrgText.cpMax;
    return found;
}

DWORD CRichEditCtrl::GetEventMask() const
{
    return static_cast<DWORD>(Send(m_hWnd, EM_GETEVENTMASK));
}

DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask)
{
    // Returns the previous mask, so a caller can silence notifications during a change and restore
    // them afterwards.
    return static_cast<DWORD>(Send(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask));
}

COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr)
{
    // A nonzero bSysColor selects the system window colour and cr is ignored. The previous colour
    // is returned.
    return static_cast<COLORREF>(Send(m_hWnd, EM_SETBKGNDCOLOR, static_cast<WPARAM>(bSysColor), cr));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly)
{
    return static_cast<BOOL>(Send(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}

void CRichEditCtrl::LimitText(long nChars)
{
    // Zero does not remove the limit: the control then uses its default of 64K characters.
    Send(m_hWnd, EM_EXLIMITTEXT, 0, nChars);
}

void CRichEditCtrl::HideSelection(BOOL bHide, BOOL bPerm)
{
    (void)bPerm;
    Send(m_hWnd, EM_HIDESELECTION, static_cast<WPARAM>(bHide));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2W& cf) const
{
    // The control recognises the structure's version by its size, so it is set here and callers
    // need not do it.
    cf.cbSize = sizeof(cf);
    return static_cast<DWORD>(Send(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::SetCharFormat(DWORD dwScope, CHARFORMAT2W& cf)
{
    cf.cbSize = sizeof(cf);
    // Only the attributes named in cf.dwMask are applied. The caller fills in the mask, and
    // dwScope says whether the selection, a word or the default format changes.
    return static_cast<BOOL>(Send(m_hWnd, EM_SETCHARFORMAT, dwScope, reinterpret_cast<LPARAM>(&cf)));
}

BOOL CRichEditCtrl::GetModify() const
{
    return Send(m_hWnd, EM_GETMODIFY) != 0;
}

void CRichEditCtrl::SetModify(BOOL bModified)
{
    Send(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

BOOL CRichEditCtrl::CanUndo() const
{
    return Send(m_hWnd, EM_CANUNDO) != 0;
}

BOOL CRichEditCtrl::Undo()
{
    return Send(m_hWnd, EM_UNDO) != 0;
}

BOOL CRichEditCtrl::CanRedo() const
{
    return Send(m_hWnd, EM_CANREDO) != 0;
}

BOOL CRichEditCtrl::Redo()
{
    return Send(m_hWnd, EM_REDO) != 0;
}

void CRichEditCtrl::EmptyUndoBuffer()
{
    Send(m_hWnd, EM_EMPTYUNDOBUFFER);
}

BOOL CRichEditCtrl::CanPaste(UINT nFormat) const
{
    // Zero asks about any clipboard format the control can take.
    return Send(m_hWnd, EM_CANPASTE, nFormat) != 0;
}

void CRichEditCtrl::Copy()
{
    Send(m_hWnd, WM_COPY);
}

void CRichEditCtrl::Cut()
{
    Send(m_hWnd, WM_CUT);
}

void CRichEditCtrl::Paste()
{
    Send(m_hWnd, WM_PASTE);
}

int CRichEditCtrl::GetLineCount() const
{
    return static_cast<int>(Send(m_hWnd, EM_GETLINECOUNT));
}

int CRichEditCtrl::LineIndex(int nLine) const
{
    // A line of -1 means the line with the caret. The result is -1 when the line number is past
    // the last line.
    return static_cast<int>(Send(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}

long CRichEditCtrl::LineFromChar(long nIndex) const
{
    return static_cast<long>(Send(m_hWnd, EM_EXLINEFROMCHAR, 0, nIndex));
}

int CRichEditCtrl::GetFirstVisibleLine() const
{
    return static_cast<int>(Send(m_hWnd, EM_GETFIRSTVISIBLELINE));
}

BOOL CRichEditCtrl::LineScroll(int nLines, int nChars)
{
    // The horizontal amount goes in wParam and the vertical one in lParam, the reverse of this
    // method's parameter order.
    return Send(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines) != 0;
}

// ---------------------------------------------------------------- CColorDialog

namespace {

COLORREF* CustomColours()
{
    // A function static, so every dialog shares the array and colours the user defines in one
    // dialog show up in the next.
    static COLORREF colours[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                   RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colours;
}

} // namespace

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    // Zeroing first leaves the unused members, such as the hook and template, null.
    ZeroMemory(&m_cc, sizeof(m_cc));
    m_cc.lStructSize = sizeof(m_cc);
    m_cc.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = CustomColours();
    // CC_RGBINIT is added whatever the caller passes, since without it the dialog ignores
    // rgbResult as its starting colour.
    m_cc.Flags = dwFlags | CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal()
{
    // ChooseColorW returns zero both for a cancel and for an error, so both come back as IDCANCEL.
    return ChooseColorW(&m_cc) ? IDOK : IDCANCEL;
}
