// The style words of the remark dialogs and the note texts they edit.
#include "RemarkIconDlg.h"
#include "RemarkNote.h"
#include "RemarkStyle.h"
#include "RemarkTextDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each UTF-16 unit is encoded by itself in one, two or three bytes, so U+3010 becomes E3 80 90. A
// surrogate pair becomes two three-byte groups, so compare its result only with text that also
// came through here.
std::string Utf8(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const unsigned c = text[i];
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
    }
    return out;
}

// The low byte holds the style, the next the width less one, the third the transparency. Width 3
// is stored as 2, so 30 * 65536 + 2 * 256 + 4 = 1966596, and a word of 0 still means a line of
// width 1. Each row runs both ways, so packing and unpacking cannot drift apart unnoticed.
TEST(RemarkStyle, LineSubtypesPackStyleWidthAndTransparency)
{
    const struct
    {
        int style, width, transparency, subtype;
    } kLines[] = {
        {4, 3, 30, 1966596}, // bytes 30, 2, 4
        {0, 1, 0, 0},
        {6, 128, 100, 6 + 127 * 256 + 100 * 65536},
        {2, 12, 0, 2 + 11 * 256},
    };
    for (const auto& row : kLines)
    {
        SCOPED_TRACE(row.subtype);
        LineStyle style;
        style.nStyle = row.style;
        style.nWidth = row.width;
        style.nTransparency = row.transparency;
        EXPECT_EQ(RemarkStyle::PackLine(style), row.subtype);
        const LineStyle back = RemarkStyle::UnpackLine(row.subtype);
        EXPECT_EQ(back.nStyle, row.style);
        EXPECT_EQ(back.nWidth, row.width);
        EXPECT_EQ(back.nTransparency, row.transparency);
    }
}

// Unlike the line word, the width is stored here as it is, in the third byte, with the
// transparency below it. The low byte holds hollow as bit 0 and beneath as bit 1: both flags with
// width 2 give 3 + 2 * 65536 = 131075.
TEST(RemarkStyle, ShapeSubtypesPackFlagsTransparencyAndWidth)
{
    const struct
    {
        int hollow, beneath, transparency, width, subtype;
    } kShapes[] = {
        {1, 1, 0, 2, 131075},
        {0, 0, 50, 1, 50 * 256 + 65536},
        {1, 0, 0, 128, 1 + 128 * 65536},
        {0, 1, 100, 7, 2 + 100 * 256 + 7 * 65536},
    };
    for (const auto& row : kShapes)
    {
        SCOPED_TRACE(row.subtype);
        ShapeStyle style;
        style.bHollow = row.hollow;
        style.bBeneath = row.beneath;
        style.nTransparency = row.transparency;
        style.nWidth = row.width;
        EXPECT_EQ(RemarkStyle::PackShape(style), row.subtype);
        const ShapeStyle back = RemarkStyle::UnpackShape(row.subtype);
        EXPECT_EQ(back.bHollow, row.hollow);
        EXPECT_EQ(back.bBeneath, row.beneath);
        EXPECT_EQ(back.nTransparency, row.transparency);
        EXPECT_EQ(back.nWidth, row.width);
    }
}

// The low byte is the size less 8, so 8 is the smallest size the word can express and 255 is
// stored as 247. The flags fill the next byte: size 20 with flags 5 gives 12 + 5 * 256 = 1292.
TEST(RemarkStyle, TextSubtypesPackSizeAndFlags)
{
    const struct
    {
        int size, flags, subtype;
    } kTexts[] = {
        {20, TNF_BOLD | TNF_UNDERLINE, 1292},
        {8, 0, 0},
        {255, 0x3F, 0x3F * 256 + 247},
        {12, TNF_FRAME | TNF_SHADED | TNF_FIT_HEIGHT, 0x38 * 256 + 4},
    };
    for (const auto& row : kTexts)
    {
        SCOPED_TRACE(row.subtype);
        TextStyle style;
        style.nSize = row.size;
        style.nFlags = row.flags;
        EXPECT_EQ(RemarkStyle::PackText(style), row.subtype);
        const TextStyle back = RemarkStyle::UnpackText(row.subtype);
        EXPECT_EQ(back.nSize, row.size);
        EXPECT_EQ(back.nFlags, row.flags);
    }
}

// Words from a file may hold anything: what the dialogs show stays in range.
TEST(RemarkStyle, OutOfRangeBytesAreShownWithinTheDialogsLimits)
{
    // With every byte 255 the style passes unchanged and the width gains its one to reach 256,
    // while the transparency is cut to 100.
    const LineStyle line = RemarkStyle::UnpackLine(static_cast<int>(0xFFFFFFFF));
    EXPECT_EQ(line.nStyle, 255);
    EXPECT_EQ(line.nWidth, 256);
    EXPECT_EQ(line.nTransparency, 100);
    const ShapeStyle shape = RemarkStyle::UnpackShape(200 * 256);
    EXPECT_EQ(shape.nTransparency, 100);
    EXPECT_EQ(shape.nWidth, 1); // width byte 0
}

// The first U+0001 in the stored note ends the editable text. JoinReplies takes the edited text
// and appends the old note from that mark on, so a note without replies is simply replaced and an
// empty edit still keeps them.
TEST(RemarkNote, RepliesStayBehindAnEditedNote)
{
    const struct
    {
        const wchar_t* note;
        const wchar_t* edited;
        const wchar_t* result;
    } kNotes[] = {
        {L"old\x0001reply one\x0001reply two", L"new", L"new\x0001reply one\x0001reply two"},
        {L"old", L"new", L"new"},
        {L"\x0001only a reply", L"", L"\x0001only a reply"},
    };
    for (const auto& row : kNotes)
        EXPECT_EQ(Utf8(RemarkNote::JoinReplies(row.edited, row.note)), Utf8(row.result));
    // The literals are split because a hex escape takes in every hex digit after it: \x0001b would
    // be read as one character. The same holds before "ann" below.
    EXPECT_EQ(Utf8(RemarkNote::ForDisplay(L"a\x0001"
                                          L"b\x0001"
                                          L"c")),
              "a\r\nb\r\nc");
}

TEST(RemarkNote, AReplyCarriesTheUserAndTheTime)
{
    // Local time: build the expected text from the same conversion.
    const int t = 1700000000;
    const CString time = RemarkNote::FormatTime(t, RemarkNote::kTimeFormat);
    ASSERT_FALSE(time.IsEmpty());
    const CString note = RemarkNote::AppendReply(L"note", L"ann", t, L"yes");
    EXPECT_EQ(Utf8(note), Utf8(CString(L"note\x0001\x3010"
                                       L"ann\x3011 ") +
                               time + L"\r\nyes"));
    // This instant is 14 November 2023, 22:13:20 UTC, so the local day is the 14th or 15th. Nine
    // characters stop after the first digit of the day and hold in any time zone.
    EXPECT_EQ(Utf8(time).substr(0, 9), "2023/11/1");
}

TEST(RemarkNote, TimesTheSystemCannotConvertShowNothing)
{
    // Both negative values must give an empty string, while INT_MAX, in January 2038, is still
    // converted.
    EXPECT_TRUE(RemarkNote::FormatTime(-1, RemarkNote::kTimeFormat).IsEmpty());
    EXPECT_TRUE(RemarkNote::FormatTime(INT_MIN, RemarkNote::kTimeFormat).IsEmpty());
    EXPECT_FALSE(RemarkNote::FormatTime(INT_MAX, RemarkNote::kTimeFormat).IsEmpty());
}

// The limit counts UTF-16 units, not characters. After 79 letters a pair would fill units 80 and
// 81, so it is dropped whole and 79 remain; after 78 it ends exactly at 80 and stays. An empty
// name becomes NONAME.
TEST(RemarkNote, TheUserNameIsCutTo80Units)
{
    const CString a80(L'a', 80), a79(L'a', 79), a78(L'a', 78);
    const CString face = L"\xD83D\xDE00"; // one character outside the basic plane
    const struct
    {
        const char* what;
        CString name;
        CString kept;
    } cases[] = {
        {"longer", a80 + L"bcd", a80},
        {"exactly 80", a80, a80},
        {"a pair across the limit goes whole", a79 + face + L"b", a79},
        {"a pair just inside stays whole", a78 + face + L"b", a78 + face},
        {"none", L"", L"NONAME"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8(c.kept), Utf8(RemarkNote::CutUserName(c.name))) << c.what;
    // This machine's own user goes through the same cut.
    const CString name = RemarkNote::LocalUserName();
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_LE(name.GetLength(), RemarkNote::kMaxUserName);
}

// The second and third rows differ only in the leading @, which Windows puts before the vertical
// variant of a face, so the name alone must be enough to refuse it.
TEST(FaceFilter, OffersTrueTypeFacesButNotSymbolOrVerticalOnes)
{
    const struct
    {
        const wchar_t* face;
        BYTE charset;
        DWORD type;
        BOOL offered;
    } kFaces[] = {
        {L"Arial", ANSI_CHARSET, TRUETYPE_FONTTYPE, TRUE},      {L"SimSun", GB2312_CHARSET, TRUETYPE_FONTTYPE, TRUE},
        {L"@SimSun", GB2312_CHARSET, TRUETYPE_FONTTYPE, FALSE}, {L"Symbol", SYMBOL_CHARSET, TRUETYPE_FONTTYPE, FALSE},
        {L"System", ANSI_CHARSET, RASTER_FONTTYPE, FALSE},
    };
    for (const auto& row : kFaces)
    {
        LOGFONT font = {};
        lstrcpyW(font.lfFaceName, row.face);
        font.lfCharSet = row.charset;
        EXPECT_EQ(CRemarkTextDlg::IsOfferedFace(font, row.type), row.offered) << Utf8(row.face);
    }
}

// The points fit squares from 8 to 32 inclusive, repeated every 26 down and every 90 across,
// numbered down each column first. So (122, 84) lies on the far corner of column 1, row 2: 1 * 3 +
// 2 = 5. Gaps between squares give -1.
TEST(IconSquares, IconsAreHitInsideTheirSquaresEdgesIncluded)
{
    const struct
    {
        int x, y, icon;
    } kPoints[] = {
        {8, 8, 0},  {32, 32, 0},  {33, 8, -1},  {7, 8, -1},   {8, 34, 1},    {8, 60, 2},
        {98, 8, 3}, {122, 84, 5}, {188, 60, 8}, {212, 84, 8}, {213, 84, -1}, {50, 20, -1},
    };
    for (const auto& row : kPoints)
        EXPECT_EQ(CRemarkIconDlg::IconAt(CPoint(row.x, row.y)), row.icon) << row.x << "," << row.y;
}

} // namespace
