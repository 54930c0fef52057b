#include "TextWidths.h"

CTextWidths::CTextWidths(HDC hDC) : m_hDC(hDC)
{
    m_bTable = ::GetCharWidth32W(hDC, 0, kTableChars - 1, m_advances) != FALSE;
}

int CTextWidths::Of(const CString& strText)
{
    // Numbers, positions and times are Latin: a line of them is as wide as
    // its characters' advances (the system sets such text without kerning).
    if (m_bTable)
    {
        int nWidth = 0;
        bool bInTable = true;
        for (int i = 0; i < strText.GetLength() && bInTable; ++i)
        {
            const WCHAR c = strText[i];
            bInTable = c < kTableChars;
            if (bInTable)
                nWidth += m_advances[c];
        }
        if (bInTable)
            return nWidth;
    }
    const auto found = m_measured.find(strText);
    if (found != m_measured.end())
        return found->second;
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(m_hDC, strText.GetString(), strText.GetLength(), &size);
    m_measured[strText] = size.cx;
    return size.cx;
}
