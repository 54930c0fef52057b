#include "BookRich.h"

namespace {

// The rich-edit library stays loaded while the page engine is; freed when
// the engine library is unloaded.
class RichEditLibrary
{
public:
    ~RichEditLibrary()
    {
        if (m_hModule)
            FreeLibrary(m_hModule);
    }
    bool Load()
    {
        if (!m_hModule)
            m_hModule = LoadLibraryW(L"RICHED20.DLL");
        return m_hModule != nullptr;
    }

private:
    HMODULE m_hModule = nullptr;
};

RichEditLibrary& TheLibrary()
{
    static RichEditLibrary library;
    return library;
}

} // namespace

IMPLEMENT_DYNAMIC(CBookRich, CRichEditCtrl)

CBookRich::CBookRich() = default;
CBookRich::~CBookRich() = default;

BOOL CBookRich::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!TheLibrary().Load())
        return FALSE;
    if (!CRichEditCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SetBackgroundColor(FALSE, kBackground);
    SetReadOnly(FALSE);
    // The control refuses -1 for "no limit"; the largest limit it takes
    // serves.
    LimitText(0x7FFFFFFF);
    SetEventMask(ENM_SELCHANGE);
    return TRUE;
}

void CBookRich::SetText(LPCTSTR lpszText)
{
    SetWindowText(lpszText);
}

BOOL CBookRich::UndoEdit()
{
    return Undo();
}

void CBookRich::ReplaceAllText(LPCTSTR lpszText)
{
    SetSel(0, -1);
    ReplaceSel(lpszText, TRUE);
}

CString CBookRich::GetWholeText() const
{
    CString text;
    GETTEXTLENGTHEX query = {GTL_USECRLF | GTL_NUMCHARS | GTL_PRECISE, 1200};
    const int units = static_cast<int>(::SendMessageW(m_hWnd, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
    if (units <= 0)
        return text;
    GETTEXTEX how = {};
    how.cb = static_cast<DWORD>((units + 1) * sizeof(WCHAR));
    how.flags = GT_USECRLF;
    how.codepage = 1200;
    LPWSTR buffer = text.GetBuffer(units + 1);
    const int n = static_cast<int>(
        ::SendMessageW(m_hWnd, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&how), reinterpret_cast<LPARAM>(buffer)));
    text.ReleaseBuffer(n > 0 ? n : 0);
    return text;
}
