/*
 * Builds GIF byte streams with GifWriter, decodes them from memory and compares the resulting
 * frames with what went in, then does the same for the screen a GifComposer paints from decoded
 * frames. Tests usually describe frames with Solid, chain them through the writer and hand the
 * finished bytes to Decode. The damage cases cut, patch or extend such streams, or spell the bytes
 * out by hand. Round trips and damage are tables of cases run as parameterized tests, with the
 * case text turned into the test name.
 */
#include "GifComposer.h"
#include "GifDecoder.h"
#include "GifWriter.h"
#include "ImageLimits.h"

#include <gtest/gtest.h>

namespace {

// Index 0 is red, 1 green, 2 blue and 3 white; the expected colours below rely on this order. Four
// is a power of 2, so the writer adds no padding entries.
const std::vector<uint32_t> kFour = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Leaves the other fields at their defaults: a control extension with delay 0 and disposal 0, no
// transparent index, no interlacing, the global palette. Tests change single fields afterwards.
GifFrameSpec Solid(int left, int top, int width, int height, uint8_t index)
{
    GifFrameSpec f;
    f.nLeft = left;
    f.nTop = top;
    f.nWidth = width;
    f.nHeight = height;
    f.indices.assign(static_cast<size_t>(width) * height, index);
    return f;
}

bool Decode(const std::vector<uint8_t>& bytes, GifImage& image)
{
    return GifDecoder::Decode(bytes.data(), bytes.size(), image);
}

// Picture data the decoder must give back exactly, through every code size,
// repeated runs (codes defined by the code that uses them), a full table and
// interlaced rows.
struct RoundTrip
{
    const char* name;
    int nWidth, nHeight, nColours;
    bool bInterlace;
    uint8_t (*pixel)(int x, int y);
};

// The 13 rows of the interlaced case give all four passes some rows: 0 and 8, then 4 and 12, then
// 2, 6 and 10, then the odd ones. Because a row's indices start from its number, a row put in the
// wrong place shows up in the comparison.
const RoundTrip kRoundTrips[] = {
    {"one pixel", 1, 1, 2, false, [](int, int) -> uint8_t { return 1; }},
    {"one colour run", 100, 100, 2, false, [](int, int) -> uint8_t { return 0; }},
    {"noise over 256 colours", 320, 240, 256, false,
     [](int x, int y) -> uint8_t { return static_cast<uint8_t>((x * 7919 + y * 104729 + x * y) >> 3); }},
    {"interlaced rows", 3, 13, 16, true, [](int x, int y) -> uint8_t { return static_cast<uint8_t>(y + x % 2); }},
    {"interlaced noise", 50, 41, 256, true,
     [](int x, int y) -> uint8_t { return static_cast<uint8_t>(x * x + 3 * y); }},
};

class GifRoundTrip : public testing::TestWithParam<RoundTrip>
{
};

TEST_P(GifRoundTrip, GivesBackEveryIndex)
{
    const RoundTrip& c = GetParam();
    GifFrameSpec f = Solid(0, 0, c.nWidth, c.nHeight, 0);
    // The remainder keeps each index inside the palette, whatever the case's function returns.
    for (int y = 0; y < c.nHeight; ++y)
        for (int x = 0; x < c.nWidth; ++x)
            f.indices[static_cast<size_t>(y) * c.nWidth + x] = static_cast<uint8_t>(c.pixel(x, y) % c.nColours);
    f.bInterlace = c.bInterlace;
    std::vector<uint32_t> palette(c.nColours);
    // Gives colours whose three bytes differ. The mask drops what overflows 24 bits: entry 255 is
    // 0x10100FD before it and 0x0100FD after.
    for (int i = 0; i < c.nColours; ++i)
        palette[i] = (0x010203u * i) & 0xFFFFFF;
    GifImage image;
    ASSERT_TRUE(Decode(GifWriter(c.nWidth, c.nHeight, palette).Frame(f).Finish(), image));
    // Must be an ASSERT, since the lines below index the first frame.
    ASSERT_EQ(image.frames.size(), 1u);
    EXPECT_EQ(image.frames[0].indices, f.indices);
    // The last entry is compared because a table read too short or out of step would go wrong
    // there.
    EXPECT_EQ(image.frames[0].palette[c.nColours - 1], palette[c.nColours - 1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifRoundTrip, testing::ValuesIn(kRoundTrips),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                             std::string name = info.param.name;
                             // GoogleTest takes only letters, digits and underscores in parameter
                             // names, so "one pixel" becomes "one_pixel". Two case names that
                             // differ only in punctuation would collide. The cast keeps a negative
                             // char away from isalnum.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(GifDecoder, ReadsScreenFramesDelaysDisposalAndTables)
{
    GifFrameSpec first = Solid(2, 3, 4, 5, 1);
    first.nDelay = 5;
    first.nDisposal = 2;
    GifFrameSpec second = Solid(0, 0, 2, 2, 1);
    // Index 1 is green in the global table and 0x654321 here, so the colour found tells which
    // table the frame got.
    second.localPalette = {0x123456, 0x654321};
    second.nDisposal = 3;
    second.nTransparent = 0;
    GifFrameSpec third = Solid(1, 1, 1, 1, 2);
    third.bControl = false;
    GifImage image;
    // Background index 2 selects blue from the global table, which is the colour expected in
    // image.background.
    ASSERT_TRUE(Decode(GifWriter(10, 12, kFour, 2).Frame(first).Frame(second).Frame(third).Finish(), image));
    EXPECT_EQ(image.nWidth, 10);
    EXPECT_EQ(image.nHeight, 12);
    EXPECT_EQ(image.background, 0x0000FFu);
    ASSERT_EQ(image.frames.size(), 3u);
    const GifFrame& a = image.frames[0];
    // The final -1 means no transparent index; 0 cannot mean that, since the second frame uses
    // index 0 as its transparent one.
    EXPECT_EQ((std::vector<int>{a.nLeft, a.nTop, a.nWidth, a.nHeight, a.nDelay, a.nDisposal, a.nTransparent}),
              (std::vector<int>{2, 3, 4, 5, 5, 2, -1}));
    EXPECT_EQ(a.palette[1], 0x00FF00u);
    EXPECT_EQ(image.frames[1].palette[1], 0x654321u);
    EXPECT_EQ(image.frames[1].nTransparent, 0);
    EXPECT_EQ(image.frames[1].nDisposal, 3);
    // A frame without a control extension has no delay and no disposal.
    EXPECT_EQ(image.frames[2].nDelay, 0);
    EXPECT_EQ(image.frames[2].nDisposal, 0);
}

TEST(GifDecoder, ReadsAGif87aWithoutControlExtensions)
{
    GifFrameSpec f = Solid(0, 0, 2, 2, 3);
    f.bControl = false;
    GifImage image;
    // The last argument makes the writer put the GIF87a signature in front.
    ASSERT_TRUE(Decode(GifWriter(2, 2, kFour, 0, false).Frame(f).Frame(f).Frame(f).Finish(), image));
    EXPECT_EQ(image.frames.size(), 3u);
    EXPECT_EQ(image.frames[2].nDelay, 0);
}

// The screen after each step of a playback, read at one pixel per frame area.
TEST(GifComposer, DisposesAndKeepsTransparentPixelsBelow)
{
    // Frame 0 fills the 4x1 screen red; frame 1 (disposal 3) paints pixel 1
    // green; frame 2 (disposal 2) paints pixel 2 blue; frame 3 paints pixels
    // 0..3 white except its transparent index at pixel 3.
    GifFrameSpec f0 = Solid(0, 0, 4, 1, 0);
    GifFrameSpec f1 = Solid(1, 0, 1, 1, 1);
    f1.nDisposal = 3;
    GifFrameSpec f2 = Solid(2, 0, 1, 1, 2);
    f2.nDisposal = 2;
    GifFrameSpec f3 = Solid(0, 0, 4, 1, 3);
    // Index 1 would paint green if transparency were ignored, so the red left at pixel 3 proves
    // that it was skipped.
    f3.indices[3] = 1;
    f3.nTransparent = 1;
    GifImage image;
    ASSERT_TRUE(Decode(GifWriter(4, 1, kFour).Frame(f0).Frame(f1).Frame(f2).Frame(f3).Finish(), image));
    std::vector<uint32_t> screen(4, 0);
    // The composer paints straight into this vector's memory, so the vector must keep its size
    // while the composer is in use.
    GifComposer composer(screen.data(), 4, 1);
    // Grey is in no palette here, so clearing to the background cannot be mistaken for putting an
    // earlier picture back.
    composer.SetBackground(0x777777);
    const uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x777777;
    const std::vector<std::vector<uint32_t>> expected = {
        {R, R, R, R}, // frame 0 shown
        {R, R, R, R}, // disposal 0 leaves it
        {R, G, R, R}, // frame 1 shown
        {R, R, R, R}, // disposal 3 puts red back
        {R, R, B, R}, // frame 2 shown
        {R, R, K, R}, // disposal 2 clears to the background
        {W, W, W, R}, // frame 3: the transparent pixel keeps red
        {W, W, W, R},
    };
    // Row 2 * i is the screen after Show and row 2 * i + 1 after Dispose: frame 2 is checked
    // against rows 4 and 5.
    for (size_t i = 0; i < 4; ++i)
    {
        composer.Show(image.frames[i]);
        EXPECT_EQ(screen, expected[2 * i]) << "frame " << i << " shown";
        composer.Dispose(image.frames[i]);
        EXPECT_EQ(screen, expected[2 * i + 1]) << "frame " << i << " disposed of";
    }
}

TEST(GifComposer, ShowsFramesForTheirDelayButNoneTooShortToSee)
{
    // GIF delays count hundredths of a second, so 5 gives 50 ms and 250 gives 2500. The values 0,
    // 1 and 4 are raised to 100 ms.
    const int cases[][2] = {{0, 100}, {1, 100}, {4, 100}, {5, 50}, {10, 100}, {250, 2500}, {65535, 655350}};
    for (const auto& c : cases)
    {
        GifFrame frame;
        frame.nDelay = c[0];
        EXPECT_EQ(GifComposer::DelayMs(frame), c[1]) << "delay " << c[0];
    }
}

TEST(GifComposer, ClipsFramesOutsideTheScreen)
{
    GifImage image;
    // Of the first frame only its top left pixel falls on the 3 x 3 screen, at 2 * 3 + 2 = 8 in
    // the buffer. The second lies wholly outside and must write nothing.
    ASSERT_TRUE(Decode(GifWriter(3, 3, kFour).Frame(Solid(2, 2, 5, 5, 1)).Frame(Solid(9, 9, 2, 2, 2)).Finish(), image));
    std::vector<uint32_t> screen(9, 0);
    GifComposer composer(screen.data(), 3, 3);
    composer.Show(image.frames[0]);
    composer.Show(image.frames[1]);
    EXPECT_EQ(screen, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0x00FF00}));
}

// Damaged files: false or the frames before the damage, never more memory
// than the picture limits allow.
struct Damaged
{
    const char* name;
    // A function instead of the bytes themselves, so a stream such as the one of 100000 frames is
    // built only when its test runs.
    std::vector<uint8_t> (*make)();
    bool bResult;
    size_t nFrames;
};

std::vector<uint8_t> TwoFrames()
{
    return GifWriter(8, 8, kFour).Frame(Solid(0, 0, 8, 8, 1)).Frame(Solid(0, 0, 8, 8, 2)).Finish();
}

const Damaged kDamaged[] = {
    {"not a gif", [] { return std::vector<uint8_t>{'G', 'I', 'F', '9', '0', 'a', 1, 0, 1, 0, 0, 0, 0}; }, false, 0},
    {"header cut short", [] { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0}; }, false, 0},
    {"global table past the end",
     [] { return std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0xF7, 0, 0, 1, 2, 3}; }, false, 0},
    {"screen of 65535 squared",
     [] {
         auto b = TwoFrames();
         // Bytes 6 to 9, right after the signature, hold the screen's width and height, low byte
         // first.
         b[6] = b[7] = b[8] = b[9] = 0xFF;
         return b;
     },
     false, 0},
    {"second frame's sub-block cut short",
     [] {
         auto b = TwoFrames();
         // Takes off the trailer, the closing empty block and four of the second frame's six code
         // bytes, while the count byte still promises six.
         b.resize(b.size() - 6);
         return b;
     },
     true, 1},
    {"local table past the end",
     [] {
         // Reads bytes without calling Finish, so no trailer stands before the hand-made frame
         // that is appended.
         auto b = GifWriter(2, 2, kFour).Frame(Solid(0, 0, 2, 2, 1)).bytes;
         // Flags 0x87 announce a local table of 256 colours, 768 bytes, but three bytes follow.
         const uint8_t tail[] = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0x87, 1, 2, 3};
         b.insert(b.end(), tail, tail + sizeof tail);
         return b;
     },
     true, 1},
    {"frame larger than the byte cap",
     [] {
         auto b = GifWriter(2, 2, kFour).Frame(Solid(0, 0, 2, 2, 1)).bytes;
         // A frame of 65535 x 65535 would need over 4 GB of indices although its data is one byte.
         const uint8_t tail[] = {0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 1, 0, 0, 0x3B};
         b.insert(b.end(), tail, tail + sizeof tail);
         return b;
     },
     true, 1},
    {"codes that name entries not yet made",
     [] {
         auto b = GifWriter(4, 4, kFour).Frame(Solid(0, 0, 4, 4, 1)).bytes;
         // Three bytes of 0xFF read as 3-bit codes are all 7, while 6 is the first free entry. The
         // frame still counts, hence two.
         const uint8_t tail[] = {0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0, 2, 3, 0xFF, 0xFF, 0xFF, 0, 0x3B};
         b.insert(b.end(), tail, tail + sizeof tail);
         return b;
     },
     true, 2},
    {"100000 frames",
     [] {
         GifWriter w(1, 1, kFour);
         for (int i = 0; i < 100000; ++i)
             w.Frame(Solid(0, 0, 1, 1, 1));
         return w.Finish();
     },
     true, kMaxGifFrames},
};

class GifDamaged : public testing::TestWithParam<Damaged>
{
};

TEST_P(GifDamaged, GivesFalseOrTheFramesBeforeTheDamage)
{
    const Damaged& c = GetParam();
    GifImage image;
    // The frame list is checked after a false result too, where these cases expect it to be empty.
    EXPECT_EQ(Decode(c.make(), image), c.bResult);
    EXPECT_EQ(image.frames.size(), c.nFrames);
    unsigned long long nBytes = 0;
    for (const GifFrame& f : image.frames)
        nBytes += f.indices.size();
    EXPECT_LE(nBytes, kMaxImageBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifDamaged, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<Damaged>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
