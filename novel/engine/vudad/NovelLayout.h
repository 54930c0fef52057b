// The layout walk of a page view.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PageLayout.h"

class CNovelView;

// The layout walk of one view; its hooks report to the view.
class CNovelLayout : public CPageLayout
{
public:
    CNovelLayout(CTextMetrics& metrics, CNovelView& view);

    // The walk's hooks go to the view's virtual operations, so a view kind
    // that replaces one is reached on every road.
    void DrawPage(BOOL first) override;
    int LookupTag(const WCHAR* tagText, TagRecord& record, int& id) override;
    int DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
              BOOL draw, BOOL first) override;
    // Forgets the problems shown for the document before.
    void ForgetReportedProblems() { m_reported.clear(); }
    // Where the tags that cutting pages at ENDPAGE passes over go.
    void SetPreScan(std::function<void(const TagRecord&)> preScan) { m_preScan = std::move(preScan); }

protected:
    void ReportProblems(const std::vector<std::wstring>& problems) override;
    void OnShowPage(int spread) override;
    void OnPageChanged(int hostIndex) override;
    void OnBlankPage() override;
    void DeleteExtractedFiles() override;
    void OnBackgroundMusic(LPCWSTR name) override;
    void DestroyPageObjects() override;
    void CreatePageObjects() override;
    void DrawRemarks(int layer) override;
    void PreScanTag(const TagRecord& record) override;

private:
    CNovelView& m_view;
    std::set<std::wstring> m_reported;
    std::function<void(const TagRecord&)> m_preScan;
};
