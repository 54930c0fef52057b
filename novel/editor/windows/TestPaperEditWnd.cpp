#include "TestPaperEditWnd.h"

const WCHAR CTestPaperEditWnd::kTestPaperLine[] = L"TESTPAP<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>";

IMPLEMENT_DYNAMIC(CTestPaperEditWnd, CPicBookEditWnd)

CTestPaperEditWnd::CTestPaperEditWnd() = default;
CTestPaperEditWnd::~CTestPaperEditWnd() = default;

int CTestPaperEditWnd::CreatePreview()
{
    // The test-paper page view is not in the engine yet.
    return 0;
}

void CTestPaperEditWnd::NewDocument()
{
    SetFirstLine(kTestPaperLine);
}
