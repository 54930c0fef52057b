#pragma once

#include "NovelEditWnd.h"
#include "SyntaxColours.h"

// The edit window of picture books: the colouring source pane with the
// colours of setup.xml and a colour command.
class CPicBookEditWnd : public CNovelEditWnd
{
    DECLARE_DYNAMIC(CPicBookEditWnd)
    DECLARE_MESSAGE_MAP()

public:
    static const WCHAR kPicBookLine[];

    CPicBookEditWnd();
    ~CPicBookEditWnd() override;

    BOOL CreateTextCtrl() override;
    int CreatePreview() override;

    const SyntaxColours& GetColours() const { return m_colours; }
    static const CHostCommandMap<CPicBookEditWnd>& HostCommands();

protected:
    afx_msg LRESULT OnHostCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnHostMenu(const CHostArg& arg);
    // Coloured text keeps the colouring's font: nothing to do.
    LRESULT OnHostFontChanged(const CHostArg& arg);
    afx_msg void OnSyntaxColors();

    void NewDocument() override;

    SyntaxColours m_colours;
};
