// The bookshelf's details view: books and categories as rows with their
// facts, a page at a time; a search highlights its text in them.
#pragma once

#include "ShelfPageView.h"

class CDetailsView : public CShelfPageView
{
public:
    void SetHighlight(const CString& strText) { m_strHighlight = strText; }
    const CString& GetHighlight() const { return m_strHighlight; }

protected:
    CString m_strHighlight;
};
