#include "AfxFileDialog.h"

#include "AfxWin.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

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
      m_filter(lpszFilter ? lpszFilter : L""), m_szFileName{}
{
    m_pParentWnd = pParentWnd;
    if (lpszFileName)
        wcsncpy(m_szFileName, lpszFileName, sizeof(m_szFileName) / sizeof(m_szFileName[0]) - 1);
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
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName) / sizeof(m_szFileName[0]);
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    m_ofn.hInstance = AfxGetResourceHandle();
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    // Pointers into members are set here: the object may have been copied
    // or its strings changed since construction.
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof(m_szFileName) / sizeof(m_szFileName[0]);
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strDefExt);
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    HWND hOwner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : ::GetActiveWindow();
    while (hOwner && (::GetWindowLongW(hOwner, GWL_STYLE) & WS_CHILD))
        hOwner = ::GetParent(hOwner);
    m_ofn.hwndOwner = hOwner;
    if (!s_hCentreHook)
        s_hCentreHook = ::SetWindowsHookExW(WH_CBT, CentreWhenShown, nullptr, ::GetCurrentThreadId());
    const BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    if (s_hCentreHook)
    {
        ::UnhookWindowsHookEx(s_hCentreHook);
        s_hCentreHook = nullptr;
    }
    return bChosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return m_szFileName;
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
