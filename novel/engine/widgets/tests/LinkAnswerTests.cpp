/*
 * Exercises CLinkAnswer without a window, mostly by item numbers in place of mouse positions.
 * Drags go through ReleaseLine, ReleaseIcon or DropIntoBox, depending on the kind of answer, and
 * the unit string they leave is compared. Further tables feed stored texts to SetLinks and limits
 * to SetCounts, which has to come before the other calls because it sets up the items and units.
 */
#include <gtest/gtest.h>

#include "LinkAnswer.h"

namespace {

// Both numbers count through the left items first: with three on the left, 5 is right item 5 - 3 =
// 2, whose unit is C.
struct Drag
{
    int pressed;
    int released; // -1: outside every item
};

struct LineCase
{
    const char* what;
    int left, right;
    std::vector<Drag> drags;
    std::wstring units; // after the last drag
    bool told;          // whether the last drag is told to the view
};

class LineLinks : public ::testing::TestWithParam<LineCase>
{
};

// With three items a side a right item gives up its older link; with three left and two right ones
// it keeps both, hence "AA*". A click, pressed and released on item 2, returns true although no
// unit changes.
TEST_P(LineLinks, FollowTheDrags)
{
    const LineCase& c = GetParam();
    CLinkAnswer answer(ANSWER_LINES);
    ASSERT_TRUE(answer.SetCounts(c.left, c.right));
    bool told = false;
    for (const Drag& d : c.drags)
        told = answer.ReleaseLine(d.pressed, d.released);
    EXPECT_EQ(c.units, answer.Units()) << c.what;
    EXPECT_EQ(c.told, told) << c.what;
}

// Items: left 0 .. left - 1, then the right ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLinks,
    ::testing::Values(LineCase{"left 0 to right 2", 3, 3, {{0, 5}}, L"C**", true},
                      LineCase{"a right item takes one link", 3, 3, {{0, 5}, {1, 5}}, L"*C*", true},
                      LineCase{"fewer right items share", 3, 2, {{0, 3}, {1, 3}}, L"AA*", true},
                      LineCase{"pressed right, released left", 3, 3, {{4, 2}}, L"**B", true},
                      LineCase{"a new link replaces the old", 3, 3, {{0, 3}, {0, 4}}, L"B**", true},
                      LineCase{"same column sends nothing", 3, 3, {{0, 1}}, L"***", false},
                      LineCase{"right column to right column", 3, 3, {{0, 3}, {3, 4}}, L"A**", false},
                      LineCase{"released outside", 3, 3, {{0, 3}, {1, -1}}, L"A**", false},
                      LineCase{"a click tells the answer again", 3, 3, {{0, 3}, {2, 2}}, L"A**", true}));

struct IconCase
{
    const char* what;
    std::vector<Drag> drags;
    std::wstring units;
};

class IconTargets : public ::testing::TestWithParam<IconCase>
{
};

// Four targets (items 0 to 3) and four icons whose homes are items 4 to 7.
TEST_P(IconTargets, FollowTheDrags)
{
    const IconCase& c = GetParam();
    CLinkAnswer answer(ANSWER_ICONS);
    ASSERT_TRUE(answer.SetCounts(4, 4));
    for (const Drag& d : c.drags)
    {
        // ReleaseIcon moves the icon taken up from the pressed item, so there must be one before
        // each release.
        ASSERT_TRUE(answer.CanPressIcon(d.pressed)) << c.what;
        answer.ReleaseIcon(d.pressed, d.released);
    }
    EXPECT_EQ(c.units, answer.Units()) << c.what;
}

// In the replacing case A lies in target 0 and B in target 1; dragging 0 onto 1 sends B home and
// leaves "*A**". Released where pressed, the icon has to stay: emptying the source after filling
// the target would lose it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconTargets,
    ::testing::Values(IconCase{"icon 2 onto target 0", {{6, 0}}, L"C***"},
                      IconCase{"then target 0 onto target 3", {{6, 0}, {0, 3}}, L"***C"},
                      IconCase{"then dropped outside goes home", {{6, 0}, {0, 3}, {3, -1}}, L"****"},
                      IconCase{"dropped on a home goes home", {{6, 0}, {0, 4}}, L"****"},
                      IconCase{"a target's icon goes home when replaced", {{4, 0}, {5, 1}, {0, 1}}, L"*A**"},
                      IconCase{"from home dropped outside stays", {{7, -1}}, L"****"},
                      IconCase{"released where pressed", {{4, 2}, {2, 2}}, L"**A*"}));

TEST(IconTargets, OnlyIconsCanBeTakenUp)
{
    CLinkAnswer answer(ANSWER_ICONS);
    ASSERT_TRUE(answer.SetCounts(2, 2));
    answer.ReleaseIcon(3, 0); // icon 1 into target 0
    EXPECT_TRUE(answer.CanPressIcon(0));
    EXPECT_FALSE(answer.CanPressIcon(1)) << "an empty target";
    EXPECT_TRUE(answer.CanPressIcon(2)) << "icon 0 at home";
    EXPECT_FALSE(answer.CanPressIcon(3)) << "the home of an icon lying in a target";
    EXPECT_FALSE(answer.CanPressIcon(-1));
    EXPECT_EQ(1, answer.IconOfPressedItem(0));
    EXPECT_EQ(0, answer.TargetOfIcon(1));
    EXPECT_EQ(-1, answer.TargetOfIcon(0));
}

TEST(IconBoxes, ABoxTakesMoreIconsThanItShows)
{
    // One box and six icons: five dropped in, one taken out again.
    CLinkAnswer answer(ANSWER_ICON_BOXES);
    ASSERT_TRUE(answer.SetCounts(1, 6));
    for (int icon = 0; icon < 5; ++icon)
        answer.DropIntoBox(icon, 0);
    EXPECT_EQ(L"Q,AAAAA*", answer.Value(L"Q"));
    // The extra brackets keep the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), answer.IconsInBox(0));
    answer.DropIntoBox(2, -1);
    EXPECT_EQ(L"AA*AA*", answer.Units());
    // With one box, item 6 is the home of icon 6 - 1 = 5.
    answer.DropIntoBox(5, 6); // released on an icon home: home
    EXPECT_EQ(L"AA*AA*", answer.Units());
}

struct StoredCase
{
    AnswerKind kind;
    int left, right;
    const wchar_t* stored;
    std::wstring units;
};

class StoredAnswer : public ::testing::TestWithParam<StoredCase>
{
};

TEST_P(StoredAnswer, UnitsOutsideTheRangeAreUnanswered)
{
    const StoredCase& c = GetParam();
    CLinkAnswer answer(c.kind);
    ASSERT_TRUE(answer.SetCounts(c.left, c.right));
    answer.SetLinks(c.stored);
    // Null is one of the cases, so the message needs a text in its place.
    EXPECT_EQ(c.units, answer.Units()) << (c.stored ? c.stored : L"(null)");
}

// The last letter taken depends on the other side: C is refused with two right items and accepted
// with three. "\x1F1" is one character, so that text has three units. Surplus units are cut off.
// "CC" shows that a stored text may link two left items to one right item, which drags would not
// leave standing with these counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredAnswer,
    ::testing::Values(StoredCase{ANSWER_LINES, 3, 2, L"AB*", L"AB*"}, StoredCase{ANSWER_LINES, 3, 2, L"CB@", L"*B*"},
                      StoredCase{ANSWER_LINES, 3, 2, L"a\x1F1Z", L"***"}, StoredCase{ANSWER_LINES, 3, 2, L"B", L"B**"},
                      StoredCase{ANSWER_LINES, 3, 2, L"", L"***"}, StoredCase{ANSWER_LINES, 3, 2, nullptr, L"***"},
                      StoredCase{ANSWER_LINES, 2, 3, L"CCAAAA", L"CC"}, StoredCase{ANSWER_ICONS, 2, 2, L"BC", L"B*"},
                      StoredCase{ANSWER_ICON_BOXES, 2, 3, L"BBC", L"BB*"}));

struct CountCase
{
    int left, right;
    bool taken;
};

class Counts : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(Counts, OneToThirtyOnEachSide)
{
    const CountCase& c = GetParam();
    CLinkAnswer answer(ANSWER_LINES);
    // Valid counts come first, as a refused call must leave these 2 + 2 = 4 items in place.
    ASSERT_TRUE(answer.SetCounts(2, 2));
    EXPECT_EQ(c.taken, answer.SetCounts(c.left, c.right)) << c.left << "," << c.right;
    EXPECT_EQ(c.taken ? c.left + c.right : 4, answer.ItemCount());
}

INSTANTIATE_TEST_SUITE_P(Cases, Counts,
                         ::testing::Values(CountCase{1, 1, true}, CountCase{30, 30, true}, CountCase{0, 3, false},
                                           CountCase{3, 0, false}, CountCase{31, 3, false}, CountCase{3, 31, false},
                                           CountCase{-1, 3, false}));

TEST(LineLinks, ItemsAreFoundByPointFirstOneFirst)
{
    CLinkAnswer answer(ANSWER_LINES);
    ASSERT_TRUE(answer.SetCounts(1, 1));
    const RECT items[2] = {{0, 0, 20, 20}, {10, 10, 40, 40}};
    answer.SetItems(items);
    // Both rectangles hold (15, 15), and the lower item number wins.
    EXPECT_EQ(0, answer.ItemAt(POINT{15, 15}));
    EXPECT_EQ(1, answer.ItemAt(POINT{25, 25}));
    EXPECT_EQ(-1, answer.ItemAt(POINT{40, 40})) << "right and bottom edges are outside";
}

} // namespace
