// EAN-13 module patterns and their drawing on a memory device context.
#include "Ean13.h"

#include <gtest/gtest.h>

#include "Canvas.h"

#include <string>

namespace {

// Nine light modules on each side of the 95 modules of a symbol give 9 + 95 + 9 = 113 in total.
const char kQuiet[] = "000000000";

// Known symbols, without quiet zones, as 1 (bar) and 0 (space) per module.
struct KnownSymbol
{
    const wchar_t* digits;
    const char* bars;
};
// The first digit has no bars of its own; it selects which of two left-hand patterns each of the
// next six digits uses. In the first symbol the leading 4 makes the two zeros after it differ:
// after the start guard 101 come 0001101 and then 0100111.
const KnownSymbol kKnown[] = {
    {L"4006381333931",
     "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101"},
    {L"5901234123457",
     "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000100101"},
    {L"9780201379624",
     "10101110110001001010011100100110100111001100101010100001010001001110100101000011011001011100101"},
    // A book number 12, date 3786, version 1; the last digit is drawn as given.
    {L"0000120378601",
     "10100011010001101000110100110010010011000110101010100001010001001001000101000011100101100110101"},
};

std::string AsBits(const CString& modules)
{
    // Upper and lower case count alike here, so guards and digits compare as plain bars; the case
    // is examined separately.
    std::string bits;
    for (int i = 0; i < modules.GetLength(); ++i)
        bits += (modules[i] == L'b' || modules[i] == L'B') ? '1' : '0';
    return bits;
}

// A white 32-bit bitmap selected into a memory context.
class MemoryCanvas : public testkit::Canvas
{
public:
    MemoryCanvas(int width, int height) : testkit::Canvas(width, height) {}
    HDC dc() const { return Dc(); }
    bool Black(int x, int y) const { return At(x, y) == RGB(0, 0, 0); }
    int BlackCount() const { return Count(RGB(0, 0, 0)); }
};

std::string Narrow(const wchar_t* text)
{
    // Each character is cut to one byte, which suffices for the ASCII texts used here. A null
    // pointer must not get this far, because wcslen would read through it.
    return std::string(text, text + wcslen(text));
}

TEST(Ean13, ModulePatternsMatchKnownSymbols)
{
    for (const KnownSymbol& known : kKnown)
    {
        SCOPED_TRACE(Narrow(known.digits));
        CString modules;
        ASSERT_TRUE(Ean13Modules(known.digits, modules));
        ASSERT_EQ(modules.GetLength(), EAN13_MODULES);
        EXPECT_EQ(AsBits(modules), std::string(kQuiet) + known.bars + kQuiet);
        // Guards (start, centre, end) are the capital modules.
        std::string guards;
        for (int i = 0; i < modules.GetLength(); ++i)
            guards += IsCharUpperW(modules[i]) ? 'G' : '.';
        // The spaces within a guard are capitals too, so the centre 01010 is five G's. The sum is
        // 9 + 3 + 42 + 5 + 42 + 3 + 9 = 113.
        std::string expected = std::string(9, '.') + "GGG" + std::string(42, '.') + "GGGGG" + std::string(42, '.') +
                               "GGG" + std::string(9, '.');
        EXPECT_EQ(guards, expected);
    }
}

TEST(Ean13, DrawsEachModuleWithGuardsExtended)
{
    // With these numbers the digit bars fill rows 2 to 11, the guards go on through row 15, and
    // row 16 must stay white.
    const int x0 = 3, y0 = 2, module = 2, height = 10, extension = 4;
    for (const KnownSymbol& known : kKnown)
    {
        SCOPED_TRACE(Narrow(known.digits));
        MemoryCanvas canvas(x0 + EAN13_MODULES * module + 4, y0 + height + extension + 3);
        ASSERT_TRUE(DrawEan13(canvas.dc(), x0, y0, module, height, extension, known.digits));
        std::string drawn, longBars;
        for (int i = 0; i < EAN13_MODULES; ++i)
        {
            const int x = x0 + i * module;
            // A module is two pixels wide, so its first and last column must agree.
            EXPECT_EQ(canvas.Black(x, y0), canvas.Black(x + module - 1, y0)) << "module " << i;
            drawn += canvas.Black(x, y0) ? '1' : '0';
            // Row 15 is the last one of the extension, where only guard bars may still be black.
            longBars += canvas.Black(x, y0 + height + extension - 1) ? '1' : '0';
            EXPECT_EQ(canvas.Black(x, y0 + height - 1), canvas.Black(x, y0)) << "module " << i;
            EXPECT_FALSE(canvas.Black(x, y0 + height + extension)) << "module " << i;
            EXPECT_FALSE(canvas.Black(x, y0 - 1)) << "module " << i;
        }
        EXPECT_EQ(drawn, std::string(kQuiet) + known.bars + kQuiet);
        const std::string guardsOnly =
            std::string(kQuiet) + "101" + std::string(42, '0') + "01010" + std::string(42, '0') + "101" + kQuiet;
        EXPECT_EQ(longBars, guardsOnly);
    }
}

TEST(Ean13, RefusesTextsThatAreNotThirteenDigits)
{
    // Besides wrong lengths, the list has thirteen-character texts spoiled by a sign, a letter O
    // or a space, so counting characters is not enough.
    const wchar_t* const kBad[] = {
        L"", L"000012037860", L"00001203786011", L"-00012037860", L"00001203786O1", L"0000 20378601", nullptr};
    for (const wchar_t* text : kBad)
    {
        SCOPED_TRACE(text ? Narrow(text) : std::string("null"));
        // The old content shows that a refusal empties the output.
        CString modules = L"old";
        EXPECT_FALSE(Ean13Modules(text, modules));
        EXPECT_TRUE(modules.IsEmpty());
        MemoryCanvas canvas(240, 30);
        EXPECT_FALSE(DrawEan13(canvas.dc(), 0, 0, 2, 10, 4, text));
        EXPECT_EQ(canvas.BlackCount(), 0);
    }
}

TEST(Ean13, DrawBarsReturnsTheXAfterThePattern)
{
    MemoryCanvas canvas(40, 10);
    // Three modules of three pixels from x = 5 end at 14: bar 5 to 7, space 8 to 10, bar 11 to 13.
    // The returned x is the first column not drawn.
    EXPECT_EQ(DrawBars(canvas.dc(), 5, 0, 3, 4, 2, L"bsb"), 14);
    EXPECT_TRUE(canvas.Black(5, 5));
    EXPECT_FALSE(canvas.Black(5, 6));
    EXPECT_FALSE(canvas.Black(8, 0));
    EXPECT_TRUE(canvas.Black(13, 0));
    EXPECT_FALSE(canvas.Black(14, 0));
}

} // namespace
