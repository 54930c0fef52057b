/*
 * Turns the numbered parameters of an OBJECT slot into an AnswerObject that an answer widget can
 * be built from. ReadAnswerObject takes the fields both kinds share from parameters 0 to 2, checks
 * the counts, and then hands over to the reader for lines or for icons. Those readers rely on the
 * checked counts, because the counts decide how many parameters they read and where the later ones
 * begin.
 */
#include "AnswerObject.h"

namespace {

bool IsCount(int n)
{
    return n >= 1 && n <= kMaxAnswerItems;
}

COLORREF ColourAt(const MediaSlot& object, int nFirst)
{
    return RGB(object.Parameter(nFirst), object.Parameter(nFirst + 1), object.Parameter(nFirst + 2));
}

RECT RectAt(const MediaSlot& object, int nFirst)
{
    return RECT{object.Parameter(nFirst), object.Parameter(nFirst + 1), object.Parameter(nFirst + 2),
                object.Parameter(nFirst + 3)};
}

bool ReadLinkLine(const MediaSlot& object, AnswerObject& answer)
{
    answer.kind = ANSWER_LINES;
    answer.name = object.file;
    answer.colour = ColourAt(object, 3);
    // Four parameters per item, left items first: item 0 is at 6 to 9 and item 2 at 14 to 17.
    for (int k = 0; k < answer.left + answer.right; ++k)
        answer.items.push_back(RectAt(object, 6 + 4 * k));
    return true;
}

bool ReadDragIcon(const MediaSlot& object, AnswerObject& answer)
{
    const size_t nComma = object.file.find(L',');
    answer.iconSize = {object.Parameter(4), object.Parameter(5)};
    if (nComma == std::wstring::npos || answer.iconSize.cx <= 0 || answer.iconSize.cy <= 0)
        return false;
    // With at least as many targets as icons, a target holds one icon; with fewer, the targets
    // become boxes that can hold several.
    answer.kind = answer.left >= answer.right ? ANSWER_ICONS : ANSWER_ICON_BOXES;
    answer.name = object.file.substr(0, nComma);
    answer.iconFile = object.file.substr(nComma + 1);
    answer.fillOrder = object.Parameter(3);
    answer.key = ColourAt(object, 6);
    answer.tolerance = object.Parameter(9);
    for (int i = 0; i < answer.left; ++i)
        answer.items.push_back(RectAt(object, 10 + 4 * i));
    for (int j = 0; j < answer.right; ++j)
    {
        // Icons give only a top-left corner, after the target rectangles. With 2 targets those
        // fill 10 to 17, so icon 0 is at 18 and 19 and icon 1 at 20 and 21.
        const int x = object.Parameter(10 + 4 * answer.left + 2 * j);
        const int y = object.Parameter(11 + 4 * answer.left + 2 * j);
        answer.items.push_back(RECT{x, y, x + answer.iconSize.cx, y + answer.iconSize.cy});
    }
    return true;
}

} // namespace

bool ReadAnswerObject(const MediaSlot& object, AnswerObject& answer)
{
    // Clears items left from an earlier read, since the readers only append.
    answer = AnswerObject();
    const bool bLines = object.kind == L"LINKLINE";
    if (!bLines && object.kind != L"DRAGICON")
        return false;
    answer.rect = object.rect;
    answer.frames = object.Parameter(0);
    answer.left = object.Parameter(1);
    answer.right = object.Parameter(2);
    if (!IsCount(answer.left) || !IsCount(answer.right))
        return false;
    return bLines ? ReadLinkLine(object, answer) : ReadDragIcon(object, answer);
}
