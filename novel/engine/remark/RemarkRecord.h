// One remark laid over a spread of a book.
#pragma once

#include "AfxCore.h"

// Kinds of remark, as stored in the remark file.
enum RemarkType
{
    REMARK_TEXT = 1,
    REMARK_ICON = 2,
    REMARK_LINE = 3,
    REMARK_ARROW = 4,
    REMARK_RECT = 5,
    REMARK_ELLIPSE = 6,
};

struct RemarkRecord
{
    // Machine codes are this many UTF-16 units.
    static constexpr int kMacCodeLength = 16;

    int nPage = 0;
    int nType = 0;
    int nSubtype = 0;
    int nState = 0;
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    CString strFontFace;
    COLORREF crColour = 0;
    int nTime = 0;
    CString strNote;
    CString strAuthor;
    WCHAR szMacCode[kMacCodeLength + 1] = {};

    void Clear();
    // Keeps the first 16 units of the text.
    void SetMacCode(LPCTSTR lpszCode);
    // Byte k of the style word, read with signed division as files hold it.
    int SubtypeByte(int nByte) const;
    // The part of the note before the first reply separator.
    CString VisibleText() const;
};
