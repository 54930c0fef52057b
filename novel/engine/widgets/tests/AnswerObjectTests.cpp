/*
 * Checks how ReadAnswerObject turns a MediaSlot into an AnswerObject, or refuses it. Slot builds
 * the input from a kind, a text and an array of numbers; the refused cases look at the returned
 * bool alone, the others read the fields taken from text and array. The expectations fix the array
 * layout by position, so a shifted index shows up as a wrong colour or rectangle.
 */
#include <gtest/gtest.h>

#include "AnswerObject.h"

namespace {

MediaSlot Slot(const wchar_t* kind, const wchar_t* text, std::vector<int> array)
{
    MediaSlot slot;
    slot.kind = kind;
    slot.file = text;
    slot.rect = {50, 40, 250, 190};
    slot.parameters = std::move(array);
    return slot;
}

struct RefusedCase
{
    const char* what;
    MediaSlot slot;
};

class RefusedObjects : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedObjects, MakeNoWidget)
{
    AnswerObject answer;
    EXPECT_FALSE(ReadAnswerObject(GetParam().slot, answer)) << GetParam().what;
}

// Values left out read as zero, so {1, 2, 2} gives an icon size of 0 x 0 and an empty array gives
// no items. The text "Q" has no comma and so names no picture file.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedObjects,
    ::testing::Values(RefusedCase{"other kind", Slot(L"GIF", L"Q", {1, 2, 2})},
                      RefusedCase{"no left items", Slot(L"LINKLINE", L"Q", {1, 0, 2})},
                      RefusedCase{"no ARRAY", Slot(L"LINKLINE", L"Q", {})},
                      RefusedCase{"31 right items", Slot(L"LINKLINE", L"Q", {1, 2, 31})},
                      RefusedCase{"negative count", Slot(L"LINKLINE", L"Q", {1, -2, 2})},
                      RefusedCase{"icons without a file", Slot(L"DRAGICON", L"Q", {1, 2, 2, 0, 30, 30})},
                      RefusedCase{"icon width 0", Slot(L"DRAGICON", L"Q,i.bmp", {1, 2, 2, 0, 0, 30})},
                      RefusedCase{"icon height below 0", Slot(L"DRAGICON", L"Q,i.bmp", {1, 2, 2, 0, 30, -5})},
                      RefusedCase{"icon size not given", Slot(L"DRAGICON", L"Q,i.bmp", {1, 2, 2})},
                      RefusedCase{"31 targets", Slot(L"DRAGICON", L"Q,i.bmp", {1, 31, 2, 0, 30, 30})}));

// Rectangles start at index 6 with four values each, left items first: item 1 begins at index 10,
// which holds 5, and item 2 ends at index 17, which holds 12.
TEST(AnswerObjects, LinkLineTakesItsItemsFromTheArray)
{
    AnswerObject answer;
    ASSERT_TRUE(ReadAnswerObject(Slot(L"LINKLINE", L"Q1", {0, 1, 2, 10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
                                 answer));
    EXPECT_EQ(ANSWER_LINES, answer.kind);
    EXPECT_EQ(L"Q1", answer.name);
    EXPECT_EQ(0, answer.frames);
    EXPECT_EQ(RGB(10, 20, 30), answer.colour);
    ASSERT_EQ(3u, answer.items.size());
    EXPECT_EQ(5, answer.items[1].left);
    EXPECT_EQ(12, answer.items[2].bottom);
    EXPECT_EQ(50, answer.rect.left);
}

TEST(AnswerObjects, MissingArrayValuesCountAsZero)
{
    AnswerObject answer;
    ASSERT_TRUE(ReadAnswerObject(Slot(L"LINKLINE", L"Q1", {1, 2, 2, 255}), answer));
    EXPECT_EQ(RGB(255, 0, 0), answer.colour);
    ASSERT_EQ(4u, answer.items.size());
    for (const RECT& rc : answer.items)
        EXPECT_TRUE(rc.left == 0 && rc.top == 0 && rc.right == 0 && rc.bottom == 0);
}

TEST(AnswerObjects, DragIconReadsTargetsAndHomes)
{
    // Two targets, two icons: targets from A10, homes from A10 + 4 * 2.
    AnswerObject answer;
    // The text is split at its first comma only, so the file part keeps "icons.bmp,x" whole.
    ASSERT_TRUE(ReadAnswerObject(Slot(L"DRAGICON", L"Q2,icons.bmp,x", {1, 2,  2,  1,  30, 20, 255, 0, 255, 7,  0,
                                                                       0, 40, 40, 50, 0,  90, 40,  5, 100, 45, 110}),
                                 answer));
    EXPECT_EQ(ANSWER_ICONS, answer.kind);
    EXPECT_EQ(L"Q2", answer.name);
    EXPECT_EQ(L"icons.bmp,x", answer.iconFile);
    EXPECT_EQ(RGB(255, 0, 255), answer.key);
    EXPECT_EQ(7, answer.tolerance);
    ASSERT_EQ(4u, answer.items.size());
    EXPECT_EQ(90, answer.items[1].right);
    // A home is stored as its top left corner alone and the icon size of 30 x 20 completes it: 45
    // + 30 = 75 and 110 + 20 = 130.
    const RECT& home1 = answer.items[3];
    EXPECT_TRUE(home1.left == 45 && home1.top == 110 && home1.right == 75 && home1.bottom == 130);
}

// One target for six icons gives boxes. The array stops after the icon height, yet the 1 + 6 = 7
// items exist.
TEST(AnswerObjects, FewerTargetsThanIconsMakeBoxes)
{
    AnswerObject answer;
    ASSERT_TRUE(ReadAnswerObject(Slot(L"DRAGICON", L"Q3,i.bmp", {1, 1, 6, 1, 30, 25}), answer));
    EXPECT_EQ(ANSWER_ICON_BOXES, answer.kind);
    EXPECT_EQ(1, answer.fillOrder);
    EXPECT_EQ(7u, answer.items.size());
}

} // namespace
