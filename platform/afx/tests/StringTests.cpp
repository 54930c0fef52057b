/*
 * Exercises the string class through tables of inputs and expected results, covering formatting,
 * conversion, comparison, searching, cutting, editing, raw buffer access and string resources.
 * Most tests build a small case array and run one loop over it, and the editing and buffer tests
 * carry one string through a chain of steps where each result is the next input. PrintTo makes
 * failed comparisons readable, and Fmt turns a variable-argument call into a value that fits in a
 * table. The tests are independent except for the process-wide resource module, which the last
 * test switches and must put back.
 */
#include "AfxCore.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

#include <string>

// Readable failures for wide strings.
void PrintTo(const CString& s, std::ostream* os)
{
    // The first call has no buffer and only measures the bytes needed. The length is passed
    // explicitly, so no terminator is counted, and an empty string gives 0 bytes and an empty
    // result.
    std::string utf8(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, s, s.GetLength(), nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s, s.GetLength(), &utf8[0], static_cast<int>(utf8.size()), nullptr, nullptr);
    *os << '"' << utf8 << '"';
}

namespace {

// Goes through FormatV, so the formatting under test is the va_list form.
CString Fmt(LPCWSTR f, ...)
{
    va_list a;
    va_start(a, f);
    CString s;
    s.FormatV(f, a);
    va_end(a);
    return s;
}

TEST(CString, FormatFollowsWideConventions)
{
    CString wide(L"\x4E2D\x6587");
    // Some results need working out. 70000 does not fit in 16 bits and prints as 70000 - 65536 =
    // 4464; 300 does not fit in 8 and prints as 300 - 256 = 44. 2.25 lies exactly between two
    // one-digit results and goes to the even 2.2, while 2.55 is stored slightly below its written
    // value and gives 2.5. In a wide format %s takes wide text and %S narrow text. An unknown
    // conversion is copied through unchanged.
    struct Case
    {
        CString got;
        LPCWSTR want;
    } cases[] = {
        {Fmt(L"%s|%-4s|%4s", L"ab", L"c", L"d"), L"ab|c   |   d"},
        {Fmt(L"%ls %ws %hs %S", L"w1", L"w2", "n1", "n2"), L"w1 w2 n1 n2"},
        {Fmt(L"%.2s", L"abcdef"), L"ab"},
        {Fmt(L"%s", static_cast<LPCWSTR>(nullptr)), L"(null)"},
        {Fmt(L"%d %i %05d %-3d| %+d", -12, 7, 42, 5, 3), L"-12 7 00042 5  | +3"},
        {Fmt(L"%u %x %X %#x %o", 4000000000u, 255, 255, 16, 8), L"4000000000 ff FF 0x10 10"},
        {Fmt(L"%ld %lld %I64d %Iu", 1L, -9000000000LL, 9000000000LL, size_t(77)), L"1 -9000000000 9000000000 77"},
        {Fmt(L"%hd %hu %hhd", 70000, 70000, 300), L"4464 4464 44"},
        {Fmt(L"%c%c%hc%C%lc", L'\x4E2D', L'b', 'c', 'd', L'e'), L"\x4E2D"
                                                                L"bcde"},
        {Fmt(L"%.2f %6.1f %e %g", 3.14159, 2.25, 1.5, 0.0001), L"3.14    2.2 1.500000e+00 0.0001"},
        {Fmt(L"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 2.55), L"   1|2  |2.5"},
        {Fmt(L"100%% %s", wide.GetString()), L"100% \x4E2D\x6587"},
        {Fmt(L"%q%"), L"%q%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CString, FormatTakesCStringArgumentsAndAppends)
{
    CString name(L"book"), s;
    // The CString object itself goes through the variable arguments without a cast, so it has to
    // be readable there as a plain character pointer.
    s.Format(L"%s (Error Code: %d)", name, 20);
    EXPECT_EQ(s, L"book (Error Code: 20)");
    s.AppendFormat(L" %s%c", name, L'!');
    EXPECT_EQ(s, L"book (Error Code: 20) book!");
    s.Format(L"%s", s); // the argument is read before the result is stored
    EXPECT_EQ(s, L"book (Error Code: 20) book!");
#ifdef _WIN64
    // On 64-bit a pointer is printed as 16 upper-case hexadecimal digits, padded with zeros and
    // without a prefix.
    s.Format(L"%p", reinterpret_cast<void*>(0xABCULL));
    EXPECT_EQ(s, L"0000000000000ABC");
#endif
}

TEST(CString, ConstructionAndConversion)
{
    EXPECT_TRUE(CString(static_cast<LPCWSTR>(nullptr)).IsEmpty());
    // A bare nullptr has to compile without being ambiguous between the wide and narrow
    // constructors.
    EXPECT_TRUE(CString(nullptr).IsEmpty());
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString("plain"), L"plain");
    // The temporary dies at the end of this statement, so the pointer must not be read afterwards;
    // only the conversion is tested.
    LPCWSTR p = CString(L"x"); // implicit conversion exists
    (void)p;
    CString s(L"abc");
    EXPECT_EQ(wcslen(s), 3u);
    EXPECT_EQ(s[1], L'b');
    // Both int and size_t indexes must compile without ambiguity beside the conversion to a
    // pointer.
    EXPECT_EQ(s[size_t(2)], L'c');
    // Reading beyond the three characters gives the terminator's value.
    EXPECT_EQ(s.GetAt(5), L'\0');
    s.SetAt(0, L'X');
    EXPECT_EQ(s, L"Xbc");
    CString moved(static_cast<CString&&>(s));
    EXPECT_EQ(moved, L"Xbc");
    // A moved-from string is empty and can still be used.
    EXPECT_TRUE(s.IsEmpty());
    moved = moved.Mid(1); // assignment from a part of itself
    EXPECT_EQ(moved, L"bc");
    // The source and the target are the same buffer, so growing it must not lose the text still to
    // be copied.
    moved += moved;
    EXPECT_EQ(moved, L"bcbc");
    EXPECT_EQ(L'<' + moved + L">" + CString(L"!") + L'.', L"<bcbc>!.");
    moved.Empty();
    EXPECT_EQ(moved.GetLength(), 0);
    EXPECT_STREQ(moved, L"");
}

// Narrow text is read in the system locale's default code page; the test
// program also runs under a Chinese locale.
TEST(CString, NarrowTextUsesTheSystemCodePage)
{
    // The code page number arrives as text, which is why it is compared with strings below.
    wchar_t cp[16] = {};
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTCODEPAGE, cp, 16);
    struct Case
    {
        LPCWSTR codePage;
        const char* narrow;
        LPCWSTR wide;
    } cases[] = {
        {L"437", "\x80\x82", L"\x00C7\x00E9"},
        {L"936", "\xD6\xD0\xCE\xC4", L"\x4E2D\x6587"},
    };
    bool tested = false;
    for (const auto& c : cases)
    {
        // Only the case matching this machine's code page can hold, since the same bytes mean
        // other characters elsewhere.
        if (wcscmp(cp, c.codePage) != 0)
            continue;
        tested = true;
        EXPECT_EQ(CString(c.narrow), c.wide);
        CString s;
        // The narrow conversions of Format have to agree with the constructor about the code page.
        s.Format(L"%hs|%S|%C", c.narrow, c.narrow, 'a');
        EXPECT_EQ(s, CString(c.wide) + L"|" + c.wide + L"|a");
    }
    // Reported as skipped, not passed, so that a run on another code page does not look like a
    // tested one.
    if (!tested)
        GTEST_SKIP() << "no case here for the machine's system code page "
                     << std::string(cp, cp + wcslen(cp)); // the environment decides
}

TEST(CString, ComparisonOperators)
{
    CString a(L"abc"), b(L"abd");
    EXPECT_TRUE(a == L"abc");
    EXPECT_TRUE(L"abc" == a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= a && a >= a);
    EXPECT_LT(a.Compare(L"abd"), 0);
    // When one string is the beginning of the other, the longer one is greater.
    EXPECT_GT(a.Compare(L"ab"), 0);
    // A null argument compares like an empty string, so any text is greater than it.
    EXPECT_EQ(a.Compare(nullptr) > 0, true);
}

TEST(CString, CompareNoCase)
{
    // The underscore case shows which case is used for comparing: '_' is 0x5F, below 'a' (0x61)
    // but above 'A' (0x41), so folding to upper case would turn the sign round.
    struct Case
    {
        LPCWSTR a, b;
        int sign;
    } cases[] = {
        {L"Setup.XML", L"setup.xml", 0},
        {L"\x4E2D\x6587", L"\x4E2D\x6587", 0},
        {L"\x4E2D"
         L"A",
         L"\x4E2D"
         L"a",
         0},
        {L"\x4E2D", L"\x6587", -1},
        {L"\x00C9t\x00C9", L"\x00E9t\x00E9", 0},
        {L"_", L"A", -1}, // compared in lower case, like the C library
        {L"ab", L"ABC", -1},
        {L"", L"", 0},
    };
    for (const auto& c : cases)
    {
        int r = CString(c.a).CompareNoCase(c.b);
        // Only the sign of the result is promised; this reduces it to -1, 0 or 1. The address is
        // printed on failure to tell the cases apart.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << static_cast<const void*>(c.a);
    }
}

TEST(CString, FindFamily)
{
    CString s(L"a.b.c\x4E2D");
    // The dots stand at 1 and 3, the last character at 5, and the length is 6. A negative start
    // counts as 0. Empty text is found at the start position as long as that is within the length,
    // so 6 succeeds and 7 gives -1.
    struct Case
    {
        int got, want;
    } cases[] = {
        {s.Find(L'.'), 1},         {s.Find(L'.', 2), 3},    {s.Find(L'.', 4), -1},   {s.Find(L'.', -5), 1},
        {s.Find(L'.', 100), -1},   {s.Find(L"b.c"), 2},     {s.Find(L"b.c", 3), -1}, {s.Find(L"\x4E2D"), 5},
        {s.Find(L""), 0},          {s.Find(L"", 6), 6},     {s.Find(L"", 7), -1},    {s.ReverseFind(L'.'), 3},
        {s.ReverseFind(L'z'), -1}, {s.FindOneOf(L"cb"), 2}, {s.FindOneOf(L""), -1},  {CString().Find(L'a'), -1},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(CString, MidLeftRightClamp)
{
    CString s(L"hello");
    // A negative start becomes 0 without shortening the count: Mid(-2, 3) gives three characters,
    // "hel". A negative count gives an empty string, and too large a count stops at the end.
    struct Case
    {
        CString got;
        LPCWSTR want;
    } cases[] = {
        {s.Mid(1), L"ello"},    {s.Mid(1, 3), L"ell"}, {s.Mid(-2, 3), L"hel"}, {s.Mid(3, 100), L"lo"},
        {s.Mid(9), L""},        {s.Mid(2, -1), L""},   {s.Left(2), L"he"},     {s.Left(-1), L""},
        {s.Left(99), L"hello"}, {s.Right(2), L"lo"},   {s.Right(0), L""},      {s.Right(99), L"hello"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(CString, TrimFamily)
{
    // The number picks the trimming overload, which lets one table cover them all; chars may be
    // null for the first three.
    auto trim = [](LPCWSTR in, int how, LPCWSTR chars) {
        CString s(in);
        switch (how)
        {
        case 0:
            s.Trim();
            break;
        case 1:
            s.TrimLeft();
            break;
        case 2:
            s.TrimRight();
            break;
        case 3:
            s.Trim(chars);
            break;
        case 4:
            // The single-character overload, fed with the first character of the set.
            s.TrimLeft(chars[0]);
            break;
        case 5:
            s.TrimRight(chars);
            break;
        }
        return s;
    };
    // The characters form a set, so "yx" also strips "xy" from both ends. Spaces between the words
    // stay, and an empty set removes nothing.
    struct Case
    {
        LPCWSTR in;
        int how;
        LPCWSTR chars, want;
    } cases[] = {
        {L" \t\r\n a b \r\n", 0, nullptr, L"a b"},
        {L"  a  ", 1, nullptr, L"a  "},
        {L"  a  ", 2, nullptr, L"  a"},
        {L"   ", 0, nullptr, L""},
        {L"", 0, nullptr, L""},
        {L"xyaxy", 3, L"yx", L"a"},
        {L"xxa", 4, L"x", L"a"},
        {L"a\"\"", 5, L"\"", L"a"},
        {L"abc", 3, L"", L"abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.in, c.how, c.chars), c.want) << static_cast<const void*>(c.in);
}

TEST(CString, ReplaceRemoveInsertDelete)
{
    // Replaced text is not searched again: "aaaa" with "aa" to "a" has two matches and ends as
    // "aa", not "a". An empty or null search text changes nothing and counts 0, while a null
    // replacement deletes the matches.
    struct Case
    {
        LPCWSTR in, from, to, want;
        int count;
    } cases[] = {
        {L"a-b-c", L"-", L"--", L"a--b--c", 2}, {L"aaaa", L"aa", L"a", L"aa", 2},
        {L"abc", L"", L"x", L"abc", 0},         {L"abc", nullptr, L"x", L"abc", 0},
        {L"abc", L"b", L"", L"ac", 1},          {L"abc", L"b", nullptr, L"ac", 1},
        {L"abc", L"z", L"y", L"abc", 0},        {L"\r\n\r\n", L"\r\n", L"\n", L"\n\n", 2},
    };
    for (const auto& c : cases)
    {
        CString s(c.in);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << static_cast<const void*>(c.in);
        EXPECT_EQ(s, c.want);
    }
    CString s(L"banana");
    EXPECT_EQ(s.Replace(L'a', L'o'), 3);
    EXPECT_EQ(s, L"bonono");
    EXPECT_EQ(s.Remove(L'o'), 3);
    EXPECT_EQ(s, L"bnn");
    // Insert returns the new length: "bann" has 4. Positions out of range are clamped, so -3
    // inserts at the front and 99 at the end.
    EXPECT_EQ(s.Insert(1, L"a"), 4);
    EXPECT_EQ(s.Insert(-3, L'<'), 5);
    EXPECT_EQ(s.Insert(99, L">"), 6);
    EXPECT_EQ(s, L"<bann>");
    // The text to insert is the string being changed, so it must survive the shifting: "<", then
    // all of "<bann>", then "bann>", 12 characters in all.
    EXPECT_EQ(s.Insert(1, s), 12); // inserting itself
    EXPECT_EQ(s, L"<<bann>bann>");
    // Delete also returns the new length. Removing 7 leaves "bann>", and 99 from position 3 is cut
    // off at the end and leaves "ban". Position 9 is past the end and removes nothing; -1 counts
    // as 0 and leaves "an".
    EXPECT_EQ(s.Delete(0, 7), 5);
    EXPECT_EQ(s.Delete(3, 99), 3);
    EXPECT_EQ(s.Delete(9), 3);
    EXPECT_EQ(s.Delete(-1, 1), 2);
    EXPECT_EQ(s, L"an");
}

TEST(CString, CaseAndReverse)
{
    // Mixes an ASCII letter pair, an accented letter that has two cases, and a character that has
    // none and must come through unchanged.
    CString s(L"Ab\x00E9\x4E2D");
    s.MakeUpper();
    EXPECT_EQ(s, L"AB\x00C9\x4E2D");
    s.MakeLower();
    EXPECT_EQ(s, L"ab\x00E9\x4E2D");
    s.MakeReverse();
    EXPECT_EQ(s, L"\x4E2D\x00E9"
                 L"ba");
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString s(L"abc");
    // Asks for room for 10 characters besides the terminator, which the copy below fills
    // completely.
    LPWSTR p = s.GetBuffer(10);
    wcscpy(p, L"0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"0123456789");

    p = s.GetBuffer(0); // keeps the content
    EXPECT_STREQ(p, L"0123456789");
    // Cuts the text short behind the string's back; the length is only corrected when
    // ReleaseBuffer looks for the terminator.
    p[4] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 4);

    p = s.GetBuffer(3);
    // An explicit length cuts the text there without looking for a terminator.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, L"01");

    CString e;
    // The length is set at once, and the terminator after the third character is already in place.
    // The test writes only three characters and then has ReleaseBuffer search for the end.
    p = e.GetBufferSetLength(3);
    p[0] = L'x';
    p[1] = L'y';
    p[2] = L'z';
    e.ReleaseBuffer();
    EXPECT_EQ(e, L"xyz");

    CString empty;
    empty.GetBuffer(0)[0] = 0; // a writable buffer even when empty
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, LoadStringFromTheResourceModule)
{
    // Starts with old text so that a load must replace it, and a failed load further down must
    // clear it.
    CString s(L"old");
    EXPECT_TRUE(s.LoadString(IDS_TEST_PLAIN));
    EXPECT_EQ(s, L"Plain text");
    EXPECT_TRUE(s.LoadString(IDS_TEST_CJK));
    EXPECT_EQ(s, L"\x4E2D\x6587\x5B57\x7B26\x4E32");
    // This overload takes the format itself from the resources by its identifier.
    s.Format(IDS_TEST_FORMAT, L"Open", 6);
    EXPECT_EQ(s, L"Open (Error Code: 6)");
    EXPECT_FALSE(s.LoadString(54321));
    EXPECT_TRUE(s.IsEmpty());

    // Another resource module hides this one's strings.
    AfxSetResourceHandle(GetModuleHandleW(L"kernel32.dll"));
    // The other module may have a string of its own under this identifier, so a successful load is
    // accepted as long as the text differs.
    EXPECT_FALSE(s.LoadString(IDS_TEST_PLAIN) && s == L"Plain text");
    // The setting is shared by the process; left in place, it would misdirect every later resource
    // lookup.
    AfxSetResourceHandle(nullptr);
}

} // namespace
