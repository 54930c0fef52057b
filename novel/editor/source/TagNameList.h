// The tag names the markup editor knows: full names and, in a parallel list,
// their short forms (entry i of each names the same tag).
#pragma once

#include "AfxCore.h"

#include <vector>

class CTagNameList
{
public:
    CTagNameList();
    virtual ~CTagNameList();

    // Splits the comma lists; an empty entry is kept so the lists stay
    // parallel.
    void Load(LPCTSTR lpszNames, LPCTSTR lpszShortNames);

    // Leading white space removed and upper-cased, the name is looked up:
    // a full name is written back upper-cased; a short form is written back
    // as its full name when bExpand is set, else upper-cased. 1 when known;
    // 0 leaves the name as it was.
    int IsKeyword(CString& strName, BOOL bExpand) const;

    // Index of the tag the name stands for (full names first, then short
    // forms), compared upper-cased; -1 when unknown.
    int Find(const CString& strName) const;

    int GetCount() const { return static_cast<int>(m_names.size()); }

private:
    std::vector<CString> m_names;
    std::vector<CString> m_shortNames;
};
