/*
 * Runs modal and modeless dialogs and moves values between their controls and program variables.
 * Both kinds of dialog are created through CreateFromTemplateHwnd; DoModal then disables the owner
 * and pumps messages until EndDialog clears WF_CONTINUEMODAL. UpdateData passes a CDataExchange
 * through DoDataExchange, whose DDX and DDV calls load or save one control at a time. A refused
 * value throws out of that sequence, and UpdateData turns the exception into FALSE, which keeps
 * OnOK from closing the dialog.
 */
#include "AfxWin.h"
#include "AfxHandleMap.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace {

// Thrown by CDataExchange::Fail, caught by CWnd::UpdateData.
struct DataExchangeFailure
{
};

// The dialog procedure; every message is handled by the window procedure
// that binds the dialog object, so this only lets defaults happen.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

HWND TopLevel(HWND h)
{
    // The style is tested before each step because GetParent on a popup returns its owner, which
    // would carry the climb past the top-level window. Null in gives null out.
    while (h && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return h;
}

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

CString TrimmedText(HWND h)
{
    int n = ::GetWindowTextLengthW(h);
    CString s;
    // The length asked for beforehand may exceed the real one, so the string is cut to the count
    // actually copied. The extra 1 is for the terminator.
    int got = ::GetWindowTextW(h, s.GetBuffer(n), n + 1);
    s.ReleaseBuffer(got);
    s.Trim();
    return s;
}

// Whole-text decimal integer within [lo, hi].
bool ParseInteger(const CString& s, long long lo, long long hi, long long& out)
{
    const wchar_t* p = s;
    bool neg = false;
    if (*p == L'+' || *p == L'-')
        neg = *p++ == L'-';
    // At least one digit must follow the optional sign, so an empty text or a lone "-" is refused
    // here.
    if (*p < L'0' || *p > L'9')
        return false;
    long long v = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        v = v * 10 + (*p - L'0');
        // Checked after each digit, so v is at most 10000000000 before the next multiplication and
        // cannot overflow however long the text is. Leading zeros do no harm.
        if (v > 10000000000LL) // beyond every range asked for
            return false;
    }
    // Anything after the digits refuses the whole text: "12a" stops at the "a" and fails, while
    // "-12" reaches the terminator with v = 12 and becomes -12.
    if (*p)
        return false;
    v = neg ? -v : v;
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

void Refuse(CDataExchange* pDX, LPCTSTR lpszText)
{
    // The message comes before Fail, so that the focus Fail sets is not lost to the message box.
    // Fail throws, so callers never continue past Refuse with a bad value.
    AfxMessageBox(lpszText, MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

// ---------------------------------------------------------------- CDialog

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd)
{
}

// Only the pointer is kept, so a name given as a string must stay valid until the template is
// looked up.
CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

LPCDLGTEMPLATE CDialog::LoadTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const
{
    const HINSTANCE modules[] = {AfxGetResourceHandle(), AfxGetInstanceHandle()};
    // The first module that has the template wins. *phInst is written only on success, and the
    // result needs no freeing: it points into the loaded module.
    for (HINSTANCE hInst : modules)
    {
        HRSRC hRes = ::FindResourceW(hInst, lpszTemplateName, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
        if (!hRes)
            continue;
        HGLOBAL hGlobal = ::LoadResource(hInst, hRes);
        if (!hGlobal)
            continue;
        *phInst = hInst;
        return static_cast<LPCDLGTEMPLATE>(::LockResource(hGlobal));
    }
    return nullptr;
}

BOOL CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst, CWnd* pParentWnd)
{
    // A null template is refused here, so Create can pass on the result of LoadTemplate untested.
    // An object that already has a window cannot take a second one.
    if (!lpTemplate || m_hWnd)
        return FALSE;
    return CreateFromTemplateHwnd(lpTemplate, hInst, pParentWnd->GetSafeHwnd());
}

BOOL CDialog::CreateFromTemplateHwnd(LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst, HWND hWndParent)
{
    afx_detail::EnsureCommonControls();
    // WM_INITDIALOG is sent before CreateDialogIndirectParamW returns, so the hook has to be in
    // place around the call for this object to receive it.
    afx_detail::HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, hWndParent, AfxDlgProc, 0);
    afx_detail::UnhookWindowCreate();
    // Binds the window now if m_hWnd was not set during creation.
    if (hWnd && !m_hWnd)
        BindAndSubclass(hWnd);
    return hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A null parent leaves the one given to the constructor in force.
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = LoadTemplate(lpszTemplateName, &hInst);
    return CreateFromTemplate(lpTemplate, hInst, m_pParentWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpDialogTemplate, AfxGetResourceHandle(), m_pParentWnd);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // DoModal prefers this template to a resource name. The memory is not copied and must last
    // until then.
    m_lpDialogTemplate = lpDialogTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = AfxGetResourceHandle();
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
    if (!lpTemplate && m_lpszTemplateName)
        lpTemplate = LoadTemplate(m_lpszTemplateName, &hInst);
    if (!lpTemplate || m_hWnd)
        return -1;

    // The owner is the top-level window of the parent (or the active one),
    // disabled while the dialog runs.
    HWND hOwner = TopLevel(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow());
    // Remembers whether this call disabled the owner. One that was already disabled, say by an
    // outer modal dialog, must stay so afterwards.
    BOOL bEnableOwner = FALSE;
    if (hOwner && ::IsWindowEnabled(hOwner))
    {
        ::EnableWindow(hOwner, FALSE);
        bEnableOwner = TRUE;
    }

    // Set before creation because OnInitDialog may already call EndDialog. The result stays -1 if
    // creation fails or the loop ends without EndDialog, as on WM_QUIT.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateFromTemplateHwnd(lpTemplate, hInst, hOwner))
    {
        // Already cleared when EndDialog was called during creation; the dialog is then neither
        // shown nor run.
        if (m_nFlags & WF_CONTINUEMODAL)
        {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            RunModalLoop();
        }
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);

    // The owner is enabled before the dialog is destroyed. While it is disabled it cannot be
    // activated, and Windows would bring some other window to the front.
    if (bEnableOwner)
        ::EnableWindow(hOwner, TRUE);
    if (hOwner && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hOwner);
    INT_PTR nResult = m_nModalResult;
    DestroyWindow(); // PostNcDestroy may delete this
    return nResult;
}

void CDialog::RunModalLoop()
{
    // The loop watches the handle it started with, so it also ends when the window is destroyed
    // without EndDialog.
    HWND hWnd = m_hWnd;
    m_nFlags |= WF_MODALLOOP;
    while ((m_nFlags & WF_CONTINUEMODAL) && ::IsWindow(hWnd))
    {
        MSG msg;
        BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 for an error. Both leave the loop, but only
        // WM_QUIT is posted again, with its exit code.
        if (r <= 0)
        {
            if (r == 0)
                ::PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
            break;
        }
        // A message used up here, such as a Tab key moving the focus, must not be dispatched a
        // second time.
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // WF_CONTINUEMODAL is still set when the loop was left by WM_QUIT or by destruction of the
    // window, so both flags are cleared.
    m_nFlags &= ~static_cast<UINT>(WF_MODALLOOP | WF_CONTINUEMODAL);
}

void CDialog::EndDialog(int nResult)
{
    // During creation only WF_CONTINUEMODAL is set, and WF_MODALLOOP joins it once the loop runs;
    // either one marks a modal run. A modeless dialog has neither and records no result.
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
    {
        m_nModalResult = nResult;
        m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    }
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult); // hides the window and wakes the loop
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // A dialog of its own opens over its owner (over the screen without
    // one), wherever its template puts it; one that places itself does so in
    // OnInitDialog, after this. Dialogs inside other windows stay put.
    if (!(GetStyle() & WS_CHILD))
        CenterWindow();
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets the dialog manager focus the first control. An override that sets the focus itself
    // returns FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    // On failure the dialog stays open, with the focus already on the control that was refused.
    // OnCancel skips this step, so the variables keep their values.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::IsDialogMessage(LPMSG lpMsg)
{
    return m_hWnd ? ::IsDialogMessageW(m_hWnd, lpMsg) : FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages for the dialog or its descendants go to IsDialogMessage; mouse, paint
    // and timer messages take the normal path.
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return IsDialogMessage(pMsg);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // With TRUE as the last argument the message takes a window handle; with 0 it takes a
    // direction, 0 for next and 1 for previous. Unlike a bare SetFocus, it also keeps the default
    // button's highlight right.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), TRUE);
}
void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}
void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}
void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID);
}
DWORD CDialog::GetDefID() const
{
    // The low word is the id and the high word DC_HASDEFID; the whole value is 0 when there is no
    // default button.
    return static_cast<DWORD>(SendMessage(DM_GETDEFID));
}
void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

// ---------------------------------------------------------------- data exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        DoDataExchange(&dx);
    }
    catch (const DataExchangeFailure&)
    {
        // Variables saved before the failing control keep their new values; nothing is rolled
        // back.
        return FALSE;
    }
    return TRUE;
}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    // Recorded before the null test, so for a missing control Fail finds no window to focus and
    // just throws. This happens when loading as well as saving.
    m_hWndLastControl = hCtrl;
    m_bEditLastControl = FALSE;
    if (!hCtrl)
        Fail();
    return hCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hCtrl = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return hCtrl;
}

void CDataExchange::Fail()
{
    // The focus moves only on save, when the user has something to correct. Selecting the whole
    // text of an edit control lets new typing replace it.
    if (m_bSaveAndValidate && m_hWndLastControl)
    {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw DataExchangeFailure();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        int n = ::GetWindowTextLengthW(hCtrl);
        int got = ::GetWindowTextW(hCtrl, value.GetBuffer(n), n + 1);
        value.ReleaseBuffer(got);
    }
    else
    {
        ::SetWindowTextW(hCtrl, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        // The limits are those of int, so the cast below loses nothing: 2147483648 is refused. The
        // variable is untouched on refusal.
        if (!ParseInteger(TrimmedText(hCtrl), INT_MIN, INT_MAX, v))
            Refuse(pDX, L"Please enter an integer.");
        value = static_cast<int>(v);
    }
    else
    {
        CString s;
        s.Format(L"%d", value);
        ::SetWindowTextW(hCtrl, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        long long v = 0;
        // A minus sign is parsed, but "-5" then falls below the lower limit of 0 and is refused.
        if (!ParseInteger(TrimmedText(hCtrl), 0, UINT_MAX, v))
            Refuse(pDX, L"Please enter a positive integer.");
        value = static_cast<UINT>(v);
    }
    else
    {
        CString s;
        s.Format(L"%u", value);
        ::SetWindowTextW(hCtrl, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        CString s = TrimmedText(hCtrl);
        const wchar_t* begin = s;
        wchar_t* end = nullptr;
        // wcstod sets errno on overflow but never clears it, so an old ERANGE would refuse a good
        // number.
        errno = 0;
        double v = std::wcstod(begin, &end);
        // The empty text needs its own test, since *end is then the terminator, as after a good
        // number. For "1.5kg" end points at the "k" and the text is refused.
        if (s.IsEmpty() || *end || errno == ERANGE || IsSpace(*begin))
            Refuse(pDX, L"Please enter a number.");
        value = v;
    }
    else
    {
        CString s;
        // Fifteen digits show 0.1 as "0.1"; seventeen would show 0.10000000000000001.
        s.Format(L"%.15g", value);
        ::SetWindowTextW(hCtrl, s);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hFirst = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button is checked. When loading, -1 matches no index, so it unchecks the
    // whole group.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND h = hFirst; h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        // The group runs in z-order up to the next control with WS_GROUP. The first control
        // normally has that style itself, hence the exception.
        if (h != hFirst && (::GetWindowLongW(h, GWL_STYLE) & WS_GROUP))
            break;
        // Controls that are not radio buttons take no index: with radio, label, radio, the value 1
        // means the second radio button.
        if (!(::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate)
        {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        }
        else
        {
            ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Later exchanges, in either direction, find the control attached and leave it alone.
    if (rControl.m_hWnd)
        return;
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hCtrl))
        pDX->Fail();
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Call this right after the DDX call for the same control, because Refuse focuses the control
    // prepared last. The variable already holds the refused value by then.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString text;
    text.Format(L"Please enter an integer between %d and %d.", minVal, maxVal);
    Refuse(pDX, text);
}
