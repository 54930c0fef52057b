#include "BufferPicture.h"

bool CBufferPicture::Load(LPCTSTR lpszPath)
{
    return m_buffer.Load(lpszPath) != nullptr && m_buffer.GetWidth() > 0;
}

SIZE CBufferPicture::GetSize() const
{
    return SIZE{m_buffer.GetWidth(), m_buffer.GetHeight()};
}

void CBufferPicture::Draw(HDC hdc, const RECT& dst) const
{
    m_buffer.Draw(hdc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top);
}

void CBufferPicture::DrawBlend(HDC hdc, int x, int y, int c0, int c1, int c2) const
{
    m_buffer.DrawBlend(hdc, x, y, c0, c1, c2);
}
