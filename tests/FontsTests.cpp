// The faces the suite asks for resolve to real fonts with real outlines.
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "LayoutChars.h"

namespace {

struct ScreenDC
{
    HDC dc = CreateCompatibleDC(nullptr);
    ~ScreenDC() { DeleteDC(dc); }
};

struct FontCase
{
    const wchar_t* face;
    wchar_t sample;
};

class FaceTest : public ::testing::TestWithParam<FontCase>
{
};

TEST_P(FaceTest, GlyphOutlineIsNotEmpty)
{
    const FontCase& c = GetParam();
    ScreenDC s;
    LOGFONTW lf = {};
    lf.lfHeight = -32;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_TRUE(font);
    HGDIOBJ old = SelectObject(s.dc, font);

    MAT2 m = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm = {};
    DWORD size = GetGlyphOutlineW(s.dc, c.sample, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &m);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> bits(size);
    ASSERT_NE(GetGlyphOutlineW(s.dc, c.sample, GGO_GRAY8_BITMAP, &gm, size, bits.data(), &m), GDI_ERROR);
    int inked = 0;
    for (BYTE b : bits)
        inked += b > 32;
    EXPECT_GT(inked, 20) << "no ink for the sample glyph";

    // The glyph must come from the face itself, not from a fallback without it.
    WORD index = 0;
    EXPECT_EQ(GetGlyphIndicesW(s.dc, &c.sample, 1, &index, GGI_MARK_NONEXISTING_GLYPHS), 1u);
    EXPECT_NE(index, 0xFFFF);

    SelectObject(s.dc, old);
    DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceTest,
                         ::testing::Values(FontCase{L"宋体", L'书'}, FontCase{L"SimSun", L'书'},
                                           FontCase{L"黑体", L'页'}, FontCase{L"SimHei", L'页'},
                                           FontCase{L"楷体", L'读'}, FontCase{L"KaiTi", L'读'},
                                           FontCase{L"Arial", L'A'}, FontCase{L"MS Sans Serif", L'A'},
                                           FontCase{L"Times New Roman", L'g'}));

} // namespace

namespace {

// Window captions (drawn by the system with its caption font) show book names.
TEST(SystemFonts, CaptionFontHasCjkGlyphs)
{
    NONCLIENTMETRICSW ncm = {};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    ScreenDC s;
    HFONT font = CreateFontIndirectW(&ncm.lfCaptionFont);
    ASSERT_TRUE(font);
    HGDIOBJ old = SelectObject(s.dc, font);
    const wchar_t text[] = L"唐诗";
    WORD index[2] = {};
    EXPECT_EQ(GetGlyphIndicesW(s.dc, text, 2, index, GGI_MARK_NONEXISTING_GLYPHS), 2u);
    EXPECT_NE(index[0], 0xFFFF);
    EXPECT_NE(index[1], 0xFFFF);
    SelectObject(s.dc, old);
    DeleteObject(font);
}

} // namespace

namespace {

// Unassigned: every face draws its missing-glyph box for it.
const wchar_t kNoSuchCharacter = 0x0378;

std::vector<BYTE> GlyphBits(HDC dc, wchar_t c)
{
    MAT2 m = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS gm = {};
    const DWORD size = GetGlyphOutlineW(dc, c, GGO_GRAY8_BITMAP, &gm, 0, nullptr, &m);
    if (size == GDI_ERROR || size == 0)
        return {};
    std::vector<BYTE> bits(size);
    GetGlyphOutlineW(dc, c, GGO_GRAY8_BITMAP, &gm, size, bits.data(), &m);
    return bits;
}

// What the page layout draws: ideographs and full-width marks, and in
// vertical writing the vertical forms of punctuation.
const wchar_t kIdeographs[] = L"\x5510\x8BD7\x4E0E\x53E4\x6587\xFF0C\x3002\x201C\x201D";

std::wstring VerticalForms()
{
    std::wstring drawn;
    for (unsigned c = 0x20; c <= 0xFFFF; ++c)
    {
        const WCHAR form = VerticalForm(static_cast<WCHAR>(c));
        if (form != c && drawn.find(form) == std::wstring::npos)
            drawn += form;
    }
    return drawn;
}

struct LinkCase
{
    const wchar_t* face;
    int weight;
    bool vertical; // the vertical forms too
};

class DrawnGlyphTest : public ::testing::TestWithParam<LinkCase>
{
};

// Glyphs may come from the face itself or from a face linked to it; either
// way they must not be the box drawn for a character that no face has.
TEST_P(DrawnGlyphTest, EveryCharacterTheLayoutDrawsHasARealGlyph)
{
    const LinkCase& c = GetParam();
    ScreenDC s;
    LOGFONTW lf = {};
    lf.lfHeight = -24;
    lf.lfWeight = c.weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, c.face, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    ASSERT_TRUE(font);
    HGDIOBJ old = SelectObject(s.dc, font);
    const std::vector<BYTE> box = GlyphBits(s.dc, kNoSuchCharacter);
    ASSERT_FALSE(box.empty());
    std::wstring drawn = kIdeographs;
    if (c.vertical)
    {
        const std::wstring forms = VerticalForms();
        ASSERT_GE(forms.size(), 25u);
        drawn += forms;
    }
    std::string missing;
    for (wchar_t ch : drawn)
    {
        const std::vector<BYTE> bits = GlyphBits(s.dc, ch);
        if (bits.empty() || bits == box)
        {
            char code[8];
            snprintf(code, sizeof code, " %04X", static_cast<unsigned>(ch));
            missing += code;
        }
    }
    std::string face;
    for (const wchar_t* p = c.face; *p; ++p)
        face += *p < 0x80 ? std::string(1, static_cast<char>(*p)) : "?";
    EXPECT_EQ("", missing) << "drawn as boxes in " << face << " weight " << c.weight;
    SelectObject(s.dc, old);
    DeleteObject(font);
}

// The faces books and the programs ask for. Bold Latin faces take only the
// first linked face here (no vertical forms): the bold title of the
// book-information dialog needs ideographs only.
INSTANTIATE_TEST_SUITE_P(
    Faces, DrawnGlyphTest,
    ::testing::Values(LinkCase{L"\x5B8B\x4F53", FW_NORMAL, true}, LinkCase{L"SimSun", FW_NORMAL, true},
                      LinkCase{L"SimSun", FW_BOLD, true}, LinkCase{L"NSimSun", FW_NORMAL, true},
                      LinkCase{L"\x65B0\x5B8B\x4F53", FW_NORMAL, true}, LinkCase{L"\x9ED1\x4F53", FW_NORMAL, true},
                      LinkCase{L"SimHei", FW_NORMAL, true}, LinkCase{L"Microsoft YaHei", FW_NORMAL, true},
                      LinkCase{L"\x5FAE\x8F6F\x96C5\x9ED1", FW_NORMAL, true},
                      LinkCase{L"\x6977\x4F53", FW_NORMAL, true}, LinkCase{L"KaiTi", FW_NORMAL, true},
                      LinkCase{L"\x4EFF\x5B8B", FW_NORMAL, true}, LinkCase{L"FangSong", FW_NORMAL, true},
                      LinkCase{L"Arial", FW_NORMAL, true}, LinkCase{L"Arial", FW_BOLD, false},
                      LinkCase{L"Times New Roman", FW_NORMAL, true}, LinkCase{L"Courier New", FW_NORMAL, true},
                      LinkCase{L"MS Sans Serif", FW_NORMAL, true}, LinkCase{L"MS Shell Dlg", FW_NORMAL, false}));

} // namespace
