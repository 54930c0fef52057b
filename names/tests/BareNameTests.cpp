// The one rule for names taken from books, containers, tables and pages:
// which names stay inside the folder they are read from or extracted to.
#include "BareName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase
{
    std::wstring name;
    bool bare;
};

const NameCase kCases[] = {
    // Plain names, also those that only resemble a device.
    {L"PAGE1.TXT", true},
    {L"\x9875\x9762.htm", true},
    {L"a b.txt", true},
    {L" leading.txt", true},
    {L".hidden", true},
    {L"x", true},
    {L"CONSOLE.TXT", true},
    {L"CON1", true},
    {L"COM10", true},
    {L"LPT10.txt", true},
    {L"nulx", true},
    {L"COM\x2074", true}, // superscript four is no port
    {L"CLOCK", true},
    {L"CONIN", true},
    {L"Vudad.dll", true},
    // Nothing, or too long for a file system.
    {L"", false},
    {std::wstring(255, L'a'), true},
    {std::wstring(256, L'a'), false},
    // Folder parts, drives, streams.
    {L".", false},
    {L"..", false},
    {L"...", false},
    {L"..\\cover.jpg", false},
    {L"a\\b", false},
    {L"a/b", false},
    {L"/etc", false},
    {L"C:x", false},
    {L"x:stream", false},
    {L"\\\\server\\share", false},
    // Wildcards and quotes.
    {L"a*b", false},
    {L"a?b", false},
    {L"a<b", false},
    {L"a>b", false},
    {L"a|b", false},
    {L"a\"b", false},
    // Control characters, including a zero inside the name.
    {L"a\tb", false},
    {L"a\x1F", false},
    {L"a\x7F", false},
    {std::wstring(L"a\0b.txt", 7), false},
    // The system drops a trailing dot or blank: "a.txt." would open "a.txt".
    {L"a.txt.", false},
    {L"a.txt ", false},
    {L"a. ", false},
    // Devices, in any case, with or without extension or blanks before it.
    {L"CON", false},
    {L"con.txt", false},
    {L"PRN", false},
    {L"Prn.x.y", false},
    {L"AUX", false},
    {L"aux.jpg", false},
    {L"NUL", false},
    {L"NUL .txt", false},
    {L"COM1", false},
    {L"com9.log", false},
    {L"LPT1", false},
    {L"lpt9.txt", false},
    {L"COM0", false},
    {L"LPT0.txt", false},
    {L"COM\x00B9", false},
    {L"com\x00B2.txt", false},
    {L"LPT\x00B3", false},
    {L"CONIN$", false},
    {L"conout$.txt", false},
    {L"CLOCK$", false},
    {L"Clock$.dat", false},
};

TEST(BareName, AcceptsOnlyNamesThatStayInTheirFolder)
{
    for (const NameCase& c : kCases)
    {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(c.bare, IsBareFileName(c.name.data(), c.name.size()));
        if (c.name.find(L'\0') == std::wstring::npos)
        {
            EXPECT_EQ(c.bare, IsBareFileName(c.name.c_str()));
        }
    }
    EXPECT_FALSE(IsBareFileName(nullptr));
    EXPECT_FALSE(IsBareFileName(nullptr, 3));
}

} // namespace
