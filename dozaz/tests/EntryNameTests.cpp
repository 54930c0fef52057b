// Entry names as the records hold and compare them.
#include "EntryName.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryName, StoredNamesHoldThirtyTwoUnits)
{
    std::wstring longName(40, L'a');
    EXPECT_EQ(32u, dozaz::storedName(longName).size());
    EXPECT_EQ(L"AB\x00C9.TXT", dozaz::upperName(L"ab\x00E9.txt"));
}

} // namespace
