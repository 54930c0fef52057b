// Draws remarks into a page view's back buffer: notes, icons, shapes and
// lines, opaque or translucent.
#pragma once

#include "AfxGdi.h"
#include "RemarkRecord.h"

#include <vector>

class CImageBuffer;
class CSuperDC;

class CRemarkPainter
{
public:
    // Records bigger than this many icons in a strip draw nothing.
    static constexpr int kIconCount = 9;
    static constexpr int kIconSize = 24;

    explicit CRemarkPainter(CSuperDC& dc);

    // What one page may ask of a drawing, so that no remark file holds the
    // reader: remarks drawn in one layer, and pixels blended by translucent
    // fills, counted in whole pages.
    static constexpr int kMaxRemarksPerPage = 2000;
    static constexpr int kMaxBlendedPages = 8;

    // Layer 0 holds shapes beneath the page text, layer 1 everything else.
    static int LayerOf(const RemarkRecord& rec);
    // The box the remark's drawing may touch, its handles included.
    static RECT Extent(const RemarkRecord& rec);
    // Pixels of the page a translucent remark blends; 0 for opaque ones.
    static long long BlendedPixels(const RemarkRecord& rec, const RECT& page);
    // A fitted text note may change the record's bottom.
    void Draw(RemarkRecord& rec, BOOL bSelected, CImageBuffer* pIcons);
    void DrawLine(const RemarkRecord& rec);
    // Keeps nKeep percent of the page under the line's changed pixels.
    void DrawLineTranslucent(const RemarkRecord& rec, int nKeep);

private:
    void DrawNote(RemarkRecord& rec, BOOL bSelected);
    void DrawIcon(const RemarkRecord& rec, BOOL bSelected, CImageBuffer* pIcons);
    void DrawShape(const RemarkRecord& rec, BOOL bSelected);
    // Size of the bitmap selected into the context: the back buffer.
    SIZE BufferSize() const;

    CSuperDC& m_dc;
    // The page under a translucent line before it is drawn, kept from line
    // to line so a drawing allocates it once.
    std::vector<BYTE> m_before;
};
