#include "ShelfTree.h"

#include "Resource.h"

void CShelfTree::Fill(HTREEITEM& hCurrentNode, HTREEITEM& hOriginNode)
{
    // The refill makes new tree items: the current node and the search's
    // origin are found again by what they stand for.
    const int nCurrent = IsNode(hCurrentNode) ? static_cast<int>(m_tree.GetItemData(hCurrentNode)) : 0;
    const int nOrigin = IsNode(hOriginNode) ? static_cast<int>(m_tree.GetItemData(hOriginNode)) : 0;
    const BOOL bOriginRoot = hOriginNode == TVI_ROOT;

    m_categories.Load();
    for (int i = 0; i < m_library.GetCount(); ++i)
        if (CCategoryTable::IsBookClass(m_library[i].Class))
            m_categories.AddBookCount(m_library[i].Class);
    m_categories.FillTree(m_tree, TRUE);

    // Books whose class the tree does not show (a class sort.xml does not
    // name, or a category number) are filed under a class of their own at
    // the end of the top level, so that every book can be reached.
    m_shownClasses.clear();
    CollectClasses(TVI_ROOT);
    m_nOtherBooks = 0;
    for (int i = 0; i < m_library.GetCount(); ++i)
        m_nOtherBooks += m_shownClasses.count(m_library[i].Class) == 0;
    if (m_nOtherBooks > 0)
    {
        const HTREEITEM hOther = m_tree.InsertItem(AfxLoadText(IDS_SHELF_OTHER_BOOKS), TVI_ROOT, TVI_LAST);
        m_tree.SetItemData(hOther, static_cast<DWORD_PTR>(kOtherBooks));
    }

    const HTREEITEM hCurrent = nCurrent ? FindNode(TVI_ROOT, nCurrent) : nullptr;
    hCurrentNode = hCurrent ? hCurrent : TVI_ROOT;
    const HTREEITEM hOrigin = nOrigin ? FindNode(TVI_ROOT, nOrigin) : nullptr;
    hOriginNode = hOrigin ? hOrigin : (bOriginRoot || nOrigin ? TVI_ROOT : nullptr);
}

void CShelfTree::CollectClasses(HTREEITEM hNode)
{
    for (HTREEITEM h = m_tree.GetChildItem(hNode); h; h = m_tree.GetNextSiblingItem(h))
    {
        const int nId = static_cast<int>(m_tree.GetItemData(h));
        if (CCategoryTable::IsBookClass(nId))
            m_shownClasses.insert(nId);
        else
            CollectClasses(h);
    }
}

HTREEITEM CShelfTree::FindNode(HTREEITEM hNode, int nId) const
{
    for (HTREEITEM h = m_tree.GetChildItem(hNode); h; h = m_tree.GetNextSiblingItem(h))
    {
        if (static_cast<int>(m_tree.GetItemData(h)) == nId)
            return h;
        if (!CCategoryTable::IsBookClass(static_cast<int>(m_tree.GetItemData(h))))
            if (HTREEITEM hFound = FindNode(h, nId))
                return hFound;
    }
    return nullptr;
}

BOOL CShelfTree::IsNode(HTREEITEM hNode)
{
    return hNode != nullptr && hNode != TVI_ROOT;
}

int CShelfTree::ClassShownFor(const LibraryRecord& record) const
{
    return m_shownClasses.count(record.Class) ? record.Class : kOtherBooks;
}

int CShelfTree::BookCountOf(int nId) const
{
    return nId == kOtherBooks ? m_nOtherBooks : m_categories.GetBookCount(nId);
}

CString CShelfTree::PathOf(HTREEITEM hNode) const
{
    CString strPath;
    for (HTREEITEM h = hNode; IsNode(h); h = m_tree.GetParentItem(h))
        strPath = strPath.IsEmpty() ? m_tree.GetItemText(h) : m_tree.GetItemText(h) + L"\\" + strPath;
    return strPath;
}

HTREEITEM CShelfTree::FindChild(HTREEITEM hParent, const CString& strText) const
{
    for (HTREEITEM h = m_tree.GetChildItem(hParent); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemText(h) == strText)
            return h;
    return nullptr;
}
