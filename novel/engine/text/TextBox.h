// A rectangle of text drawn into the page engine's drawing context: the base
// of the text pager.
#pragma once

#include <windows.h>

class CSuperDC;

class CTextBox
{
public:
    virtual ~CTextBox() {}

    void SetRect(int left, int top, int right, int bottom);
    virtual void Draw() {}

protected:
    CSuperDC* m_pDC = nullptr; // not owned
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;
};
