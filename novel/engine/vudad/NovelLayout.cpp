#include "NovelLayout.h"

#include "NovelView.h"

CNovelLayout::CNovelLayout(CTextMetrics& metrics, CNovelView& view) : CPageLayout(metrics), m_view(view) {}

void CNovelLayout::ReportProblems(const std::vector<std::wstring>& problems)
{
    // Drawing walks the text pagination walked already: a problem the
    // reader has seen for this document is not shown again.
    CString strText;
    for (const std::wstring& problem : problems)
    {
        if (!m_reported.insert(problem).second)
            continue;
        if (!strText.IsEmpty())
            strText += L"\n";
        strText += problem.c_str();
    }
    if (strText.IsEmpty())
        return;
    // Page commands that arrive while the box is up are dropped: the
    // drawing below it has finished, and drawing again now would stack
    // boxes.
    const BOOL bWasReporting = m_view.m_bReporting;
    m_view.m_bReporting = TRUE;
    AfxMessageBox(strText, MB_OK);
    m_view.m_bReporting = bWasReporting;
}

void CNovelLayout::OnShowPage(int spread)
{
    m_view.SetStatusText(L"");
    m_view.m_nPage = spread;
}

void CNovelLayout::DeleteExtractedFiles()
{
    m_view.DeleteExtractedFiles();
}

void CNovelLayout::OnPageChanged(int hostIndex)
{
    if (m_view.m_hWnd)
        m_view.Invalidate(FALSE);
    m_view.Notify(PN_PAGE_CHANGED, hostIndex);
}

void CNovelLayout::OnBlankPage()
{
    // Nothing else repaints it: no page changed, and the host counts none.
    if (m_view.m_hWnd)
        m_view.Invalidate(FALSE);
}

void CNovelLayout::DrawPage(BOOL first)
{
    m_view.DrawPage(first);
}

int CNovelLayout::LookupTag(const WCHAR* tagText, TagRecord& record, int& id)
{
    return m_view.LookupTag(tagText, record, id);
}

int CNovelLayout::DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
                        BOOL draw, BOOL first)
{
    return m_view.DoTag(record, id, text, index, x, y, rect, draw, first);
}

void CNovelLayout::OnBackgroundMusic(LPCWSTR name)
{
    m_view.OnBackgroundMusic(name);
}

void CNovelLayout::DestroyPageObjects()
{
    m_view.DestroyPageObjects(FALSE);
}

void CNovelLayout::CreatePageObjects()
{
    m_view.CreatePageObjects();
}

void CNovelLayout::DrawRemarks(int layer)
{
    m_view.DrawRemarks(layer);
}

void CNovelLayout::PreScanTag(const TagRecord& record)
{
    if (m_preScan)
        m_preScan(record);
}
