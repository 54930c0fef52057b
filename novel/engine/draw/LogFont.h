// The page engine's font: keeps its logical description and recreates the
// font handle after every change.
#pragma once

#include "AfxGdi.h"

class CLogFont : public CFont
{
public:
    // Height 16, normal weight, proof quality, variable-pitch swiss "Arial".
    CLogFont();

    void SetLogFont(const LOGFONT& lf);
    void SetFaceName(LPCTSTR lpszFaceName);
    // Negative sizes are points-like: stores (-7 x n) / 6. Returns the old height.
    LONG SetSize(int n);
    // Weight 700 or 400; returns whether the old weight was 500 or more.
    BOOL SetBold(BOOL bBold);
    BYTE SetItalic(BYTE bItalic);
    BYTE SetUnderline(BYTE bUnderline);
    BYTE SetStrikeOut(BYTE bStrikeOut);
    LONG SetWeight(LONG nWeight);

    // Deletes the handle and creates a new one from the description
    // (a height of 0 becomes 16).
    void Recreate();

    LOGFONT m_logFont;
};
