/*
 * Adds an encoding combo to the system's file dialog through a template and a hook procedure. The
 * constructor passes the object along in the dialog's custom data; HookProc stores it in the hook
 * window at WM_INITDIALOG and from then on hands the dialog's notifications to the OnHook methods.
 * m_nEncoding carries the value both ways: it picks the first selection and is overwritten when
 * the user accepts a file. The combo works by position, with CEncodingChoice translating positions
 * to encodings.
 */
#include "FileDialogEx.h"

#include "AfxScoped.h"
#include "EncodingChoice.h"
#include "LanguageTable.h"
#include "Resource.h"

#include <dlgs.h>

IMPLEMENT_DYNAMIC(CFileDialogEx, CFileDialog)

namespace {
// The encoding row lines up with the system's file-type row above it, in
// whatever font and size the dialog has: the label where that label starts
// and as wide as the room before the combo, the combo as the type combo.
void AlignWithTypeRow(HWND hDlg)
{
    // The hook receives the template's own window, a child of the real dialog, so the system's
    // label and combo are looked up in the parent.
    const HWND hParent = ::GetParent(hDlg);
    const HWND hTypeLabel = ::GetDlgItem(hParent, stc2), hTypeCombo = ::GetDlgItem(hParent, cmb1);
    const HWND hLabel = ::GetDlgItem(hDlg, IDC_EDITOR_ENCODING_LABEL), hCombo = ::GetDlgItem(hDlg, IDC_EDITOR_ENCODING);
    if (!hTypeLabel || !hTypeCombo || !hLabel || !hCombo)
        return;
    // SetWindowPos places a child in its parent's client coordinates, so each screen rectangle is
    // mapped into the template window, both corners at once.
    const auto placeOf = [hDlg](HWND hWnd) {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    };
    const CRect rcTypeLabel = placeOf(hTypeLabel), rcTypeCombo = placeOf(hTypeCombo);
    const CRect rcLabel = placeOf(hLabel), rcCombo = placeOf(hCombo);
    // Only the horizontal places and widths follow the system's row; tops and heights stay. With
    // the type label at 10 and the type combo at 90, the label becomes 78 wide, which leaves a gap
    // of 2.
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ::SetWindowPos(hLabel, nullptr, rcTypeLabel.left, rcLabel.top, rcTypeCombo.left - rcTypeLabel.left - 2,
                   rcLabel.Height(), flags);
    ::SetWindowPos(hCombo, nullptr, rcTypeCombo.left, rcCombo.top, rcTypeCombo.Width(), rcCombo.Height(), flags);
}
} // namespace

CFileDialogEx::CFileDialogEx(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                             LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd), m_bOpen(bOpenFileDialog),
      m_nEncoding(0)
{
    // The template flag makes the dialog read hInstance and lpTemplateName, and the hook flag
    // makes it call lpfnHook. Both work only for the Explorer style in this form.
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_EDITOR_ENCODING);
    m_ofn.lpfnHook = HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

CFileDialogEx::~CFileDialogEx() = default;

UINT_PTR CALLBACK CFileDialogEx::HookProc(HWND hDlg, UINT uMsg, WPARAM, LPARAM lParam)
{
    return AfxGuardWndProc(hDlg, uMsg, [&]() -> UINT_PTR {
        if (uMsg == WM_INITDIALOG)
        {
            // At WM_INITDIALOG lParam points to the dialog's OPENFILENAME, the one place where the
            // hook can get at the object. It is stored before OnHookInit runs.
            const auto* pOfn = reinterpret_cast<const OPENFILENAMEW*>(lParam);
            auto* pThis = reinterpret_cast<CFileDialogEx*>(pOfn->lCustData);
            ::SetWindowLongPtrW(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(pThis));
            pThis->OnHookInit(hDlg);
            return TRUE;
        }
        if (uMsg == WM_SIZE)
        {
            AlignWithTypeRow(hDlg);
            return FALSE;
        }
        if (uMsg != WM_NOTIFY)
            return FALSE;
        // The pointer is null until WM_INITDIALOG has stored it, so a notification that comes
        // earlier is left to the default handling.
        auto* pThis = reinterpret_cast<CFileDialogEx*>(::GetWindowLongPtrW(hDlg, DWLP_USER));
        if (!pThis)
            return FALSE;
        const auto* pNotify = reinterpret_cast<const OFNOTIFYW*>(lParam);
        switch (pNotify->hdr.code)
        {
        case CDN_INITDONE:
            // The system sends this after it has arranged its own controls, so the type row can
            // now be measured in its final place.
            AlignWithTypeRow(hDlg);
            break;
        case CDN_SELCHANGE:
            // When saving, selecting an existing file leaves the encoding the user has chosen
            // alone.
            if (pThis->m_bOpen)
                pThis->OnHookSelChange(hDlg);
            break;
        case CDN_FILEOK:
            // The choice is read here because the combo no longer exists once DoModal has
            // returned.
            pThis->OnHookFileOk(hDlg);
            ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0); // the name is accepted
            return TRUE;
        default:
            break;
        }
        return FALSE;
    });
}

void CFileDialogEx::OnHookInit(HWND hDlg)
{
    const HWND hCombo = ::GetDlgItem(hDlg, IDC_EDITOR_ENCODING);
    const CLanguageTable table;
    CStringArray arrEntries;
    CEncodingChoice::GetEntries(table, arrEntries);
    // The selection below is set by position, so the combo has to keep the entries in the order
    // they are added. An encoding without an entry gives -1, which clears the selection.
    for (int i = 0; i < arrEntries.GetSize(); ++i)
        ::SendMessageW(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(arrEntries[i])));
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(CEncodingChoice::EntryOfEncoding(table, m_nEncoding)), 0);
}

void CFileDialogEx::OnHookSelChange(HWND hDlg)
{
    // The dialog says first how many units the selected path needs: a file
    // in a long folder is sniffed as any other.
    const HWND hDialog = ::GetParent(hDlg);
    // Without a buffer the message returns the needed size including the terminator, so 1 or less
    // means no path. Sizes above 32768 are turned down before anything is allocated.
    const LRESULT nUnits = ::SendMessageW(hDialog, CDM_GETFILEPATH, 0, 0);
    if (nUnits <= 1 || nUnits > 0x8000)
        return;
    CString strPath;
    const LRESULT nGot = ::SendMessageW(hDialog, CDM_GETFILEPATH, static_cast<WPARAM>(nUnits),
                                        reinterpret_cast<LPARAM>(strPath.GetBuffer(static_cast<int>(nUnits))));
    // -1 lets the string measure itself up to the terminator; after a failed or oversized answer
    // it is cut to nothing, and the next test returns.
    strPath.ReleaseBuffer(nGot > 0 && nGot <= nUnits ? -1 : 0);
    if (strPath.IsEmpty())
        return;
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    if (dwAttributes == INVALID_FILE_ATTRIBUTES || (dwAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    BYTE head[CEncodingChoice::kHeadBytes] = {};
    DWORD nRead = 0;
    {
        ScopedHandle file(::CreateFileW(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
        if (!file.IsValid() || !::ReadFile(file, head, sizeof(head), &nRead, nullptr))
            return;
    }
    // The count read goes along so that the zero bytes filling up a short head are not judged. An
    // empty file gives ANSI and leaves the combo enabled.
    const CEncodingChoice::Sniffed sniffed = CEncodingChoice::Sniff(head, static_cast<int>(nRead));
    const HWND hCombo = ::GetDlgItem(hDlg, IDC_EDITOR_ENCODING);
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(sniffed.nEntry), 0);
    ::EnableWindow(hCombo, !sniffed.bLocked);
}

void CFileDialogEx::OnHookFileOk(HWND hDlg)
{
    const HWND hCombo = ::GetDlgItem(hDlg, IDC_EDITOR_ENCODING);
    const int nEntry = static_cast<int>(::SendMessageW(hCombo, CB_GETCURSEL, 0, 0));
    CString strText;
    if (nEntry >= 0)
    {
        // The length excludes the terminator, hence the one extra unit in the buffer.
        const int nLength = static_cast<int>(::SendMessageW(hCombo, CB_GETLBTEXTLEN, nEntry, 0));
        if (nLength > 0)
        {
            ::SendMessageW(hCombo, CB_GETLBTEXT, nEntry, reinterpret_cast<LPARAM>(strText.GetBuffer(nLength + 1)));
            strText.ReleaseBuffer();
        }
    }
    // Without a selection nEntry is -1, the text stays empty and m_nEncoding becomes -1.
    m_nEncoding = CEncodingChoice::EncodingOfEntry(CLanguageTable(), nEntry, strText);
}
