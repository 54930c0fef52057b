/*
 * Checks the path from tag text to usable values: ParseTag splits the text into a tag name and a
 * list of attributes, LookupMarkupTag maps the name to an id and a class, and ReadTagColor and
 * ReadTagRect read number lists from attribute values. The tests refill one TagRecord, so entries
 * left by an earlier tag would show. Damaged tags still give a record, but an attribute name or
 * value past its limit rejects the tag, which then keeps its tag name and has a count of 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PageMarkup.h"

namespace {

struct Entry
{
    std::wstring name;
    std::wstring value;
    // Whole-number reading of value: it stops at the first character that does not fit, is 0
    // without a number and saturates at the int limits, so -12.75abc reads as -12.
    int integer;
    float real;
};

struct TagCase
{
    const wchar_t* label;
    std::wstring text;
    std::wstring name;
    // Includes the empty entry that a tag without attributes, or with a trailing blank, still
    // gets; 0 means the tag was rejected.
    int count;
    std::vector<Entry> entries; // the first entries expected
};

// The count constructor of std::wstring repeats a single unit, which cannot repeat a surrogate
// pair.
std::wstring Repeat(const std::wstring& unit, int times)
{
    std::wstring out;
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

const std::wstring kPair = L"\xD840\xDC00"; // one supplementary character

// Several limits show in the long rows. A tag name keeps 16 characters and the 17th is dropped: of
// ABCDEFGHIJKLMNOPQRS, Q vanishes and RS begins an attribute. An attribute name keeps 15 units
// without splitting a pair, so eight pairs, 16 units, are cut to seven. Past 1020 characters a
// name or value rejects the whole tag. A value is also bound by units: 511 pairs take 1022 and
// fit, while 512 pairs take 1024 and are rejected, although 512 characters is well below 1020.
std::vector<TagCase> Cases()
{
    // A blank or comma ends an unquoted value only once it holds something. In X A= B=5 the value
    // is still empty at the blank, so B goes into it, and the next '=' restarts it, leaving A with
    // 5. The same restart makes A=1=2 read as 2. Blanks inside an attribute name are skipped, so
    // FOO BAR becomes FOOBAR. The lowest int is written as -2147483647 - 1 because 2147483648
    // itself does not fit an int.
    return {
        {L"short names, comma separated",
         L"FONT S=20,C=\"255,0,0\"",
         L"FONT",
         2,
         {{L"S", L"20", 20, 20.0f}, {L"C", L"255,0,0", 255, 255.0f}}},
        {L"lower case is upper-cased",
         L"font s=20,c=\"255,0,0\"",
         L"FONT",
         2,
         {{L"S", L"20", 20, 20.0f}, {L"C", L"255,0,0", 255, 255.0f}}},
        {L"no attributes: one empty entry", L"P", L"P", 1, {{L"", L"", 0, 0.0f}}},
        {L"trailing blank: one empty entry more", L"P LI=5 ", L"P", 2, {{L"LI", L"5", 5, 5.0f}, {L"", L"", 0, 0.0f}}},
        {L"quoted value keeps blanks, commas, '='; trailing blanks dropped",
         L"IMAGE NAME=\"a b,c=d  \" X=10",
         L"IMAGE",
         2,
         {{L"NAME", L"a b,c=d", 0, 0.0f}, {L"X", L"10", 10, 10.0f}}},
        {L"blanks before the name and around '='",
         L"   HA  RECT = \"1, 2, 3, 4\"",
         L"HA",
         1,
         {{L"RECT", L"1, 2, 3, 4", 1, 1.0f}}},
        {L"tabs and line ends are blanks",
         L"PAGE\tLI=1\r\nRI=2",
         L"PAGE",
         2,
         {{L"LI", L"1", 1, 1.0f}, {L"RI", L"2", 2, 2.0f}}},
        {L"comma ends the tag name", L"F,S=1", L"F", 1, {{L"S", L"1", 1, 1.0f}}},
        {L"empty value takes what follows; a later '=' restarts it", L"X A= B=5", L"X", 1, {{L"A", L"5", 5, 5.0f}}},
        {L"empty quoted value continues", L"X A=\"\" B", L"X", 1, {{L"A", L"B", 0, 0.0f}}},
        {L"value after a comma, then the next entry",
         L"X A=, B=7 C=1",
         L"X",
         2,
         {{L"A", L"7", 7, 7.0f}, {L"C", L"1", 1, 1.0f}}},
        {L"second '=' restarts the value", L"X A=1=2", L"X", 1, {{L"A", L"2", 2, 2.0f}}},
        {L"name without '=' runs across blanks", L"X FOO BAR", L"X", 1, {{L"FOOBAR", L"", 0, 0.0f}}},
        {L"unclosed quote runs to the end", L"IMAGE NAME=\"a b", L"IMAGE", 1, {{L"NAME", L"a b", 0, 0.0f}}},
        {L"empty text", L"", L"", 1, {{L"", L"", 0, 0.0f}}},
        {L"blanks only", L"   ", L"", 1, {{L"", L"", 0, 0.0f}}},
        {L"damaged: value without a name", L"X =\"v\" Y=1", L"X", 2, {{L"", L"v", 0, 0.0f}, {L"Y", L"1", 1, 1.0f}}},
        {L"damaged: lone quote", L"X \"", L"X", 1, {{L"", L"", 0, 0.0f}}},
        {L"damaged: commas only", L"X ,,, ", L"X", 1, {{L"", L"", 0, 0.0f}}},
        {L"damaged: no blank after a quoted value", L"X A=\"1\"B=2", L"X", 1, {{L"A", L"2", 2, 2.0f}}},
        {L"readings: sign, fraction, text after the number",
         L"F S=-12.75abc T=\"  7.5\" U=abc V=.5 W=+3",
         L"F",
         5,
         {{L"S", L"-12.75abc", -12, -12.75f},
          {L"T", L"  7.5", 7, 7.5f},
          {L"U", L"abc", 0, 0.0f},
          {L"V", L".5", 0, 0.5f},
          {L"W", L"+3", 3, 3.0f}}},
        {L"integer reading saturates",
         L"F S=99999999999 T=-99999999999",
         L"F",
         2,
         {{L"S", L"99999999999", 2147483647, 99999999999.0f},
          {L"T", L"-99999999999", -2147483647 - 1, -99999999999.0f}}},
        {L"tag name of 16 characters then a blank",
         L"ABCDEFGHIJKLMNOP X=1",
         L"ABCDEFGHIJKLMNOP",
         1,
         {{L"X", L"1", 1, 1.0f}}},
        {L"tag name cut to 16, the 17th dropped, the rest starts an attribute",
         L"ABCDEFGHIJKLMNOPQRS=1",
         L"ABCDEFGHIJKLMNOP",
         1,
         {{L"RS", L"1", 1, 1.0f}}},
        {L"tag name of 16 supplementary characters is kept whole",
         Repeat(kPair, 17) + L"Z=1",
         Repeat(kPair, 16),
         1,
         {{L"Z", L"1", 1, 1.0f}}},
        {L"attribute name cut to 15 units",
         L"T ABCDEFGHIJKLMNOPQRST=1",
         L"T",
         1,
         {{L"ABCDEFGHIJKLMNO", L"1", 1, 1.0f}}},
        {L"attribute name cut before a surrogate pair that does not fit",
         L"T " + Repeat(kPair, 8) + L"=1",
         L"T",
         1,
         {{Repeat(kPair, 7), L"1", 1, 1.0f}}},
        {L"attribute name of 1020 characters is cut, not rejected",
         L"T " + std::wstring(1020, L'N') + L"=1",
         L"T",
         1,
         {{std::wstring(15, L'N'), L"1", 1, 1.0f}}},
        {L"attribute name over 1020 characters rejects the tag",
         L"T A=1 " + std::wstring(1021, L'N') + L"=1",
         L"T",
         0,
         {{L"", L"", 0, 0.0f}}},
        {L"value of 1020 characters is kept",
         L"T A=" + std::wstring(1020, L'x'),
         L"T",
         1,
         {{L"A", std::wstring(1020, L'x'), 0, 0.0f}}},
        {L"value over 1020 characters rejects the tag",
         L"T B=2 A=" + std::wstring(1021, L'7'),
         L"T",
         0,
         {{L"", L"", 0, 0.0f}}},
        {L"value of 511 supplementary characters fits its 1024 units",
         L"T A=" + Repeat(kPair, 511),
         L"T",
         1,
         {{L"A", Repeat(kPair, 511), 0, 0.0f}}},
        {L"value that would overflow its 1024 units rejects the tag",
         L"T A=" + Repeat(kPair, 512),
         L"T",
         0,
         {{L"", L"", 0, 0.0f}}},
    };
}

} // namespace

TEST(ParseTag, TableOfTags)
{
    // One record serves all cases, so each tag must overwrite what the one before it left.
    auto record = std::make_unique<TagRecord>();
    for (const TagCase& c : Cases())
    {
        SCOPED_TRACE(testing::Message() << std::wstring(c.label));
        ParseTag(c.text.c_str(), *record);
        EXPECT_EQ(c.name, std::wstring(record->name));
        EXPECT_EQ(c.count, record->count);
        // Only the listed entries are compared. A rejected tag lists one empty entry although its
        // count is 0, which checks that the first slot was cleared.
        for (size_t i = 0; i < c.entries.size(); ++i)
        {
            const TagAttribute& got = record->attributes[i];
            const Entry& want = c.entries[i];
            SCOPED_TRACE(testing::Message() << "entry " << i);
            EXPECT_EQ(want.name, std::wstring(got.name));
            EXPECT_EQ(want.value, std::wstring(got.value));
            EXPECT_EQ(want.integer, got.integer);
            EXPECT_FLOAT_EQ(want.real, got.real);
        }
    }
}

TEST(ParseTag, StopsAfter32Entries)
{
    std::wstring text = L"OBJ";
    // Builds A1=1 to A40=40, eight more than the 32 entries that are kept; the surplus is dropped
    // without rejecting the tag.
    for (int i = 1; i <= 40; ++i)
        text += L" A" + std::to_wstring(i) + L"=" + std::to_wstring(i);
    auto record = std::make_unique<TagRecord>();
    ParseTag(text.c_str(), *record);
    EXPECT_EQ(32, record->count);
    EXPECT_STREQ(L"A1", record->attributes[0].name);
    EXPECT_STREQ(L"A32", record->attributes[31].name);
    EXPECT_EQ(32, record->attributes[31].integer);
}

TEST(ParseTag, EmptiesEntriesOfAnEarlierTag)
{
    auto record = std::make_unique<TagRecord>();
    ParseTag(L"FONT S=1 C=2 B=1 I=1", *record);
    ASSERT_EQ(4, record->count);
    ParseTag(L"E", *record);
    EXPECT_EQ(1, record->count);
    // Runs over the whole array, past count, since a leftover name beyond the single entry of E
    // would otherwise go unseen.
    for (const TagAttribute& entry : record->attributes)
        EXPECT_EQ(0, entry.name[0]);
}

TEST(ParseTag, RejectedTagKeepsNoNamedEntries)
{
    auto record = std::make_unique<TagRecord>();
    // NAME and X come before TEXT, whose 1100 characters pass the limit of 1020, so entries
    // already read must be empty again once the tag is rejected.
    std::wstring text = L"IMAGE NAME=a.jpg X=5 TEXT=" + std::wstring(1100, L'x');
    ParseTag(text.c_str(), *record);
    EXPECT_EQ(0, record->count);
    EXPECT_STREQ(L"IMAGE", record->name);
    for (const TagAttribute& entry : record->attributes)
        EXPECT_EQ(0, entry.name[0]);
}

TEST(MarkupTagTable, NamesAndShortFormsMapToIdAndClass)
{
    struct Row
    {
        const wchar_t* name;
        int id;
        int tagClass;
    };
    // Long and short forms share an id, a closing tag has its own, and a near miss such as IMG
    // does not find IMAGE.
    const Row rows[] = {
        {L"FONT", 1, TAGCLASS_FLOW},
        {L"F", 1, TAGCLASS_FLOW},
        {L"/FONT", 2, TAGCLASS_FLOW},
        {L"/F", 2, TAGCLASS_FLOW},
        {L"BACKGROUND", 3, TAGCLASS_OBJECT},
        {L"BG", 3, TAGCLASS_OBJECT},
        {L"POSITION", 4, TAGCLASS_FLOW},
        {L"PS", 4, TAGCLASS_FLOW},
        {L"TITLE", 5, TAGCLASS_OBJECT},
        {L"PAGE", 6, TAGCLASS_FLOW},
        {L"P", 6, TAGCLASS_FLOW},
        {L"ENDPAGE", 7, TAGCLASS_PAGE_END},
        {L"E", 7, TAGCLASS_PAGE_END},
        {L"ALIGN", 8, TAGCLASS_FLOW},
        {L"AL", 8, TAGCLASS_FLOW},
        {L"TABLE", 9, TAGCLASS_OBJECT},
        {L"IMAGE", 10, TAGCLASS_OBJECT},
        {L"HOTKEY", 11, TAGCLASS_OBJECT},
        {L"HOTAREA", 12, TAGCLASS_OBJECT},
        {L"HA", 12, TAGCLASS_OBJECT},
        {L"MEDIA", 13, TAGCLASS_OBJECT},
        {L"OBJECT", 14, TAGCLASS_OBJECT},
        {L"OBJ", 14, TAGCLASS_OBJECT},
        {L"GRAPHICS", 15, TAGCLASS_OBJECT},
        {L"GR", 15, TAGCLASS_OBJECT},
        {L"DRAWTEXT", 16, TAGCLASS_OBJECT},
        {L"FRACTION", 17, TAGCLASS_FLOW},
        {L"FR", 17, TAGCLASS_FLOW},
        {L"LABEL", 18, TAGCLASS_OBJECT},
        {L"$S", 101, TAGCLASS_OBJECT},
        {L"HEAD", 0, TAGCLASS_UNKNOWN},
        {L"VAR", 0, TAGCLASS_UNKNOWN},
        {L"IMG", 0, TAGCLASS_UNKNOWN},
        {L"", 0, TAGCLASS_UNKNOWN},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(row.name));
        // A value outside the table, so an unknown name is seen to store 0 and not leave id
        // untouched.
        int id = -5;
        EXPECT_EQ(row.tagClass, LookupMarkupTag(row.name, id));
        EXPECT_EQ(row.id, id);
    }
}

TEST(MarkupTagTable, LowerCaseMarkupMatchesThroughParseTag)
{
    auto record = std::make_unique<TagRecord>();
    ParseTag(L"endpage", *record);
    int id = 0;
    EXPECT_EQ(TAGCLASS_PAGE_END, LookupMarkupTag(record->name, id));
    EXPECT_EQ(TAG_ENDPAGE, id);
}

TEST(TagValues, ColourAndRectangleReadings)
{
    struct Row
    {
        const wchar_t* value;
        bool colorOk;
        COLORREF color;
        bool rectOk;
        RECT rect;
    };
    // A colour takes the low eight bits of its first three numbers: 256 gives 0, while -1 and 511
    // give 255. The rectangle keeps the same numbers whole, needs four of them and ignores a
    // fifth. The 16-digit number makes the colour reading fail.
    const Row rows[] = {
        {L"255,0,0", true, RGB(255, 0, 0), false, {}},
        {L" 1 , 2 , 3 , 4 ", true, RGB(1, 2, 3), true, {1, 2, 3, 4}},
        {L"256,-1,511,9,9", true, RGB(0, 255, 255), true, {256, -1, 511, 9}},
        {L"10,20", false, 0, false, {}},
        {L"", false, 0, false, {}},
        {L"1,2,1234567890123456", false, 0, false, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << std::wstring(row.value));
        // A failed reading must leave the caller's variable alone, so both outputs start from
        // recognisable values.
        COLORREF color = 0xABCDEF;
        EXPECT_EQ(row.colorOk, ReadTagColor(row.value, color));
        EXPECT_EQ(row.colorOk ? row.color : 0xABCDEF, color);
        RECT rect = {-7, -7, -7, -7};
        EXPECT_EQ(row.rectOk, ReadTagRect(row.value, rect));
        RECT want = row.rectOk ? row.rect : RECT{-7, -7, -7, -7};
        EXPECT_EQ(want.left, rect.left);
        EXPECT_EQ(want.top, rect.top);
        EXPECT_EQ(want.right, rect.right);
        EXPECT_EQ(want.bottom, rect.bottom);
    }
}
