/*
 * Allocates the edit window object that matches a type number and hands it over as a CWnd pointer.
 */
#include "EditWindowFactory.h"

#include "TestPaperEditWnd.h"

CWnd* NewEditWindow(int nType)
{
    switch (nType)
    {
    case 0:
        return new CBookEditWnd;
    case 1:
        return new CNovelEditWnd;
    case 2:
        return new CPicBookEditWnd;
    case 3:
        return new CTestPaperEditWnd;
    default:
        return nullptr;
    }
}
