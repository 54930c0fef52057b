// The markup source pane that colours its text: a text set into it is
// turned into coloured RTF as a whole, and every change re-colours the lines
// between the line breaks around the caret.
#pragma once

#include "BookRich.h"
#include "MarkupRtf.h"

class CBookRichEx : public CBookRich
{
    DECLARE_DYNAMIC(CBookRichEx)
    DECLARE_MESSAGE_MAP()

public:
    // Tag names and the RTF prologue come from the current resource module.
    CBookRichEx();
    ~CBookRichEx() override;

    // The colouring of a change is an undo step of its own: one undo takes
    // back both.
    BOOL UndoEdit() override;

    // Copies the colours; a made window is coloured anew.
    void SetColours(const SyntaxColours& colours);
    void GetColours(SyntaxColours& colours) const { colours = m_scheme.colours; }
    int IsKeyword(CString& strName, BOOL bExpand) const { return m_names.IsKeyword(strName, bExpand); }
    const CTagNameList& GetTagNames() const { return m_names; }

protected:
    // A whole text goes in as coloured RTF (an empty one as it is).
    BOOL MakePieces(LPCTSTR lpszText, std::vector<std::string>& pieces, CRichStreamIn::Format& format) override;
    // After the first coloured text, changes are coloured as they come.
    void OnWholeTextSet(LPCTSTR lpszText) override;
    afx_msg void OnChange();

    // Puts RTF in place of the selection without notifications and without
    // showing the selection move.
    void ReplaceSelectionWithRtf(const std::string& rtf);

    CTagNameList m_names;
    MarkupRtfScheme m_scheme;
};
