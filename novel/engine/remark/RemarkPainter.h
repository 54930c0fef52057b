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

    // Layer 0 holds shapes beneath the page text, layer 1 everything else.
    static int LayerOf(const RemarkRecord& rec);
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
