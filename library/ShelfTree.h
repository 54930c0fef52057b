// The bookshelf's category tree: filled from the category table with the
// books' counts, a class of its own at the end of the top level for the
// books whose class the tree does not show, and its nodes found again by
// the category or class they stand for (item data) after a refill.
#pragma once

#include "AfxWin.h"
#include "CategoryTable.h"
#include "Library.h"

#include <set>

class CShelfTree
{
public:
    // The tree class of the books whose class the tree does not show.
    static constexpr int kOtherBooks = 0x7FFFFFFF;

    CShelfTree(CTreeCtrl& tree, CCategoryTable& categories, const CLibrary& library)
        : m_tree(tree), m_categories(categories), m_library(library)
    {
    }

    // Fills the tree anew; the two nodes given (the current one and a
    // search's origin) come back as the nodes of the new tree that stand
    // for the same categories, or the top when it has none.
    void Fill(HTREEITEM& hCurrent, HTREEITEM& hOrigin);

    // A node below the top (not null, not the root).
    static BOOL IsNode(HTREEITEM hNode);
    // The category or class a node stands for.
    int IdOf(HTREEITEM hNode) const { return static_cast<int>(m_tree.GetItemData(hNode)); }
    // The node below hNode that stands for nId; null when none.
    HTREEITEM FindNode(HTREEITEM hNode, int nId) const;
    // The child of hParent named strText; null when none.
    HTREEITEM FindChild(HTREEITEM hParent, const CString& strText) const;
    // A node's names from the top level down, "\" between them.
    CString PathOf(HTREEITEM hNode) const;

    // Books of a tree node: its count in the category table, or the books
    // filed under the other-books class.
    int BookCountOf(int nId) const;
    // The class under which the tree lists a book.
    int ClassShownFor(const LibraryRecord& record) const;

private:
    void CollectClasses(HTREEITEM hNode);

    CTreeCtrl& m_tree;
    CCategoryTable& m_categories;
    const CLibrary& m_library;
    // Classes the tree shows, and how many books it files as other books.
    std::set<int> m_shownClasses;
    int m_nOtherBooks = 0;
};
