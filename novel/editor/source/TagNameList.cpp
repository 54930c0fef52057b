/*
 * Keeps two parallel lists of tag names and searches them in order. Lookups upper-case the name
 * they are given but compare it exactly with the stored entries, so the lists must be loaded in
 * upper case.
 */
#include "TagNameList.h"

namespace {

void SplitAtCommas(LPCTSTR lpszList, std::vector<CString>& items)
{
    items.clear();
    if (!lpszList || !*lpszList)
        return;
    CString item;
    for (LPCTSTR p = lpszList;; ++p)
    {
        // The terminator closes the last item too: "A,,B" gives "A", an empty item and "B".
        if (*p == L',' || *p == 0)
        {
            item.Trim();
            items.push_back(item);
            item.Empty();
            if (*p == 0)
                break;
        }
        else
            item += *p;
    }
}

int IndexOf(const std::vector<CString>& items, const CString& name)
{
    // Empty items are only placeholders, so an empty name must not match one.
    if (name.IsEmpty())
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

CTagNameList::CTagNameList() = default;
CTagNameList::~CTagNameList() = default;

void CTagNameList::Load(LPCTSTR lpszNames, LPCTSTR lpszShortNames)
{
    SplitAtCommas(lpszNames, m_names);
    SplitAtCommas(lpszShortNames, m_shortNames);
}

int CTagNameList::IsKeyword(CString& strName, BOOL bExpand) const
{
    CString upper = strName;
    upper.TrimLeft();
    upper.MakeUpper();
    if (IndexOf(m_names, upper) >= 0)
    {
        strName = upper;
        return 1;
    }
    const int i = IndexOf(m_shortNames, upper);
    if (i < 0)
        return 0;
    // A short form without a full name beside it stays as typed.
    strName = (bExpand && i < GetCount()) ? m_names[i] : upper;
    return 1;
}

int CTagNameList::Find(const CString& strName) const
{
    CString upper = strName;
    // Unlike IsKeyword, this keeps leading white space, so a name with a blank in front is not
    // found.
    upper.MakeUpper();
    const int i = IndexOf(m_names, upper);
    return i >= 0 ? i : IndexOf(m_shortNames, upper);
}
