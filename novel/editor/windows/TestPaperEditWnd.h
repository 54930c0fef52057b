/*
 * Turns the picture book window into one for test papers by overriding two virtual methods.
 */
#pragma once

#include "PicBookEditWnd.h"

// The edit window of test papers.
class CTestPaperEditWnd : public CPicBookEditWnd
{
    DECLARE_DYNAMIC(CTestPaperEditWnd)

public:
    static const WCHAR kTestPaperLine[];

    CTestPaperEditWnd();
    ~CTestPaperEditWnd() override;

    int CreatePreview() override;

protected:
    void NewDocument() override;
};
