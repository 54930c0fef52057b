// The page view's find, which marks the hits in the page text and shows them
// spread by spread, and its copy of the shown spread's markup for the user.
#include "NovelView.h"

#include <algorithm>

#include "Resource.h"
#include "SearchMarkers.h"
#include "Folders.h"
#include "WorkFile.h"

void CNovelView::OnViewSource()
{
    CString strPath;
    // FALSE covers an empty text, no shown spread, an empty range and a failed write; in each case
    // nothing is opened.
    if (WriteSpreadSource(strPath))
        OpenSourceText(strPath);
}

void CNovelView::OpenSourceText(const CString& strPath)
{
    const INT_PTR nResult =
        reinterpret_cast<INT_PTR>(ShellExecuteW(m_hWnd, L"open", strPath, nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success by a value above 32; smaller ones are error codes, not
    // handles.
    if (nResult > 32)
        return;
    // Nothing opened it: the text is still there for the user to open.
    CString strFormat, strText;
    strFormat.LoadString(IDS_ENGINE_SOURCE_SAVED);
    // The resource string must hold exactly one string placeholder, for the path.
    strText.Format(strFormat, strPath.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONINFORMATION);
}

BOOL CNovelView::WriteSpreadSource(CString& strPath)
{
    const std::wstring& text = m_layout.GetText();
    const int nSpread = m_layout.GetCurrentSpread();
    if (text.empty() || nSpread < 0)
        return FALSE;
    const std::vector<PageRecord>& records = m_layout.GetRecords();
    size_t nStart = static_cast<size_t>(records[static_cast<size_t>(nSpread)].textOffset);
    // A spread's text runs up to the next record's offset, and the last one runs to the end of the
    // text. With offsets 0, 900 and 1800, spread 1 covers 900 to 1799.
    size_t nEnd = static_cast<size_t>(nSpread) + 1 < records.size()
                      ? static_cast<size_t>(records[static_cast<size_t>(nSpread) + 1].textOffset)
                      : text.size();
    nEnd = std::min(nEnd, text.size());
    if (nStart < nEnd && text[nStart] == L'\n')
        ++nStart;
    if (nEnd < text.size() && text[nEnd] == L'\n' && nEnd > nStart)
        --nEnd;
    if (nStart >= nEnd)
        return FALSE;
    strPath = TemporaryFolder();
    strPath += L"_bookcode.txt";
    // Only a whole text is shown: the shell is not asked to open a file a
    // failed write left short.
    CWorkFile file(strPath);
    // The UTF-16 little-endian byte order mark, which matches how WCHAR lies in memory and lets an
    // editor recognise the encoding.
    const BYTE bom[2] = {0xFF, 0xFE};
    // The chain stops at the first failure, so Commit is reached only after both writes. The size
    // is in bytes: 100 characters are 200.
    return file.Write(bom, 2) &&
           file.Write(text.data() + nStart, static_cast<DWORD>((nEnd - nStart) * sizeof(WCHAR))) && file.Commit();
}

// ---------------------------------------------------------------- find

int CNovelView::MarkSearchHits(LPCTSTR lpszFind)
{
    std::wstring out;
    // The marked text is built apart because the source is the layout's own string; SetText
    // replaces that only afterwards, and does so even when the count is 0.
    const int nCount = InsertSearchMarkers(m_layout.GetText(), lpszFind, out);
    m_layout.SetText(std::move(out));
    return nCount;
}

void CNovelView::ShowNextHit(int nSpread)
{
    // Inserted markers shift the text behind them, so the records' offsets must be rebuilt before
    // they are compared with positions in the text.
    Paginate();
    const std::wstring& text = m_layout.GetText();
    const std::vector<PageRecord>& records = m_layout.GetRecords();
    size_t nFrom = 0;
    // The search starts at the next spread, so repeating a find moves on instead of stopping at
    // another hit on the same spread. From the last spread, or with none shown, it starts at 0.
    if (nSpread >= 0 && static_cast<size_t>(nSpread) + 1 < records.size())
        nFrom = static_cast<size_t>(records[static_cast<size_t>(nSpread) + 1].textOffset);
    size_t nHit = text.find(kSearchMarker, nFrom);
    // Wraps round to the beginning, which also finds a hit that lies only on the spread being
    // shown.
    if (nHit == std::wstring::npos)
        nHit = text.find(kSearchMarker);
    if (nHit == std::wstring::npos)
        return;
    GoToPage(FindSpreadOfOffset(static_cast<int>(nHit)));
    RedrawPage();
    if (HWND hField = FindSearchField())
    {
        // The find button is looked up as a sibling of the field. Moving the focus there takes it
        // out of the field, so Enter is no longer taken as a find by the key handler.
        HWND hButton = ::GetDlgItem(::GetParent(hField), ID_NOVEL_FIND);
        if (hButton)
            ::SetFocus(hButton);
    }
}

HWND CNovelView::FindSearchField() const
{
    struct Search
    {
        HWND hFound;
        static BOOL CALLBACK Visit(HWND hWnd, LPARAM lParam)
        {
            if (::GetDlgCtrlID(hWnd) != IDC_NOVEL_SEARCH_FIELD)
                return TRUE;
            reinterpret_cast<Search*>(lParam)->hFound = hWnd;
            // Ends the enumeration, so the first window with this id wins.
            return FALSE;
        }
    } search = {nullptr};
    // The navigation bar sits in the host's dialog bar, outside this view, so the search starts at
    // the top-level window; EnumChildWindows also visits nested children.
    HWND hTop = ::GetAncestor(m_hWnd, GA_ROOT);
    if (hTop)
        EnumChildWindows(hTop, &Search::Visit, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

void CNovelView::OnFind()
{
    if (m_layout.GetText().empty())
        return;
    CString strFind;
    if (HWND hField = FindSearchField())
    {
        // The length excludes the terminating null, hence the extra character in the buffer.
        const int nLength = ::GetWindowTextLengthW(hField);
        ::GetWindowTextW(hField, strFind.GetBuffer(nLength + 1), nLength + 1);
        strFind.ReleaseBuffer();
    }
    if (strFind.IsEmpty())
        return;
    // Read before the text is marked and repaginated, so the search goes on from where the reader
    // was.
    const int nSpread = m_layout.GetCurrentSpread();
    // The markers for this word are already in the text, so it is not marked again. The comparison
    // is case-sensitive: "Sea" after "sea" is a new search.
    if (strFind == m_strLastFind)
    {
        ShowNextHit(nSpread);
        return;
    }
    CString strStatus;
    strStatus.LoadString(IDS_ENGINE_SEARCHING);
    SetStatusText(strStatus);
    int nCount;
    {
        // The inner scope ends the wait cursor before the message box appears.
        CWaitCursor wait;
        nCount = MarkSearchHits(strFind);
        m_strLastFind = strFind;
    }
    CString strFound;
    strFound.Format(IDS_ENGINE_FOUND, nCount);
    AfxMessageBox(strFound, MB_OK);
    if (nCount > 0)
        ShowNextHit(nSpread);
}
