// A picture in memory for the layout's drawing.
#pragma once

#include "ImageBuffer.h"
#include "LayoutSink.h"

class CWnd;

class CBufferPicture : public CPagePicture
{
public:
    // False when the file is no picture. Pictures other than JPEG and BMP
    // are decoded in a hidden window under pOwner: a plug-in has no main
    // window to put it under. With pFault the file readers show no box and
    // put what was wrong there (CImageBuffer::LoadQuietly).
    bool Load(LPCTSTR lpszPath, CWnd* pOwner = nullptr, PictureFault* pFault = nullptr);
    bool IsEmpty() const { return m_buffer.GetWidth() == 0; }
    const CImageBuffer& Buffer() const { return m_buffer; }
    SIZE GetSize() const override;
    void Draw(HDC hdc, const RECT& dst) const override;
    void DrawBlend(HDC hdc, int x, int y, int c0, int c1, int c2) const override;

private:
    CImageBuffer m_buffer;
};
