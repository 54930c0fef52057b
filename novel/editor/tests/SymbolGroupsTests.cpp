#include <gtest/gtest.h>

#include "SymbolGroups.h"

namespace {

// Codes of a group and its lines of sixteen.
struct GroupCase
{
    int group;
    int codes;
    wchar_t first;
};

TEST(SymbolGroups, EachGroupHoldsItsCodesSixteenALine)
{
    const GroupCase cases[] = {
        {0, 9 * 93, 0x3000},   // A1A1: ideographic space
        {1, 72 * 93, 0x554A},  // B0A1
        {2, 32 * 189, 0x4E02}, // 8140; trail 7F left out
        {3, 85 * 95, 0x72DC},  // AA40
        {4, 2 * 95, 0x02CA},   // A840
    };
    for (const GroupCase& c : cases)
    {
        const CString text = CSymbolGroups::Build(c.group);
        ASSERT_FALSE(text.IsEmpty()) << c.group;
        EXPECT_EQ(c.first, text[0]) << c.group;
        int breaks = 0;
        for (int i = 0; i + 1 < text.GetLength(); ++i)
            if (text[i] == L'\r' && text[i + 1] == L'\n')
                ++breaks;
        EXPECT_EQ(c.codes / 16, breaks) << c.group;
        // The first line is sixteen characters before its break.
        EXPECT_EQ(16, text.Find(L"\r\n")) << c.group;
    }
    EXPECT_TRUE(CSymbolGroups::Build(5).IsEmpty());
    EXPECT_TRUE(CSymbolGroups::Build(-1).IsEmpty());
}

} // namespace
