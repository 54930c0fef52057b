/*
 * Stores the edges between which the pager lays out and draws.
 */
#include "TextBox.h"

void CTextBox::SetRect(int left, int top, int right, int bottom)
{
    m_nLeft = left;
    m_nTop = top;
    m_nRight = right;
    m_nBottom = bottom;
}
