#include "AfxFileDialog.h"

#include "AfxWin.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// Room for one path, and for the folder and names of a multiple choice.
const size_t kOneNameUnits = MAX_PATH * 4;
const size_t kManyNamesUnits = 10240;

// The system makes and places the dialog itself: it is centred over its
// owner once it has shown and settled its size (it grows after it is first
// activated), as every dialog of the suite opens. The user interface is one
// thread; a box the dialog shows later is left alone.
HHOOK s_hCentreHook = nullptr;
HWND s_hCentreDialog = nullptr;

void CALLBACK CentreSettled(HWND, UINT, UINT_PTR nId, DWORD)
{
    ::KillTimer(nullptr, nId);
    const HWND hWnd = s_hCentreDialog;
    s_hCentreDialog = nullptr;
    if (hWnd && ::IsWindow(hWnd))
        CWnd::FromHandle(hWnd)->CenterWindow();
}

LRESULT CALLBACK CentreWhenShown(int nCode, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hHook = s_hCentreHook;
    if (nCode == HCBT_ACTIVATE && hHook)
    {
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t cls[16] = L"";
        ::GetClassNameW(hWnd, cls, 16);
        if (wcscmp(cls, L"#32770") == 0 && !(::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        {
            s_hCentreHook = nullptr;
            // A timer message comes after everything the dialog set going.
            s_hCentreDialog = hWnd;
            ::SetTimer(nullptr, 0, 0, CentreSettled);
            const LRESULT lResult = ::CallNextHookEx(hHook, nCode, wParam, lParam);
            ::UnhookWindowsHookEx(hHook);
            return lResult;
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt ? lpszDefExt : L""),
      m_filter(lpszFilter ? lpszFilter : L""),
      m_names((dwFlags & OFN_ALLOWMULTISELECT) ? kManyNamesUnits : kOneNameUnits, L'\0')
{
    m_pParentWnd = pParentWnd;
    if (lpszFileName)
        wcsncpy(m_names.data(), lpszFileName, m_names.size() - 1);
    // The system wants each part ended by a zero and the list by a second one;
    // a filter that does not end in "||" gets them here.
    for (wchar_t& c : m_filter)
    {
        if (c == L'|')
            c = L'\0';
    }
    if (!m_filter.empty())
        m_filter.append(2, L'\0');
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.lpstrFile = m_names.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_names.size());
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.hInstance = AfxGetResourceHandle();
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    // Pointers into members are set here: the object may have been copied
    // or its strings changed since construction.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_names.size() < kManyNamesUnits)
        m_names.resize(kManyNamesUnits, L'\0');
    m_ofn.lpstrFile = m_names.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_names.size());
    // A title or folder a caller put into m_ofn itself is kept.
    if (!m_strTitle.IsEmpty())
        m_ofn.lpstrTitle = m_strTitle;
    if (!m_strInitialFolder.IsEmpty())
        m_ofn.lpstrInitialDir = m_strInitialFolder;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strDefExt);
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    while (hOwner && (::GetWindowLongW(hOwner, GWL_STYLE) & WS_CHILD))
        hOwner = ::GetParent(hOwner);
    m_ofn.hwndOwner = hOwner;
    // Several names may need more room than any fixed size: the room
    // follows the choice. A caller's own hook is left as it is.
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && !(m_ofn.Flags & OFN_ENABLEHOOK))
    {
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = NamesHook;
        m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    }
    if (!s_hCentreHook)
        s_hCentreHook = ::SetWindowsHookExW(WH_CBT, CentreWhenShown, nullptr, ::GetCurrentThreadId());
    const BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    m_nError = bChosen ? 0 : ::CommDlgExtendedError();
    if (s_hCentreHook)
    {
        ::UnhookWindowsHookEx(s_hCentreHook);
        s_hCentreHook = nullptr;
    }
    if (m_ofn.lpfnHook == NamesHook)
    {
        m_ofn.Flags &= ~static_cast<DWORD>(OFN_ENABLEHOOK);
        m_ofn.lpfnHook = nullptr;
        m_ofn.lCustData = 0;
    }
    return bChosen ? IDOK : IDCANCEL;
}

BOOL CFileDialog::FitNames(HWND hDialog, OPENFILENAMEW* pOfn)
{
    // The answer is the folder and each name, each ended by a zero, and a
    // last zero; the names as the dialog holds them ("a" "b") take at least
    // as much room.
    const LRESULT nFolder = ::SendMessageW(hDialog, CDM_GETFOLDERPATH, 0, 0);
    const LRESULT nSpec = ::SendMessageW(hDialog, CDM_GETSPEC, 0, 0);
    if (nFolder < 0 || nSpec < 0)
        return FALSE;
    const size_t nNeeded = static_cast<size_t>(nFolder) + static_cast<size_t>(nSpec) + 2;
    if (nNeeded <= m_names.size())
        return FALSE;
    // Twice what is needed, so that a choice grown by a few names more does
    // not move the room again.
    m_names.resize(nNeeded * 2, L'\0');
    m_ofn.lpstrFile = m_names.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_names.size());
    if (pOfn && pOfn != &m_ofn)
    {
        pOfn->lpstrFile = m_ofn.lpstrFile;
        pOfn->nMaxFile = m_ofn.nMaxFile;
    }
    return TRUE;
}

namespace {

const wchar_t kDialogProp[] = L"OvkFileDialog";

} // namespace

// The dialog's Open, however it comes (the button, Enter, a command sent to
// it), first sizes the room for the names in the name box: names typed
// rather than chosen bring no selection change, and the system copies the
// names it answers without looking at the room left.
LRESULT CALLBACK CFileDialog::DialogProc(HWND hDialog, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pThis = static_cast<CFileDialog*>(::GetPropW(hDialog, kDialogProp));
    if (!pThis)
        return ::DefDlgProcW(hDialog, nMsg, wParam, lParam);
    const WNDPROC pfnOld = pThis->m_pfnDialogProc;
    if (nMsg == WM_COMMAND && LOWORD(wParam) == IDOK)
        pThis->FitNames(hDialog, &pThis->m_ofn);
    else if (nMsg == WM_NCDESTROY)
    {
        ::SetWindowLongPtrW(hDialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        ::RemovePropW(hDialog, kDialogProp);
    }
    return ::CallWindowProcW(pfnOld, hDialog, nMsg, wParam, lParam);
}

UINT_PTR CALLBACK CFileDialog::NamesHook(HWND hChild, UINT nMsg, WPARAM, LPARAM lParam)
{
    const HWND hDialog = ::GetParent(hChild);
    if (nMsg == WM_INITDIALOG)
    {
        auto* pOfn = reinterpret_cast<OPENFILENAMEW*>(lParam);
        auto* pThis = pOfn ? reinterpret_cast<CFileDialog*>(pOfn->lCustData) : nullptr;
        if (pThis && hDialog && ::SetPropW(hDialog, kDialogProp, pThis))
            pThis->m_pfnDialogProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrW(hDialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DialogProc)));
        return 0;
    }
    if (nMsg != WM_NOTIFY)
        return 0;
    auto* pNotify = reinterpret_cast<OFNOTIFYW*>(lParam);
    if (pNotify && pNotify->lpOFN && pNotify->hdr.code == CDN_SELCHANGE)
        reinterpret_cast<CFileDialog*>(pNotify->lpOFN->lCustData)->FitNames(hDialog, pNotify->lpOFN);
    return 0;
}

void CFileDialog::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : L"";
}

void CFileDialog::SetInitialFolder(LPCTSTR lpszFolder)
{
    m_strInitialFolder = lpszFolder ? lpszFolder : L"";
}

CString CFileDialog::GetPathName() const
{
    return m_names.data();
}

std::vector<CString> CFileDialog::GetPathNames() const
{
    // One name: its full path. Several: the folder, then each name, each
    // ended by a zero, the list by a second one. Without multiple choice
    // the rest of the room may still hold the tail of the name given first.
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT))
        return m_names[0] ? std::vector<CString>{GetPathName()} : std::vector<CString>();
    std::vector<CString> parts;
    for (size_t at = 0; at < m_names.size() && m_names[at] != 0; at += parts.back().GetLength() + 1)
        parts.emplace_back(m_names.data() + at);
    if (parts.size() <= 1)
        return parts;
    CString strFolder = parts[0];
    if (strFolder.Right(1) != L"\\")
        strFolder += L"\\";
    std::vector<CString> paths;
    for (size_t i = 1; i < parts.size(); ++i)
        paths.push_back(strFolder + parts[i]);
    return paths;
}

CString CFileDialog::GetFileName() const
{
    const CString strPath = GetPathName();
    const int nSlash =
        strPath.ReverseFind(L'\\') > strPath.ReverseFind(L'/') ? strPath.ReverseFind(L'\\') : strPath.ReverseFind(L'/');
    return strPath.Mid(nSlash + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind(L'.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CString CFileDialog::GetFileExt() const
{
    const CString strName = GetFileName();
    const int nDot = strName.ReverseFind(L'.');
    return nDot >= 0 ? strName.Mid(nDot + 1) : CString();
}
