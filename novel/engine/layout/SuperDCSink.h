// Draw sink onto the page engine's drawing context: characters by text
// quality, page graphics in line styles, fills and pictures. Fonts are made
// once per description and kept while the sink lives.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <string>

#include "LayoutSink.h"

class CSuperDC;
class CLogFont;
class CFont;

class CSuperDCSink : public CLayoutSink
{
public:
    explicit CSuperDCSink(CSuperDC& dc);
    ~CSuperDCSink() override;
    CSuperDCSink(const CSuperDCSink&) = delete;
    CSuperDCSink& operator=(const CSuperDCSink&) = delete;

    // Search-marker images (image 0 is drawn); not owned.
    void SetMarkerImages(HIMAGELIST images) { m_hMarkers = images; }

    bool Draws() const override { return true; }
    void SelectFont(const LOGFONTW& font, COLORREF text, COLORREF back) override;
    void DrawChar(int x, int y, const WCHAR* units, int count, bool turned) override;
    void DrawThinLine(int x1, int y1, int x2, int y2, COLORREF color) override;
    void DrawRemovedMark(const RECT& rect, int penWidth) override;
    void DrawGraphics(const GraphicsItem& item) override;
    void DrawSearchMarker(int x, int y) override;
    void FillRect(const RECT& rect, COLORREF color) override;
    void DrawPicture(const CPagePicture& picture, const RECT& dst) override;
    void DrawPictureBlend(const CPagePicture& picture, int x, int y, int c0, int c1, int c2) override;

private:
    CSuperDC& m_dc;
    std::map<std::wstring, std::unique_ptr<CLogFont>> m_fonts;
    CLogFont* m_pCurrent = nullptr;
    HGDIOBJ m_hOriginal = nullptr; // font of the context before the first selection
    HIMAGELIST m_hMarkers = nullptr;
};
