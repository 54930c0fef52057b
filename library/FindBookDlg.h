// Find books: the text and where to look for it, in the fields of the book
// information or in the books' full text.
#pragma once

#include "AfxWin.h"
#include "FlatButton.h"

class CFindBookDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    // Bits of the search options.
    enum Options
    {
        FIND_FULLTEXT = 1,
        FIND_NAME = 2,
        FIND_AUTHOR = 4,
        FIND_KEYWORD = 8,
        FIND_BRIEF = 16,
        FIND_COUNT = 32,
    };
    // What a search looks in while no choice of the user's is stored:
    // names and authors.
    static constexpr int kDefaultOptions = FIND_NAME | FIND_AUTHOR;
    // A word that names neither the full text nor a field would find
    // nothing: it is no choice, and the default holds.
    static int ChosenOrDefault(int nOptions)
    {
        const int nWhere = FIND_FULLTEXT | FIND_NAME | FIND_AUTHOR | FIND_KEYWORD | FIND_BRIEF;
        return (nOptions & nWhere) != 0 ? nOptions : kDefaultOptions;
    }

    explicit CFindBookDlg(int nOptions, CWnd* pParent = nullptr);

    CString m_strText;
    // The options the dialog opens with; after OK, the ones chosen.
    int m_nOptions;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnFieldSearch();
    afx_msg void OnFullText();
    afx_msg void OnPaint();

    void EnableFor(BOOL bFullText);
    void PaintGroupFrame(CDC& dc, UINT nID);

    CFlatButton m_btnOK;
    CFlatButton m_btnCancel;
};
