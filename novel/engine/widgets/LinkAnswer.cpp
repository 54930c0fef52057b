/*
 * Holds the answer as a string of units, one letter each, and applies the rules for changing it.
 * Items form one list, left ones first, so a right item's own number is its index less m_nLeft.
 * For lines and single-icon targets a unit belongs to a left item and names a right one; for boxes
 * it belongs to an icon and names its box. SetCounts must come first, because it sizes both the
 * items and the units.
 */
#include "LinkAnswer.h"

#include <cwchar>

bool CLinkAnswer::SetCounts(int nLeft, int nRight)
{
    // Refused counts leave the earlier items and links as they were.
    if (nLeft < 1 || nLeft > kMaxAnswerItems || nRight < 1 || nRight > kMaxAnswerItems)
        return false;
    m_nLeft = nLeft;
    m_nRight = nRight;
    m_items.assign(static_cast<size_t>(nLeft + nRight), RECT{0, 0, 0, 0});
    m_units.assign(static_cast<size_t>(UnitCount()), kNoLink);
    return true;
}

void CLinkAnswer::SetItems(const RECT* pRects)
{
    for (int i = 0; i < ItemCount(); ++i)
        m_items[static_cast<size_t>(i)] = pRects[i];
}

void CLinkAnswer::SetItem(int nItem, const RECT& rc)
{
    if (nItem >= 0 && nItem < ItemCount())
        m_items[static_cast<size_t>(nItem)] = rc;
}

void CLinkAnswer::SetLinks(const wchar_t* pszText)
{
    // The length is capped, so a stored text without an early end is not read beyond the limit; a
    // null text counts as empty.
    const size_t nLength = pszText ? wcsnlen(pszText, kLinkStringUnits - 1) : 0;
    for (int i = 0; i < UnitCount(); ++i)
    {
        const wchar_t unit = static_cast<size_t>(i) < nLength ? pszText[i] : kNoLink;
        const int nLinked = unit - L'A';
        // Letters count from A, so C means number 2. A letter past the last possible partner
        // becomes no link, as do units the text is too short to give.
        SetUnit(i, nLinked >= 0 && nLinked < OtherCount() ? nLinked : -1);
    }
}

int CLinkAnswer::ItemAt(POINT pt) const
{
    // Where items overlap the lowest index wins, so a target is found before an icon home beneath
    // it.
    for (int i = 0; i < ItemCount(); ++i)
        if (PtInRect(&m_items[static_cast<size_t>(i)], pt))
            return i;
    return -1;
}

int CLinkAnswer::LinkOf(int nUnit) const
{
    if (nUnit < 0 || nUnit >= static_cast<int>(m_units.size()) || m_units[static_cast<size_t>(nUnit)] == kNoLink)
        return -1;
    return m_units[static_cast<size_t>(nUnit)] - L'A';
}

std::wstring CLinkAnswer::Value(const std::wstring& name) const
{
    // With left 0 linked to right 1 and left 1 to right 0, the name Q gives "Q,BA".
    return name + L"," + m_units;
}

// ---------------------------------------------------------------- lines

void CLinkAnswer::Link(int nLeft, int nRight)
{
    // With enough right items for all left ones, a right item takes one line only: linking left 2
    // to right 1 first removes a line from left 0 to right 1. With fewer right items, several
    // lines may share one.
    if (m_nRight >= m_nLeft)
        for (int i = 0; i < m_nLeft; ++i)
            if (i != nLeft && LinkOf(i) == nRight)
                SetUnit(i, -1);
    SetUnit(nLeft, nRight);
}

bool CLinkAnswer::ReleaseLine(int nPressed, int nReleased)
{
    if (nReleased == nPressed)
        return true; // a click: the answer is told again as it stands
    // A line may be drawn from either side, but it is stored under its left item. Two items of one
    // column, or a release on no item, change nothing.
    if (IsLeft(nPressed) && IsRight(nReleased))
        Link(nPressed, nReleased - m_nLeft);
    else if (IsRight(nPressed) && IsLeft(nReleased))
        Link(nReleased, nPressed - m_nLeft);
    else
        return false;
    return true;
}

// ---------------------------------------------------------------- icons

int CLinkAnswer::TargetOfIcon(int nIcon) const
{
    for (int i = 0; i < m_nLeft; ++i)
        if (LinkOf(i) == nIcon)
            return i;
    return -1;
}

bool CLinkAnswer::CanPressIcon(int nItem) const
{
    return IconOfPressedItem(nItem) >= 0;
}

int CLinkAnswer::IconOfPressedItem(int nItem) const
{
    if (IsLeft(nItem))
        return IconInTarget(nItem);
    // A home can be pressed only while no target holds its icon.
    if (IsRight(nItem) && TargetOfIcon(nItem - m_nLeft) < 0)
        return nItem - m_nLeft;
    return -1;
}

void CLinkAnswer::ReleaseIcon(int nPressed, int nReleased)
{
    if (nReleased == nPressed)
        return;
    if (IsLeft(nPressed))
    {
        // The icon is read before its old target is cleared. An icon already in the new target
        // loses its unit and so is back home; a release outside the targets sends the moved icon
        // home.
        const int nIcon = IconInTarget(nPressed);
        if (IsLeft(nReleased))
            SetUnit(nReleased, nIcon);
        SetUnit(nPressed, -1);
    }
    else if (IsRight(nPressed) && IsLeft(nReleased))
    {
        const int nIcon = nPressed - m_nLeft;
        // An icon may be in one target only, so any unit still naming it is cleared before the new
        // one is set.
        for (int i = 0; i < m_nLeft; ++i)
            if (LinkOf(i) == nIcon)
                SetUnit(i, -1);
        SetUnit(nReleased, nIcon);
    }
}

// ---------------------------------------------------------------- boxes

std::vector<int> CLinkAnswer::IconsInBox(int nBox) const
{
    std::vector<int> icons;
    // Icons come in ascending number, not in the order they were dropped, and this order decides
    // their cells.
    for (int j = 0; j < m_nRight; ++j)
        if (BoxOfIcon(j) == nBox)
            icons.push_back(j);
    return icons;
}

void CLinkAnswer::DropIntoBox(int nIcon, int nReleased)
{
    // A release on anything but a box stores no box, which puts the icon back home.
    if (nIcon >= 0 && nIcon < m_nRight)
        SetUnit(nIcon, IsLeft(nReleased) ? nReleased : -1);
}
