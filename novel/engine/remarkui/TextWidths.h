// The widths of many texts in the font of a device context, as a column
// that must fit its longest cell asks for them: thousands of rows measured
// without a call to the system for each.
#pragma once

#include "AfxWin.h"

#include <map>

class CTextWidths
{
public:
    // The context and its font must outlive the object.
    explicit CTextWidths(HDC hDC);

    // Pixels the text takes on a line.
    int Of(const CString& strText);

private:
    static constexpr int kTableChars = 0x100;

    HDC m_hDC;
    int m_advances[kTableChars] = {};
    bool m_bTable = false;
    // Texts with characters beyond the table, measured once each.
    std::map<CString, int> m_measured;
};
