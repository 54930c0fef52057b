// Recording sink and a layout whose problems are collected, for the tests.
#pragma once

#include <string>
#include <vector>

#include "PageLayout.h"

// One drawn character as the sink received it. A surrogate pair stays together, so units may hold
// two code units for one entry; counting entries counts characters, counting units counts text
// length.
struct DrawnChar
{
    int x, y;
    std::wstring units;
    bool turned;
    bool operator==(const DrawnChar& o) const { return x == o.x && y == o.y && units == o.units && turned == o.turned; }
};

// Stands in for the screen: Draws() answers true, so the layout takes it for a drawing sink, and
// the calls are kept in arrival order. Pictures and blends keep their placement but not which
// picture was drawn.
class CRecordingSink : public CLayoutSink
{
public:
    bool Draws() const override { return true; }
    void SelectFont(const LOGFONTW& font, COLORREF, COLORREF) override { fonts.push_back(font); }
    void DrawChar(int x, int y, const WCHAR* units, int count, bool turned) override
    {
        chars.push_back({x, y, std::wstring(units, count), turned});
    }
    void DrawThinLine(int x1, int y1, int x2, int y2, COLORREF) override { lines.push_back({x1, y1, x2, y2}); }
    void DrawGraphics(const GraphicsItem& item) override { graphics.push_back(item); }
    void FillRect(const RECT& rect, COLORREF color) override
    {
        fills.push_back(rect);
        fillColors.push_back(color);
    }
    void DrawPicture(const CPagePicture&, const RECT& dst) override { pictures.push_back(dst); }
    void DrawPictureBlend(const CPagePicture&, int x, int y, int, int, int) override { blends.push_back({x, y}); }
    // Assigning a fresh object empties every list at once, including any list added later.
    void Clear() { *this = CRecordingSink(); }

    std::vector<LOGFONTW> fonts;
    std::vector<DrawnChar> chars;
    std::vector<RECT> lines;
    std::vector<GraphicsItem> graphics;
    std::vector<RECT> fills;
    std::vector<COLORREF> fillColors;
    std::vector<RECT> pictures;
    std::vector<POINT> blends;
};

// Acts as its own hooks object. The layout's calls are appended to the hooks string as comma-ended
// words, so a test can check their order as well as their presence.
class CTestLayout : public CPageLayout, private CLayoutHooks
{
public:
    explicit CTestLayout(CTextMetrics& metrics) : CPageLayout(metrics) { SetHooks(this); }
    std::vector<std::vector<std::wstring>> reports;
    std::vector<int> pagesChanged;
    using CPageLayout::m_pSink;

private:
    void ReportProblems(const std::vector<std::wstring>& problems) override { reports.push_back(problems); }
    void OnPageChanged(int hostIndex) override { pagesChanged.push_back(hostIndex); }
    void DeleteExtractedFiles() override { hooks += L"delete,"; }
    void DestroySpreadObjects() override { hooks += L"destroy,"; }
    void CreatePageObjects() override { hooks += L"create,"; }
    void DrawRemarks(int layer) override { hooks += L"remarks" + std::to_wstring(layer) + L","; }

public:
    std::wstring hooks;
};

// Groups drawn characters into lines: by y in horizontal writing, by x in
// vertical writing, in drawing order.
inline std::vector<std::wstring> LinesOf(const std::vector<DrawnChar>& chars, bool vertical)
{
    std::vector<std::wstring> lines;
    int key = 0;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        const int k = vertical ? chars[i].x : chars[i].y;
        // The test for i == 0 opens the first line even when its coordinate equals the initial key
        // of 0. After that a new line starts whenever the coordinate changes.
        if (i == 0 || k != key)
            lines.emplace_back();
        key = k;
        lines.back() += chars[i].units;
    }
    return lines;
}
