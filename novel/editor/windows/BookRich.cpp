#include "BookRich.h"

#include "EditMessages.h"
#include "LineLimit.h"
#include "Resource.h"
#include "WorkProgress.h"

namespace {

// The rich-edit library stays loaded while the page engine is; freed when
// the engine library is unloaded.
class RichEditLibrary
{
public:
    bool Load()
    {
        if (!m_module)
            m_module.Reset(LoadLibraryW(L"RICHED20.DLL"));
        return m_module.Get() != nullptr;
    }

private:
    ScopedModule m_module;
};

RichEditLibrary& TheLibrary()
{
    static RichEditLibrary library;
    return library;
}

// The control's own undo depth, which it starts with.
const WPARAM kControlUndoSteps = 100;

// The pane keeps the text it has: a change would make a line longer than
// it lays out in reasonable time.
void RefuseLongLine(size_t nLength)
{
    CString message;
    message.Format(IDS_MARKUP_LINE_TOO_LONG, static_cast<int>(nLength), static_cast<int>(CLineLimit::kMaxLine));
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
}

void KeepAtMost(std::vector<CString>& texts, size_t n)
{
    if (texts.size() > n)
        texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(texts.size() - n));
}

} // namespace

IMPLEMENT_DYNAMIC(CBookRich, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CBookRich, CRichEditCtrl)
    ON_MESSAGE(EM_UNDO, OnUndoMsg)
    ON_MESSAGE(WM_UNDO, OnUndoMsg)
    ON_MESSAGE(EM_CANUNDO, OnCanUndoMsg)
    ON_MESSAGE(EM_REDO, OnRedoMsg)
    ON_MESSAGE(EM_CANREDO, OnCanRedoMsg)
    ON_MESSAGE(EM_EMPTYUNDOBUFFER, OnEmptyUndoMsg)
    ON_MESSAGE(EM_REPLACESEL, OnReplaceSelMsg)
    ON_MESSAGE(WM_PASTE, OnPasteMsg)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

CBookRich::CBookRich() = default;
CBookRich::~CBookRich() = default;

BOOL CBookRich::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!TheLibrary().Load())
        return FALSE;
    if (!CRichEditCtrl::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    SetBackgroundColor(FALSE, m_crBackground);
    SetReadOnly(FALSE);
    // The control refuses -1 for "no limit"; the largest limit it takes
    // serves.
    LimitText(0x7FFFFFFF);
    SetEventMask(ENM_SELCHANGE);
    return TRUE;
}

void CBookRich::SetBackground(COLORREF crBackground)
{
    m_crBackground = crBackground;
    if (m_hWnd)
        SetBackgroundColor(FALSE, crBackground);
}

BOOL CBookRich::SetText(LPCTSTR lpszText)
{
    const BOOL bModified = m_hWnd && GetModify();
    if (!PutWholeText(lpszText))
        return FALSE;
    m_undoTexts.clear();
    m_redoTexts.clear();
    SetModify(bModified);
    return TRUE;
}

BOOL CBookRich::ReplaceAllText(LPCTSTR lpszText)
{
    CString before = GetWholeText();
    if (!PutWholeText(lpszText))
        return FALSE;
    m_undoTexts.push_back(before);
    KeepAtMost(m_undoTexts, kMaxUndoTexts);
    m_redoTexts.clear();
    SetModify(TRUE);
    return TRUE;
}

BOOL CBookRich::MakePieces(LPCTSTR lpszText, std::vector<std::string>& pieces, CRichStreamIn::Format& format)
{
    pieces = CRichStreamIn::PlainPieces(lpszText, wcslen(lpszText));
    format = CRichStreamIn::PLAIN_UTF16;
    return TRUE;
}

void CBookRich::OnWholeTextSet(LPCTSTR) {}

BOOL CBookRich::PutWholeText(LPCTSTR lpszText)
{
    if (!m_hWnd)
        return FALSE;
    const LPCTSTR lpszWhole = lpszText ? lpszText : L"";
    const size_t nLongest = CLineLimit::Longest(lpszWhole, wcslen(lpszWhole)).nLength;
    if (nLongest > CLineLimit::kMaxLine)
    {
        RefuseLongLine(nLongest);
        return FALSE;
    }
    std::vector<std::string> pieces;
    CRichStreamIn::Format format = CRichStreamIn::PLAIN_UTF16;
    if (!MakePieces(lpszText ? lpszText : L"", pieces, format))
        return FALSE;

    // What the new window must have of the old one: its place, style and
    // identifier, the default character format (the pen font), the events.
    const HWND hOld = m_hWnd;
    CWnd* pParent = GetParent();
    CRect rect;
    GetWindowRect(&rect);
    if (pParent)
        pParent->ScreenToClient(&rect);
    const DWORD dwStyle = GetStyle();
    const UINT nID = static_cast<UINT>(GetDlgCtrlID());
    const BOOL bFocused = ::GetFocus() == hOld;
    CHARFORMAT2W cf = {};
    GetDefaultCharFormat(cf);
    const DWORD dwEvents = GetEventMask();

    UnsubclassWindow();
    if (!Create(dwStyle, rect, pParent, nID))
    {
        SubclassWindow(hOld);
        return FALSE;
    }
    // Beneath the old window until it goes, drawing nothing while it loads.
    ::SetWindowPos(m_hWnd, hOld, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetCharFormat(SCF_DEFAULT, cf);
    SetEventMask(0);
    SendMessage(WM_SETREDRAW, FALSE, 0);
    // Nothing is recorded for undo while the text goes in: the control would
    // keep a record for every run and paragraph, and emptying its history
    // afterwards leaves the process heap riddled with small free blocks that
    // every later allocation searches (the next coloured load of 1 MB of
    // short lines took over ten times as long).
    SendMessage(EM_SETUNDOLIMIT, 0, 0);
    BOOL bLoaded = TRUE;
    if (!pieces.empty())
    {
        CWorkProgress progress(pParent);
        bLoaded = CRichStreamIn::Load(m_hWnd, pieces, format, &progress);
    }
    if (!bLoaded)
    {
        ::DestroyWindow(UnsubclassWindow());
        SubclassWindow(hOld);
        return FALSE;
    }
    SendMessage(EM_SETUNDOLIMIT, kControlUndoSteps, 0);
    // Pieces are appended at the end: a new text starts with the caret and
    // the view at its beginning, as a text set in one step does.
    SetSel(0, 0);
    SendMessage(WM_VSCROLL, SB_TOP, 0);
    SendMessage(WM_SETREDRAW, TRUE, 0);
    ::SendMessageW(hOld, EM_SETEVENTMASK, 0, 0);
    ::DestroyWindow(hOld);
    SetEventMask(dwEvents);
    OnWholeTextSet(lpszText);
    // The control laid its text out while drawing was off and does not
    // draw it again on a plain invalidation: redraw it whole, now.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    if (bFocused)
        SetFocus();
    return TRUE;
}

BOOL CBookRich::UndoEdit()
{
    return Undo();
}

BOOL CBookRich::UndoWholeText()
{
    if (m_undoTexts.empty())
        return FALSE;
    const CString now = GetWholeText();
    if (!PutWholeText(m_undoTexts.back()))
        return FALSE;
    m_undoTexts.pop_back();
    m_redoTexts.push_back(now);
    KeepAtMost(m_redoTexts, kMaxUndoTexts);
    SetModify(TRUE);
    return TRUE;
}

BOOL CBookRich::RedoWholeText()
{
    if (m_redoTexts.empty())
        return FALSE;
    const CString now = GetWholeText();
    if (!PutWholeText(m_redoTexts.back()))
        return FALSE;
    m_redoTexts.pop_back();
    m_undoTexts.push_back(now);
    KeepAtMost(m_undoTexts, kMaxUndoTexts);
    SetModify(TRUE);
    return TRUE;
}

// The control's own steps come first: they were made after the last whole
// text came in.
LRESULT CBookRich::OnUndoMsg(WPARAM wParam, LPARAM lParam)
{
    if (OwnCanUndo())
        return Default();
    (void)wParam;
    (void)lParam;
    return UndoWholeText();
}

LRESULT CBookRich::OnCanUndoMsg(WPARAM, LPARAM)
{
    return OwnCanUndo() || !m_undoTexts.empty();
}

// A whole text is redone only while nothing was typed over the one undone
// (typing gives the control steps of its own).
LRESULT CBookRich::OnRedoMsg(WPARAM, LPARAM)
{
    if (OwnCanRedo())
        return Default();
    if (OwnCanUndo())
        return FALSE;
    return RedoWholeText();
}

LRESULT CBookRich::OnCanRedoMsg(WPARAM, LPARAM)
{
    return OwnCanRedo() || (!OwnCanUndo() && !m_redoTexts.empty());
}

LRESULT CBookRich::OnEmptyUndoMsg(WPARAM, LPARAM)
{
    m_undoTexts.clear();
    m_redoTexts.clear();
    return Default();
}

// The control undoes Ctrl+Z, redoes Ctrl+Y and pastes Ctrl+V and
// Shift+Insert by itself; here they reach the whole texts and the line
// limit too.
void CBookRich::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const BOOL bControl = ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0;
    if (bControl && (nChar == 'Z' || nChar == 'Y'))
    {
        SendMessage(nChar == 'Z' ? EM_UNDO : EM_REDO, 0, 0);
        return;
    }
    if ((bControl && nChar == 'V') || (nChar == VK_INSERT && ::GetKeyState(VK_SHIFT) < 0 && !bControl))
    {
        SendMessage(WM_PASTE, 0, 0);
        return;
    }
    // Delete and Backspace may join two lines into one too long. The
    // questions asked of the control on the way are messages too, so the
    // key goes on with the parameters it came with.
    const MSG key = *GetCurrentMessage();
    if ((nChar == VK_DELETE || nChar == VK_BACK) && !MayKey(RangeOfDeleteKey(nChar, bControl), L"", 0))
        return;
    (void)nRepCnt;
    (void)nFlags;
    DefWindowProc(key.message, key.wParam, key.lParam);
}

size_t CBookRich::LongestLineAfter(const CHARRANGE& range, LPCWSTR pText, size_t nLength)
{
    // The control's line break is a CR; its lines as the user sees them are
    // wrapped, so the ends of the range's lines are searched for.
    FINDTEXTEXW up = {{range.cpMin, 0}, L"\r", {-1, -1}};
    const long nBreakBefore = static_cast<long>(SendMessage(EM_FINDTEXTEXW, 0, reinterpret_cast<LPARAM>(&up)));
    FINDTEXTEXW down = {{range.cpMax, -1}, L"\r", {-1, -1}};
    long nBreakAfter = static_cast<long>(SendMessage(EM_FINDTEXTEXW, FR_DOWN, reinterpret_cast<LPARAM>(&down)));
    if (nBreakAfter < 0)
        nBreakAfter = TextLength();
    const size_t nBefore = static_cast<size_t>(range.cpMin - (nBreakBefore < 0 ? 0 : nBreakBefore + 1));
    const size_t nAfter = static_cast<size_t>(nBreakAfter > range.cpMax ? nBreakAfter - range.cpMax : 0);
    return CLineLimit::LongestAfterInsert(nBefore, pText, nLength, nAfter);
}

long CBookRich::TextLength()
{
    GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query), 0));
}

BOOL CBookRich::MayInsert(LPCWSTR pText, size_t nLength)
{
    CHARRANGE sel = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    const size_t nLongest = LongestLineAfter(sel, pText, nLength);
    if (nLongest <= CLineLimit::kMaxLine)
        return TRUE;
    RefuseLongLine(nLongest);
    return FALSE;
}

BOOL CBookRich::MayKey(const CHARRANGE& range, LPCWSTR pText, size_t nLength)
{
    if (LongestLineAfter(range, pText, nLength) <= CLineLimit::kMaxLine)
        return TRUE;
    // A key is refused without a box: a box would take the keys typed after
    // it, and typing on would raise one a key.
    ::MessageBeep(MB_OK);
    CString word;
    word.Format(IDS_MARKUP_LINE_LIMIT_KEY, static_cast<int>(CLineLimit::kMaxLine));
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(UM_SOURCE_STATUS, 0, reinterpret_cast<LPARAM>(word.GetString()));
    return FALSE;
}

// What Delete or Backspace takes away: the selection, else the character
// (with Control the word) after or before the caret, a line break among
// them.
CHARRANGE CBookRich::RangeOfDeleteKey(UINT nChar, BOOL bControl)
{
    CHARRANGE range = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    if (range.cpMin != range.cpMax)
        return range;
    const long nCaret = range.cpMin;
    if (nChar == VK_DELETE)
        range.cpMax =
            bControl ? static_cast<long>(SendMessage(EM_FINDWORDBREAK, WB_MOVEWORDRIGHT, nCaret)) : nCaret + 1;
    else
        range.cpMin = bControl ? static_cast<long>(SendMessage(EM_FINDWORDBREAK, WB_MOVEWORDLEFT, nCaret)) : nCaret - 1;
    const long nLength = TextLength();
    range.cpMin = range.cpMin < 0 ? 0 : (range.cpMin > nCaret ? nCaret : range.cpMin);
    range.cpMax = range.cpMax > nLength ? nLength : (range.cpMax < nCaret ? nCaret : range.cpMax);
    return range;
}

void CBookRich::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const MSG key = *GetCurrentMessage();
    CHARRANGE range = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    const WCHAR typed = static_cast<WCHAR>(nChar);
    // A typed character replaces the selection; a line break only splits.
    // The control may also take Backspace as a character.
    BOOL bMay = TRUE;
    if (nChar == L'\b' || nChar == 0x7F)
        bMay = MayKey(RangeOfDeleteKey(VK_BACK, nChar == 0x7F), L"", 0);
    else if (nChar >= 0x20 || nChar == L'\t')
        bMay = MayKey(range, &typed, 1);
    if (!bMay)
        return;
    (void)nRepCnt;
    (void)nFlags;
    DefWindowProc(key.message, key.wParam, key.lParam);
}

LRESULT CBookRich::OnReplaceSelMsg(WPARAM, LPARAM lParam)
{
    const LPCWSTR pText = reinterpret_cast<LPCWSTR>(lParam);
    if (!pText)
        return Default();
    const size_t nLength = wcslen(pText);
    if (!MayInsert(pText, nLength))
        return 0;
    if (IsLargeInsert(pText, nLength))
    {
        InsertAsWholeText(pText, nLength);
        return 0;
    }
    return Default();
}

LRESULT CBookRich::OnPasteMsg(WPARAM, LPARAM)
{
    // A copy of the clipboard's text, taken while it is open: the box that
    // may follow runs messages, and the clipboard may change meanwhile.
    std::wstring text;
    BOOL bText = FALSE;
    if (::OpenClipboard(m_hWnd))
    {
        if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT))
        {
            if (const auto* pText = static_cast<LPCWSTR>(::GlobalLock(hData)))
            {
                text.assign(pText, wcsnlen(pText, ::GlobalSize(hData) / sizeof(WCHAR)));
                bText = TRUE;
                ::GlobalUnlock(hData);
            }
        }
        ::CloseClipboard();
    }
    if (bText && !MayInsert(text.c_str(), text.size()))
        return 0;
    if (bText && IsLargeInsert(text.c_str(), text.size()))
    {
        InsertAsWholeText(text.c_str(), text.size());
        return 0;
    }
    return Default();
}

BOOL CBookRich::IsLargeInsert(LPCWSTR pText, size_t nLength)
{
    size_t nBreaks = 0;
    for (size_t i = 0; i < nLength; ++i)
        if (pText[i] == L'\n' || (pText[i] == L'\r' && (i + 1 == nLength || pText[i + 1] != L'\n')))
            ++nBreaks;
    // The whole text costs what its lines cost: a few lines into a long
    // text are cheaper put in place.
    const size_t nLines = static_cast<size_t>(SendMessage(EM_GETLINECOUNT, 0, 0));
    return nBreaks >= kLargeInsertBreaks && nBreaks >= nLines / 4;
}

BOOL CBookRich::InsertAsWholeText(LPCWSTR pText, size_t nLength)
{
    CHARRANGE sel = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
    const long nAfter = TextLength() - sel.cpMax;
    const CString now = GetWholeText();
    const LPCWSTR pNow = now.GetString();
    const size_t nNow = static_cast<size_t>(now.GetLength());
    const size_t nFrom = OffsetInWholeText(pNow, nNow, sel.cpMin);
    const size_t nTo = OffsetInWholeText(pNow, nNow, sel.cpMax);
    std::wstring whole;
    whole.reserve(nNow - (nTo - nFrom) + nLength);
    whole.append(pNow, nFrom).append(pText, nLength).append(pNow + nTo, nNow - nTo);
    if (!ReplaceAllText(whole.c_str()))
        return FALSE;
    // The caret after what came in, in view, as a paste leaves it.
    const long nCaret = TextLength() - nAfter;
    SetSel(nCaret, nCaret);
    SendMessage(EM_SCROLLCARET, 0, 0);
    return TRUE;
}

// The whole text has CR LF where the control counts one position.
size_t CBookRich::OffsetInWholeText(LPCWSTR pText, size_t nLength, long nPosition)
{
    size_t at = 0;
    for (long n = 0; n < nPosition && at < nLength; ++n)
        at += pText[at] == L'\r' && at + 1 < nLength && pText[at + 1] == L'\n' ? 2 : 1;
    return at;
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
