/*
 * Builds RTF from short markup texts and checks its colours, tag names and escapes. Build feeds
 * each text through one common scheme of prologue, default colours and tag names. RtfRuns then
 * reads the result back as colour digits and characters, so the colour tests compare what the
 * reader would see and not the exact control words. The tests of the colour table and of the
 * escapes search the raw RTF instead.
 */
#include <gtest/gtest.h>

#include "MarkupRtf.h"
#include "RtfRuns.h"
#include "TempFiles.h"

using editortest::RtfRuns;
using editortest::RtfText;

namespace {

CTagNameList& Names()
{
    // Static because the scheme holds only a pointer to the list, which has to outlive Scheme().
    // The two strings pair up by position, for example BG with BACKGROUND.
    static CTagNameList names;
    names.Load(L"FONT,/FONT,IMAGE,BACKGROUND", L"F,/F,IMG,BG");
    return names;
}

MarkupRtfScheme Scheme()
{
    MarkupRtfScheme scheme;
    // The outer group stays open here; the colour table and the text go inside it, and its brace
    // is the last byte of the result.
    scheme.strPrologue = L"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}";
    scheme.colours = SyntaxColours::Defaults();
    scheme.pNames = &Names();
    return scheme;
}

std::string Build(const std::wstring& text, bool expand = true)
{
    return CMarkupRtf::Build(text.c_str(), static_cast<int>(text.size()), Scheme(), expand);
}

struct ColourCase
{
    const wchar_t* text;
    const wchar_t* runs; // colour digit, then the characters in that colour
};

// Colour 1 brackets, 2 known names, 3 the rest of a tag, 4 quoted values,
// 5 an unclosed '<' and its line, 6 plain text.
const ColourCase kColourCases[] = {
    {L"<font s=12>", L"1<|2FONT|3 s=12|1>"},
    {L"<f s=12>", L"1<|2FONT|3 s=12|1>"},
    {L"<ABC>", L"1<|6ABC|1>"},
    {L"</font>text", L"1<|2/FONT|1>|6text"},
    {L"<>", L"1<>"},
    {L"a < b\r\nc", L"6a |5< b|6\nc"},
    {L"a < b <image>", L"6a |5< b |1<|2IMAGE|1>"},
    {L"<a\r\nb>", L"5<a|6\nb>"},
    {L"<TAG X=\"a>b\">", L"1<|6TAG|3 X=|4\"a>b\"|1>"},
    {L"<TAG X=\"<\" Y=1>z", L"1<|6TAG|3 X=|4\"<\"|3 Y=1|1>|6z"},
    {L"say \"hi\" > <bg>", L"6say \"hi\" > |1<|2BACKGROUND|1>"},
    {L"<IMG,x>", L"1<|2IMAGE|3,x|1>"},
    {L"{x}\\y", L"6{x}\\y"},
    {L"\x4E2D\xFF0C", L"6\x4E2D\xFF0C"},
    {L"\r\n\r\n", L"6\n\n"},
};

// Inside quotes neither '>' nor '<' counts as a bracket. An unclosed '<' colours as far as the end
// of its line or the next '<', whichever comes first: in "a < b <image>" the run "< b " stops
// before the tag.
TEST(MarkupRtf, ColoursTagsNamesValuesAndUnclosedBrackets)
{
    for (const ColourCase& c : kColourCases)
        EXPECT_EQ(std::wstring(c.runs), RtfRuns(Build(c.text))) << testkit::Utf8(c.text);
}

TEST(MarkupRtf, ShortNamesExpandOnlyWhenTheWholeTextIsSet)
{
    EXPECT_EQ(L"1<|2FONT|3 s=12|1>", RtfRuns(Build(L"<f s=12>", true)));
    // Without expansion F stays as typed but still counts as a known name, colour 2.
    EXPECT_EQ(L"1<|2F|3 s=12|1>", RtfRuns(Build(L"<f s=12>", false)));
    EXPECT_EQ(L"1<|6unknown|1>", RtfRuns(Build(L"<unknown>", true)));
}

TEST(MarkupRtf, ATagWithoutItsCloseWithinTheLookAheadIsUnclosed)
{
    // With kLookAhead - 1 characters between them, the '>' lies exactly kLookAhead places after
    // the '<'; one more puts it out of reach. The first character of the runs is the colour digit
    // of the '<'.
    const std::wstring inReach = L"<" + std::wstring(CMarkupRtf::kLookAhead - 1, L'x') + L">";
    EXPECT_EQ(L'1', RtfRuns(Build(inReach))[0]);
    const std::wstring outOfReach = L"<" + std::wstring(CMarkupRtf::kLookAhead, L'x') + L">";
    EXPECT_EQ(L'5', RtfRuns(Build(outOfReach))[0]);
}

TEST(MarkupRtf, WritesTheColourTableAndOnlyAsciiBytes)
{
    const std::string rtf = Build(L"\x4E2D"
                                  L"<font>{}\\\xFF0C\x0080");
    EXPECT_EQ(0u, rtf.find("{\\rtf1\\ansi"));
    EXPECT_NE(std::string::npos, rtf.find("{\\colortbl ;\\red0\\green255\\blue255;\\red200\\green120\\blue200;"
                                          "\\red160\\green160\\blue160;\\red120\\green120\\blue200;"
                                          "\\red255\\green0\\blue0;\\red0\\green0\\blue0;}"));
    // 0x4E2D is 20013 and fits a signed 16-bit number; 0xFF0C is 65292, written as 65292 - 65536 =
    // -244.
    EXPECT_NE(std::string::npos, rtf.find("\\u20013?"));
    EXPECT_NE(std::string::npos, rtf.find("\\u-244?")); // U+FF0C as a signed 16-bit code
    EXPECT_NE(std::string::npos, rtf.find("\\u128?"));  // never a raw byte 0x80
    EXPECT_NE(std::string::npos, rtf.find("\\{\\}\\\\"));
    EXPECT_EQ('}', rtf.back());
    for (char c : rtf)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 128) << rtf;
    // The text comes back unchanged except for the tag name, which takes the spelling of the name
    // list.
    EXPECT_EQ(L"\x4E2D"
              L"<FONT>{}\\\xFF0C\x0080",
              RtfText(rtf));
}

TEST(MarkupRtf, ColoursComeFromTheSlots)
{
    MarkupRtfScheme scheme = Scheme();
    scheme.colours.slot[SyntaxColours::BRACKET] = RGB(1, 2, 3);
    scheme.colours.slot[SyntaxColours::PLAIN] = RGB(4, 5, 6);
    const std::string rtf = CMarkupRtf::Build(L"x", 1, scheme, TRUE);
    // The empty entry before the first ';' is colour 0, so the bracket colour is number 1; the
    // plain colour closes the table as number 6.
    EXPECT_NE(std::string::npos, rtf.find("{\\colortbl ;\\red1\\green2\\blue3;"));
    EXPECT_NE(std::string::npos, rtf.find("\\red4\\green5\\blue6;}"));
}

} // namespace
