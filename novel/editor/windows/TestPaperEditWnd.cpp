/*
 * Gives the picture book window a test-paper preview and first line; the colouring pane and the
 * host commands are inherited unchanged.
 */
#include "TestPaperEditWnd.h"

#include "PagePreview.h"

const WCHAR CTestPaperEditWnd::kTestPaperLine[] = L"TESTPAP<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>";

IMPLEMENT_DYNAMIC(CTestPaperEditWnd, CPicBookEditWnd)

CTestPaperEditWnd::CTestPaperEditWnd() = default;
CTestPaperEditWnd::~CTestPaperEditWnd() = default;

int CTestPaperEditWnd::CreatePreview()
{
    return CreatePreviewOf(CPagePreview::KIND_TEST_PAPER);
}

void CTestPaperEditWnd::NewDocument()
{
    SetFirstLine(kTestPaperLine);
}
