// A picture in memory for the layout's drawing.
#pragma once

#include "ImageBuffer.h"
#include "LayoutSink.h"

class CBufferPicture : public CPagePicture
{
public:
    // False when the file is no picture.
    bool Load(LPCTSTR lpszPath);
    bool IsEmpty() const { return m_buffer.GetWidth() == 0; }
    SIZE GetSize() const override;
    void Draw(HDC hdc, const RECT& dst) const override;
    void DrawBlend(HDC hdc, int x, int y, int c0, int c1, int c2) const override;

private:
    mutable CImageBuffer m_buffer;
};
