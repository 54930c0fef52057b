// The answer of a widget without its window: the items on both sides, which
// of them are linked, and what a finished mouse drag does to the links.
// Left items are the link widget's left column or the drag widgets' targets;
// right items its right column or the icons (whose rectangles are their
// home places). The answer is one unit per answer item: "A" + k for a link
// to item k of the other side, "*" for none.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

const int kMaxAnswerItems = 30;  // on either side
const int kLinkStringUnits = 64; // a stored answer keeps at most kLinkStringUnits - 1 of them
const wchar_t kNoLink = L'*';

enum AnswerKind
{
    ANSWER_LINES,      // a unit per left item: the right item it is linked to
    ANSWER_ICONS,      // a unit per target: the icon lying in it
    ANSWER_ICON_BOXES, // a unit per icon: the target box it lies in
};

class CLinkAnswer
{
public:
    explicit CLinkAnswer(AnswerKind kind) : m_kind(kind) {}

    // Both counts in 1..30: stored, the items emptied and every unit "*";
    // otherwise nothing changes and false.
    bool SetCounts(int nLeft, int nRight);
    // Left rectangles first, then the right ones; left + right of them.
    void SetItems(const RECT* pRects);
    void SetItem(int nItem, const RECT& rc);
    // A stored answer. A unit naming no item of the other side (a text
    // from another paper or set by the page) reads as "*", so do missing
    // units.
    void SetLinks(const wchar_t* pszText);

    AnswerKind Kind() const { return m_kind; }
    int LeftCount() const { return m_nLeft; }
    int RightCount() const { return m_nRight; }
    int ItemCount() const { return m_nLeft + m_nRight; }
    const RECT& Item(int nItem) const { return m_items[static_cast<size_t>(nItem)]; }
    bool IsLeft(int nItem) const { return nItem >= 0 && nItem < m_nLeft; }
    bool IsRight(int nItem) const { return nItem >= m_nLeft && nItem < ItemCount(); }
    // The first item holding the point, or -1.
    int ItemAt(POINT pt) const;

    // The units of the answer: one per left item, or per icon for boxes.
    const std::wstring& Units() const { return m_units; }
    // The item of the other side unit n links to, or -1.
    int LinkOf(int nUnit) const;
    // name + "," + the units: what the widget tells its view.
    std::wstring Value(const std::wstring& name) const;

    // ---- line links
    // Links left l to right r (both counted from 0 on their side). With at
    // least as many right items as left ones a right item takes one link,
    // so another left item linked to r loses its link.
    void Link(int nLeft, int nRight);
    // A drag pressed on item a and released on item x (-1: on none): links
    // across the columns; false when it changes nothing and nothing is to
    // be told (released on the same column or outside every item).
    bool ReleaseLine(int nPressed, int nReleased);

    // ---- icons in targets (one each)
    int IconInTarget(int nTarget) const { return LinkOf(nTarget); }
    // The target holding the icon, or -1: the icon is at home.
    int TargetOfIcon(int nIcon) const;
    // Whether a press on the item takes up an icon: a target holding one or
    // the home of an icon lying in no target.
    bool CanPressIcon(int nItem) const;
    // The icon a press on the item takes up, or -1.
    int IconOfPressedItem(int nItem) const;
    // A drag of the icon on item a released on item x: a target gets the
    // icon (its own goes home) and a target the icon left is empty; an icon
    // taken from its home and dropped elsewhere stays there.
    void ReleaseIcon(int nPressed, int nReleased);

    // ---- icons in boxes (any number each)
    int BoxOfIcon(int nIcon) const { return LinkOf(nIcon); }
    // The icons lying in a box, in icon order.
    std::vector<int> IconsInBox(int nBox) const;
    // The icon goes into box x when x is a box, else home.
    void DropIntoBox(int nIcon, int nReleased);

private:
    void SetUnit(int nUnit, int nLinked) { m_units[static_cast<size_t>(nUnit)] = LinkUnit(nLinked); }
    static wchar_t LinkUnit(int nLinked) { return nLinked < 0 ? kNoLink : static_cast<wchar_t>(L'A' + nLinked); }
    int UnitCount() const { return m_kind == ANSWER_ICON_BOXES ? m_nRight : m_nLeft; }
    int OtherCount() const { return m_kind == ANSWER_ICON_BOXES ? m_nLeft : m_nRight; }

    AnswerKind m_kind;
    int m_nLeft = 0;
    int m_nRight = 0;
    std::vector<RECT> m_items;
    std::wstring m_units;
};
