/*
 * Joins a walk's problems with newlines and shows them in a single modal box.
 */
#include "LayoutHooks.h"

#include "AfxCore.h"

void CLayoutHooks::ReportProblems(const std::vector<std::wstring>& problems)
{
    std::wstring text;
    for (const std::wstring& problem : problems)
        text += (text.empty() ? L"" : L"\n") + problem;
    AfxMessageBox(text.c_str(), MB_OK);
}
