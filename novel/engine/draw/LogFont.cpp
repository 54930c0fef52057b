/*
 * Holds a font description and builds a new GDI font from it after each setter. The setters change
 * one field, call Recreate and mostly return the earlier value so that a caller can put it back.
 * Since the handle is replaced, a context has to select the font again to show a change.
 */
#include "LogFont.h"

#include <cwchar>

CLogFont::CLogFont()
{
    m_logFont = LOGFONT{};
    m_logFont.lfHeight = 16;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    m_logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    m_logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    m_logFont.lfQuality = PROOF_QUALITY;
    m_logFont.lfPitchAndFamily = FF_SWISS | VARIABLE_PITCH;
    wcscpy(m_logFont.lfFaceName, L"Arial");
    Recreate();
}

void CLogFont::Recreate()
{
    if (m_logFont.lfHeight == 0)
        m_logFont.lfHeight = 16;
    // The face name is at most 31 characters, always terminated.
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    DeleteObject();
    CreateFontIndirect(&m_logFont);
}

void CLogFont::SetLogFont(const LOGFONT& lf)
{
    m_logFont = lf;
    Recreate();
}

void CLogFont::SetFaceName(LPCTSTR lpszFaceName)
{
    // wcsncpy fills the rest with zeros, so no letters of a longer old name remain; null gives an
    // empty name.
    wcsncpy(m_logFont.lfFaceName, lpszFaceName ? lpszFaceName : L"", LF_FACESIZE - 1);
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    Recreate();
}

// SetSize(-12) stores 84 / 6 = 14, SetSize(10) stores 10, and 0 ends as 16 in Recreate. The result
// is the stored height, not the size once passed in.
LONG CLogFont::SetSize(int n)
{
    LONG old = m_logFont.lfHeight;
    // 64-bit: -7 x INT_MIN must not overflow.
    long long h = n < 0 ? (-7LL * n) / 6 : n;
    if (h > 0x7fffffff)
        h = 0x7fffffff;
    m_logFont.lfHeight = static_cast<LONG>(h);
    Recreate();
    return old;
}

BOOL CLogFont::SetBold(BOOL bBold)
{
    BOOL old = m_logFont.lfWeight >= 500;
    m_logFont.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    Recreate();
    return old;
}

BYTE CLogFont::SetItalic(BYTE bItalic)
{
    BYTE old = m_logFont.lfItalic;
    m_logFont.lfItalic = bItalic;
    Recreate();
    return old;
}

BYTE CLogFont::SetUnderline(BYTE bUnderline)
{
    BYTE old = m_logFont.lfUnderline;
    m_logFont.lfUnderline = bUnderline;
    Recreate();
    return old;
}

BYTE CLogFont::SetStrikeOut(BYTE bStrikeOut)
{
    BYTE old = m_logFont.lfStrikeOut;
    m_logFont.lfStrikeOut = bStrikeOut;
    Recreate();
    return old;
}

LONG CLogFont::SetWeight(LONG nWeight)
{
    LONG old = m_logFont.lfWeight;
    m_logFont.lfWeight = nWeight;
    Recreate();
    return old;
}
