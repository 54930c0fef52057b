// The faces the suite asks for resolve to real fonts with real outlines.
#include <windows.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
