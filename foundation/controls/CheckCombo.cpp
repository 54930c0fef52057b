/*
 * Draws a drop-down list with a check box in each row and shows the checked items, joined by a
 * separator, as the control's text. The check state lives in the item data: SetCheck writes it and
 * drops the cached text, which RecalcText rebuilds when the text is next asked for or painted. The
 * popup list is a window of its own, so SubclassList puts CheckListProc in front of it to turn
 * clicks and spaces into ToggleItem calls. Properties on the list lead to the combo and to the
 * replaced procedure until WM_NCDESTROY or the destructor removes them.
 */
#include "CheckCombo.h"

namespace {

// Each subclassed list keeps its combo and the procedure it replaced.
const wchar_t kComboProp[] = L"OvkCheckCombo";
const wchar_t kProcProp[] = L"OvkCheckComboProc";

} // namespace

BEGIN_MESSAGE_MAP(CCheckCombo, CFlatCombo)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorListBox)
    ON_CONTROL_REFLECT(CBN_DROPDOWN, OnDropDown)
END_MESSAGE_MAP()

CCheckCombo::CCheckCombo() = default;

CCheckCombo::~CCheckCombo()
{
    // A list that still exists must get its own procedure back, or CheckListProc would go on using
    // a pointer to a destroyed combo.
    if (m_hListWnd != nullptr && ::IsWindow(m_hListWnd))
    {
        auto proc = reinterpret_cast<WNDPROC>(::GetPropW(m_hListWnd, kProcProp));
        if (proc != nullptr)
            ::SetWindowLongPtrW(m_hListWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        ::RemovePropW(m_hListWnd, kProcProp);
        ::RemovePropW(m_hListWnd, kComboProp);
    }
}

BOOL CCheckCombo::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    dwStyle &= ~static_cast<DWORD>(0x3 | 0x4 | 0x8);
    // CBS_HASSTRINGS makes the control store the strings itself, which leaves the item data free
    // for the check state.
    dwStyle |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
    return CFlatCombo::Create(dwStyle, rect, pParentWnd, nID);
}

int CCheckCombo::SetCheck(int nIndex, BOOL bCheck)
{
    int result = SetItemData(nIndex, bCheck ? 1 : 0);
    // CB_ERR is negative, so a bad index leaves the cached text alone.
    if (result >= 0)
    {
        m_bTextValid = FALSE;
        Invalidate(FALSE);
    }
    return result;
}

BOOL CCheckCombo::GetCheck(int nIndex) const
{
    DWORD_PTR data = GetItemData(nIndex);
    // CB_ERR is what a bad index yields; without this test it would count as nonzero and so as
    // checked.
    return data != 0 && data != static_cast<DWORD_PTR>(CB_ERR);
}

CString CCheckCombo::MakeSeparator(LPCTSTR lpszListSeparator)
{
    CString separator = lpszListSeparator;
    if (separator.IsEmpty())
        separator = L";";
    // A "," becomes ", " and an empty string "; ". A single blank is trimmed away and then added
    // again.
    separator.TrimRight();
    separator += L' ';
    return separator;
}

void CCheckCombo::RecalcText()
{
    // With A and C checked out of A, B and C, and a "," separator, the text becomes "A, C". It is
    // kept until SetCheck clears the flag.
    if (m_bTextValid)
        return;
    wchar_t list[21] = {};
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, list, 21);
    const CString separator = MakeSeparator(list);
    CString text;
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
    {
        if (!GetCheck(i))
            continue;
        CString item;
        GetLBText(i, item);
        if (!text.IsEmpty())
            text += separator;
        text += item;
    }
    m_strText = text;
    m_bTextValid = TRUE;
}

LRESULT CCheckCombo::OnGetText(WPARAM wParam, LPARAM lParam)
{
    RecalcText();
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    if (buffer == nullptr)
        return 0;
    const int size = static_cast<int>(wParam);
    if (size > 0)
    {
        // One place of the buffer is kept for the terminator: a size of 4 takes at most 3
        // characters.
        const int copy = m_strText.GetLength() < size - 1 ? m_strText.GetLength() : size - 1;
        memcpy(buffer, m_strText.GetString(), copy * sizeof(wchar_t));
        buffer[copy] = 0;
    }
    return m_strText.GetLength();
}

LRESULT CCheckCombo::OnGetTextLength(WPARAM, LPARAM)
{
    RecalcText();
    return m_strText.GetLength();
}

LRESULT CCheckCombo::OnCtlColorListBox(WPARAM, LPARAM lParam)
{
    // The list asks for its colours here, which can be the first sight of its handle; lParam holds
    // the list window.
    if (m_hListWnd == nullptr && lParam != 0 && reinterpret_cast<HWND>(lParam) != m_hWnd)
        SubclassList();
    return Default();
}

void CCheckCombo::OnDropDown()
{
    SubclassList();
}

void CCheckCombo::SubclassList()
{
    if (m_hListWnd != nullptr)
        return;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    if (!::GetComboBoxInfo(m_hWnd, &info) || info.hwndList == nullptr || info.hwndList == m_hWnd)
        return;
    // A list that already has the property is already subclassed. Doing it again would store
    // CheckListProc as the replaced procedure and make it call itself without end.
    if (::GetPropW(info.hwndList, kProcProp) != nullptr)
        return;
    m_hListWnd = info.hwndList;
    ::SetPropW(m_hListWnd, kComboProp, reinterpret_cast<HANDLE>(this));
    auto old = reinterpret_cast<LONG_PTR>(
        ::SetWindowLongPtrW(m_hListWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CheckListProc)));
    ::SetPropW(m_hListWnd, kProcProp, reinterpret_cast<HANDLE>(old));
}

void CCheckCombo::ToggleItem(int nIndex)
{
    // Also turns away the -1 that the list gives when no row is current.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    SetCheck(nIndex, !GetCheck(nIndex));
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr)
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

// Answers LB_GETCURSEL with -1 for everyone else, so its own questions about the list go straight
// to the replaced procedure.
LRESULT CALLBACK CCheckCombo::CheckListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AfxGuardWndProc(hWnd, message, [&]() -> LRESULT {
        auto proc = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kProcProp));
        auto* combo = static_cast<CCheckCombo*>(::GetPropW(hWnd, kComboProp));
        if (proc == nullptr)
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        switch (message)
        {
        case LB_GETCURSEL:
            return -1;
        case WM_CHAR:
            if (wParam == L' ' && combo != nullptr)
            {
                int index = static_cast<int>(::CallWindowProcW(proc, hWnd, LB_GETCURSEL, 0, 0));
                RECT item;
                if (::CallWindowProcW(proc, hWnd, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) != LB_ERR)
                    ::InvalidateRect(hWnd, &item, FALSE);
                combo->ToggleItem(index);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        {
            // Signed words, because coordinates of a captured mouse can be negative.
            POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            RECT client;
            ::GetClientRect(hWnd, &client);
            if (combo != nullptr && ::PtInRect(&client, pt))
            {
                int top = static_cast<int>(::CallWindowProcW(proc, hWnd, LB_GETTOPINDEX, 0, 0));
                int height = static_cast<int>(::CallWindowProcW(proc, hWnd, LB_GETITEMHEIGHT, top, 0));
                if (height > 0)
                {
                    // The row is worked out from the top row's height: top 5, height 20 and y 47
                    // give 5 + 2 = 7. The rectangle test below then rejects clicks under the last
                    // item.
                    int index = top + pt.y / height;
                    RECT item;
                    if (::CallWindowProcW(proc, hWnd, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) !=
                            LB_ERR &&
                        ::PtInRect(&item, pt))
                    {
                        ::InvalidateRect(hWnd, &item, FALSE);
                        combo->ToggleItem(index);
                    }
                }
            }
            break;
        }
        case WM_LBUTTONUP:
            // Swallowed, since the list would take the button's release as the final choice and
            // close.
            return 0;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
            ::RemovePropW(hWnd, kProcProp);
            ::RemovePropW(hWnd, kComboProp);
            // Clearing the handle lets SubclassList take a new list and keeps the destructor off
            // this one. The local proc still serves for passing on this last message.
            if (combo != nullptr && combo->m_hListWnd == hWnd)
                combo->m_hListWnd = nullptr;
            break;
        default:
            break;
        }
        return ::CallWindowProcW(proc, hWnd, message, wParam, lParam);
    });
}

void CCheckCombo::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect box = lpDIS->rcItem;
    CRect textRect = lpDIS->rcItem;
    CString text;
    // An item number of -1 means no row, so the joined text is drawn, without a check box.
    if (static_cast<int>(lpDIS->itemID) < 0)
    {
        RecalcText();
        text = m_strText;
    }
    else
    {
        GetLBText(static_cast<int>(lpDIS->itemID), text);
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        box.left = 0;
        // With a text height of 16 and no external leading the box column is 22 pixels wide, and
        // the text begins there.
        box.right = tm.tmHeight + tm.tmExternalLeading + 6;
        box.top += 1;
        box.bottom -= 1;
        textRect.left = box.right;
        COLORREF oldBk = pDC->SetBkColor(GetSysColor(COLOR_WINDOW));
        COLORREF oldText = pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        UINT state = DFCS_BUTTONCHECK;
        if (lpDIS->itemData != 0)
            state |= DFCS_CHECKED;
        pDC->DrawFrameControl(&box, DFC_BUTTON, state);
        pDC->SetBkColor(oldBk);
        pDC->SetTextColor(oldText);
    }
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    pDC->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    pDC->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->FillSolidRect(&textRect, pDC->GetBkColor());
    CString shown = L" " + text;
    pDC->DrawText(shown, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (selected && (lpDIS->itemState & ODS_FOCUS))
        pDC->DrawFocusRect(&textRect);
}

void CCheckCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    ScopedClientDC dc(m_hWnd);
    if (dc == nullptr)
        return;
    TEXTMETRIC tm = {};
    {
        ScopedSelect font(dc, hFont);
        // Without a usable font the height stays as it was passed in.
        if (font.GetPrevious() == nullptr)
            return;
        ::GetTextMetricsW(dc, &tm);
    }
    lpMIS->itemHeight = static_cast<UINT>(tm.tmHeight + tm.tmExternalLeading + 2);
    if (!m_bItemHeightSet)
    {
        // Set before the call, so a further measuring request finds the selection field's height
        // (index -1) already handled.
        m_bItemHeightSet = TRUE;
        SetItemHeight(-1, lpMIS->itemHeight);
    }
}
