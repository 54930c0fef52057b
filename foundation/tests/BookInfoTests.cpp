/*
 * Checks the fixed binary layout of the book information record, what Clear leaves in it, and how
 * text is cut to its fields. The layout test writes through the named members and reads the same
 * memory back as bytes, so a moved, resized or reordered member shows up as a wrong offset. The
 * text tests place a marker directly behind the field, which shows a write that goes one unit too
 * far.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BookInfo.h"

namespace {

const BYTE* Bytes(const CBookInfo& info)
{
    return reinterpret_cast<const BYTE*>(&info.m_Info);
}

// Goes from the last byte to the first, so the result does not depend on the machine's byte order:
// 2A 29 gives 0x29, then 0x292A.
UINT32 ReadLE(const BYTE* at, int size)
{
    UINT32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

} // namespace

TEST(BookInfoRecord, FieldsLieAtTheirWireOffsets)
{
    CBookInfo info;
    BookInfoRecord& r = info.m_Info;
    // Each text field gets its first unit, each number a distinct value.
    struct TextRow
    {
        WCHAR* field;
        int offset;
        WCHAR mark;
    };
    // Offsets are in bytes and a unit takes two: BookName has 64 units, so it runs from 64 to 192,
    // where SecondName begins.
    const TextRow texts[] = {
        {r.FileName, 0, L'a'},     {r.BookName, 64, L'b'},  {r.SecondName, 192, L'c'}, {r.Author, 320, L'd'},
        {r.Translator, 384, L'e'}, {r.Producer, 448, L'f'}, {r.BookMan, 512, L'g'},    {r.Country, 576, L'h'},
        {r.Type, 592, L'i'},       {r.ISBN, 608, L'j'},     {r.Cover, 704, L'k'},      {r.LCover, 768, L'l'},
        {r.KeyWord, 832, L'm'},    {r.Brief, 896, L'n'},
    };
    for (const TextRow& row : texts)
        row.field[0] = row.mark;
    // No byte value is used twice among the whole numbers, so swapped or overlapping fields cannot
    // pass for each other.
    r.BookClass = 0x01020304;
    r.CreatDate = 0x05060708;
    r.BookNumber = 0x090A0B0C;
    r.MPSN = 0x0D0E0F10;
    r.ReaderLevel = 0x11;
    r.BookLevel = 0x12;
    r.Age = 0x13;
    r.Pass = 0x14;
    r.Price = 1.0f; // 0x3F800000
    r.Word = 0x15161718;
    r.Page = 0x191A1B1C;
    r.PageSize[0] = 0x1D1E1F20;
    r.PageSize[1] = 0x21222324;
    r.CharSet = 0x25262728;
    r.Ver = 0x292A;
    r.Language = 0x2B2C;

    const BYTE* bytes = Bytes(info);
    for (const TextRow& row : texts)
    {
        SCOPED_TRACE(row.offset);
        EXPECT_EQ(static_cast<UINT32>(row.mark), ReadLE(bytes + row.offset, 2));
    }
    struct NumberRow
    {
        int offset;
        int size;
        UINT32 value;
    };
    const NumberRow numbers[] = {
        {656, 4, 0x01020304}, {660, 4, 0x05060708}, {664, 4, 0x090A0B0C}, {668, 4, 0x0D0E0F10},
        {672, 1, 0x11},       {673, 1, 0x12},       {674, 1, 0x13},       {675, 1, 0x14},
        {676, 4, 0x3F800000}, {680, 4, 0x15161718}, {684, 4, 0x191A1B1C}, {688, 4, 0x1D1E1F20},
        {692, 4, 0x21222324}, {696, 4, 0x25262728}, {700, 2, 0x292A},     {702, 2, 0x2B2C},
    };
    for (const NumberRow& row : numbers)
    {
        SCOPED_TRACE(row.offset);
        EXPECT_EQ(row.value, ReadLE(bytes + row.offset, row.size));
    }
    // Brief starts at 896 and its 320 units take 640 bytes, which ends the record at 1536 with no
    // filler.
    EXPECT_EQ(1536u, sizeof(BookInfoRecord));
}

TEST(BookInfoRecord, ClearLeavesOnlyTheSystemLanguage)
{
    CBookInfo info;
    // Filled with a value other than zero, so that a byte Clear misses is seen.
    std::memset(&info.m_Info, 0xAB, sizeof(info.m_Info));
    info.Clear();
    EXPECT_EQ(GetSystemDefaultLangID(), info.m_Info.Language);
    // The one field that is not zero is emptied by hand, so the loop can ask for zero in the whole
    // record.
    info.m_Info.Language = 0;
    const BYTE* bytes = Bytes(info);
    for (size_t i = 0; i < sizeof(BookInfoRecord); ++i)
        ASSERT_EQ(0, bytes[i]) << "byte " << i;

    CBookInfo fresh;
    EXPECT_EQ(GetSystemDefaultLangID(), fresh.m_Info.Language);
    EXPECT_EQ(0, fresh.m_Info.BookName[0]);
    EXPECT_EQ(0, fresh.m_Info.Word);
}

TEST(SetBookInfoText, CutsToTheFieldWithoutTerminatorWhenFull)
{
    struct Row
    {
        std::wstring text;
        int units;
        std::wstring expected; // the field's units, zero-filled
    };
    // One character stored as two units, which must be kept or dropped together.
    const std::wstring pair = L"\xD840\xDC00";
    // With four letters before it only half of the pair would fit in 5 units, so the pair is
    // dropped and the last unit is zero; with three letters it fits exactly.
    const Row rows[] = {
        {L"abc", 5, std::wstring(L"abc\0\0", 5)},
        {L"abcde", 5, L"abcde"},
        {L"abcdefg", 5, L"abcde"},
        {L"", 3, std::wstring(3, L'\0')},
        {L"abcd" + pair, 5, std::wstring(L"abcd\0", 5)},
        {L"abc" + pair, 5, L"abc" + pair},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.text << " in " << row.units);
        // The longest field tested has 5 units, so field[row.units] lies inside the array and can
        // hold the marker.
        WCHAR field[8];
        std::fill(field, field + 8, L'#');
        SetBookInfoText(field, row.units, row.text.c_str());
        EXPECT_EQ(row.expected, std::wstring(field, row.units));
        EXPECT_EQ(L'#', field[row.units]);
    }
}

TEST(SetBookInfoText, TitleOf64CharactersFillsBookNameAndStopsThere)
{
    CBookInfo info;
    // SecondName follows BookName directly, so a terminator written after the 64th unit would
    // erase this letter.
    info.m_Info.SecondName[0] = L'S';
    SetBookInfoText(info.m_Info.BookName, 64, std::wstring(64, L'T').c_str());
    EXPECT_EQ(std::wstring(64, L'T'), std::wstring(info.m_Info.BookName, 64));
    EXPECT_EQ(L'S', info.m_Info.SecondName[0]);
}
