// Which entry names may become file names in an output folder.
#include "EntryName.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryName, BareNames)
{
    struct Case
    {
        const wchar_t* name;
        bool bare;
    };
    const Case cases[] = {
        {L"PAGE1.TXT", true},   {L"\x9875\x9762.htm", true},
        {L"a b.txt", true},     {L".hidden", true},
        {L"CONSOLE.TXT", true}, {L"COM10", true},
        {L"nulx", true},        {L"LPT0", true},
        {L"", false},           {L".", false},
        {L"..", false},         {L"a\\b", false},
        {L"a/b", false},        {L"C:x", false},
        {L"x:stream", false},   {L"a.txt.", false},
        {L"a.txt ", false},     {L"a\tb", false},
        {L"a\x7F", false},      {L"CON", false},
        {L"con.txt", false},    {L"Prn.x.y", false},
        {L"AUX", false},        {L"NUL .txt", false},
        {L"COM1", false},       {L"com9.log", false},
        {L"LPT1", false},       {L"lpt9.txt", false},
        {L"COM\x00B9", false},  {L"CONIN$", false},
        {L"a*b", false},        {L"a?b", false},
        {L"a<b", false},        {L"a|b", false},
        {L"a\"b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bare, dozaz::isBareName(c.name)) << testing::PrintToString(std::wstring(c.name));
}

TEST(EntryName, StoredNamesHoldThirtyTwoUnits)
{
    std::wstring longName(40, L'a');
    EXPECT_EQ(32u, dozaz::storedName(longName).size());
    EXPECT_EQ(L"AB\x00C9.TXT", dozaz::upperName(L"ab\x00E9.txt"));
}

} // namespace
