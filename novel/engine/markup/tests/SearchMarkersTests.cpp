/*
 * Checks that InsertSearchMarkers copies a page and puts <$S> before each hit of the find text,
 * returning the number of hits. The first seven units, the type word, and everything inside tags
 * are copied unsearched. Markers from an earlier search are removed, so they do not pile up when a
 * marked page is searched again.
 */
#include <gtest/gtest.h>

#include <string>

#include "SearchMarkers.h"

TEST(InsertSearchMarkers, MarksHitsInTheBodyOnly)
{
    struct Row
    {
        const char* name;
        std::wstring text;
        std::wstring find;
        std::wstring out;
        int hits;
    };
    // In aaa the search goes on after the first aa, where one a is left, so there is one hit. An
    // unclosed tag has no body after it, and the Sun inside it is not counted.
    const Row rows[] = {
        {"hits in the body", L"NOVBOOKSun and Sun", L"Sun", L"NOVBOOK<$S>Sun and <$S>Sun", 2},
        {"not in the type word", L"SunBOOKx", L"Sun", L"SunBOOKx", 0},
        {"not inside tags", L"NOVBOOK<FONT N=Sun>Sun", L"Sun", L"NOVBOOK<FONT N=Sun><$S>Sun", 1},
        {"a quoted '>' does not end the tag", L"NOVBOOK<IMAGE MESSAGE=\"a>Sun\">Sun", L"Sun",
         L"NOVBOOK<IMAGE MESSAGE=\"a>Sun\"><$S>Sun", 1},
        {"old markers go", L"NOVBOOK<$S>Sun<$S>", L"Sun", L"NOVBOOK<$S>Sun", 1},
        {"old markers go without a find text", L"NOVBOOK<$S>Sun", L"", L"NOVBOOKSun", 0},
        {"a backquoted '<' is text", L"NOVBOOK`<Sun>", L"Sun", L"NOVBOOK`<<$S>Sun>", 1},
        {"a find text with '<' never hits", L"NOVBOOKa<b>", L"a<b", L"NOVBOOKa<b>", 0},
        {"hits do not overlap", L"NOVBOOKaaa", L"aa", L"NOVBOOK<$S>aaa", 1},
        {"an unclosed tag is kept to the end", L"NOVBOOKSun<F Sun", L"Sun", L"NOVBOOK<$S>Sun<F Sun", 1},
        {"surrogate pairs", L"NOVBOOK\xD840\xDC00x\xD840\xDC00", L"\xD840\xDC00",
         L"NOVBOOK<$S>\xD840\xDC00x<$S>\xD840\xDC00", 2},
        {"shorter than the type word", L"NOV", L"N", L"NOV", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The old content must be replaced, not appended to.
        std::wstring out = L"left over";
        EXPECT_EQ(row.hits, InsertSearchMarkers(row.text, row.find, out));
        EXPECT_EQ(row.out, out);
    }
}
