// CList: a doubly linked list walked with POSITION values.
#pragma once

#include "AfxArray.h"

#include <utility>

// Has no content and is never created: a POSITION is the address of a list node under another
// type, so callers can hold it but not look inside.
struct __POSITION
{
};
typedef __POSITION* POSITION;

// The list owns its nodes. Head and tail are null together exactly when the count is 0. Nodes
// never move in memory, so a position stays valid while other elements come and go, and ends when
// its own element is removed.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList
{
public:
    CList() = default;
    CList(const CList& other) { AddTail(&other); }
    // Swapping with the still empty members leaves the source as a valid empty list.
    CList(CList&& other) noexcept { Swap(other); }
    CList& operator=(const CList& other)
    {
        if (this != &other)
        {
            // The copy is complete before this list changes, so an exception while copying leaves
            // it as it was. The old elements go when copy is destroyed.
            CList copy(other);
            Swap(copy);
        }
        return *this;
    }
    CList& operator=(CList&& other) noexcept
    {
        // The old elements pass to the other list and live until that one is cleared or destroyed.
        Swap(other);
        return *this;
    }
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead() { return NonEmpty(m_pHead)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_pHead)->data; }
    TYPE& GetTail() { return NonEmpty(m_pTail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_pTail)->data; }

    TYPE RemoveHead()
    {
        Node* p = NonEmpty(m_pHead);
        // The value is moved out first because Unlink deletes the node.
        TYPE value(std::move(p->data));
        Unlink(p);
        return value;
    }
    TYPE RemoveTail()
    {
        Node* p = NonEmpty(m_pTail);
        TYPE value(std::move(p->data));
        Unlink(p);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(Pos(m_pHead), newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(Pos(m_pTail), newElement); }
    void AddHead(const CList* pNewList)
    {
        // Copying first lets a list be added to itself. The walk runs from the tail because each
        // AddHead goes in front: 1, 2 added to 3 inserts 2, then 1, and gives 1, 2, 3.
        CList copy(*pNewList);
        for (Node* p = copy.m_pTail; p; p = p->pPrev)
            AddHead(p->data);
    }
    void AddTail(const CList* pNewList)
    {
        // Without a copy the loop below would keep meeting the elements it has just appended and
        // never end.
        if (pNewList == this)
        {
            CList copy(*pNewList);
            AddTail(&copy);
            return;
        }
        for (Node* p = pNewList->m_pHead; p; p = p->pNext)
            AddTail(p->data);
    }
    void RemoveAll()
    {
        while (m_pHead)
            Unlink(m_pHead);
    }

    POSITION GetHeadPosition() const { return Pos(m_pHead); }
    POSITION GetTailPosition() const { return Pos(m_pTail); }
    // Return the element at rPosition and move rPosition on (nullptr at the end).
    TYPE& GetNext(POSITION& rPosition)
    {
        // The position moves on before the element is returned, so a caller that kept the old
        // position may remove that element and go on walking. A null position goes to BadIndex.
        Node* p = At(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        Node* p = At(rPosition);
        rPosition = Pos(p->pNext);
        return p->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        Node* p = At(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        Node* p = At(rPosition);
        rPosition = Pos(p->pPrev);
        return p->data;
    }
    TYPE& GetAt(POSITION position) { return At(position)->data; }
    const TYPE& GetAt(POSITION position) const { return At(position)->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { At(position)->data = newElement; }
    void RemoveAt(POSITION position) { Unlink(At(position)); }

    // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        Node* pNext = position ? At(position) : m_pHead;
        // Allocation and copying come before Link, so if either throws, the list is untouched. In
        // an empty list both neighbours are null.
        Node* n = new Node{TYPE(newElement), pNext ? pNext->pPrev : m_pTail, pNext};
        Link(n);
        return Pos(n);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        Node* pPrev = position ? At(position) : m_pTail;
        Node* n = new Node{TYPE(newElement), pPrev, pPrev ? pPrev->pNext : m_pHead};
        Link(n);
        return Pos(n);
    }

    // Position of the nIndex-th element, or nullptr.
    POSITION FindIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        // Walks from the head, one step per index, so a loop over all indexes costs quadratic
        // time; GetNext suits that better.
        Node* p = m_pHead;
        while (nIndex--)
            p = p->pNext;
        return Pos(p);
    }
    // First match after startAfter (from the head when null), or nullptr.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // Passing the last match back in continues behind it, which finds duplicates one after
        // another.
        Node* p = startAfter ? At(startAfter)->pNext : m_pHead;
        for (; p; p = p->pNext)
            if (p->data == searchValue)
                return Pos(p);
        return nullptr;
    }

private:
    struct Node
    {
        TYPE data;
        Node* pPrev;
        Node* pNext;
    };

    static POSITION Pos(Node* p) { return reinterpret_cast<POSITION>(p); }
    static Node* At(POSITION position)
    {
        if (!position)
            afx_detail::BadIndex();
        return reinterpret_cast<Node*>(position);
    }
    static Node* NonEmpty(Node* p)
    {
        if (!p)
            afx_detail::BadIndex();
        return p;
    }
    // Expects n to carry its neighbours already. Where a neighbour is missing, the head or tail
    // pointer is set instead.
    void Link(Node* n)
    {
        (n->pPrev ? n->pPrev->pNext : m_pHead) = n;
        (n->pNext ? n->pNext->pPrev : m_pTail) = n;
        ++m_nCount;
    }
    // The node must belong to this list, since this list's ends and count are adjusted.
    void Unlink(Node* p)
    {
        (p->pPrev ? p->pPrev->pNext : m_pHead) = p->pNext;
        (p->pNext ? p->pNext->pPrev : m_pTail) = p->pPrev;
        --m_nCount;
        delete p;
    }
    void Swap(CList& other)
    {
        std::swap(m_pHead, other.m_pHead);
        std::swap(m_pTail, other.m_pTail);
        std::swap(m_nCount, other.m_nCount);
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    INT_PTR m_nCount = 0;
};
