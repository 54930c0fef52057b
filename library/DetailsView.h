// The bookshelf's details view: books and categories as tall rows with the
// cover, the name and the book's facts, a page at a time; after a search
// the excerpt of each book with the search text marked in red.
#pragma once

#include "CoverView.h"

class CDetailsView : public CCoverView
{
    DECLARE_MESSAGE_MAP()

public:
    CDetailsView();
    ~CDetailsView() override;

    void SetHighlight(const CString& strText) { m_strHighlight = strText; }
    const CString& GetHighlight() const { return m_strHighlight; }

    void Layout() override;
    void Render(BOOL bChangedOnly) override;
    int HitItem(CPoint point) const override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    int& Anchor() override;
    void DrawRowText(const ShelfItem& item, int nRow, int nWidth);
    void DrawBrief(const ShelfItem& item, int y, int nWidth, COLORREF crText);

    CString m_strHighlight;
    CFont m_fontTitle;
    static int s_nAnchor;
};
