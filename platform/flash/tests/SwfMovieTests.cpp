// Reading, playing and drawing Flash movies written by the tests, without a screen.
#include "SwfMovie.h"
#include "SwfPlayer.h"
#include "SwfRenderer.h"
#include "SwfWriter.h"

#include <gtest/gtest.h>

namespace {

using swftest::SwfWriter;

SwfLoadResult Load(CSwfMovie& movie, const std::string& bytes)
{
    return movie.Load(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The movie's first frame drawn at its own size: 0x00RRGGBB pixels.
struct Picture
{
    // pixels takes its size from w and h, so both must stay declared before it: members are
    // initialised in order of declaration. A failed load is reported and the drawing goes on, as
    // an ASSERT cannot leave a constructor.
    Picture(const std::string& bytes, int width, int height, int ticks = 0) : w(width), h(height), pixels(w * h)
    {
        EXPECT_EQ(Load(movie, bytes), SwfLoadResult::kOk);
        player.Start(&movie);
        for (int i = 0; i < ticks; ++i)
            player.Tick();
        SwfRgba white;
        white.r = white.g = white.b = 255;
        CSwfRenderer().Render(movie, player.DisplayList(), movie.HasBackground() ? movie.Background() : white,
                              pixels.data(), w, h);
    }
    // Swaps the channels: a pixel 0x00FF0000 is red, which a COLORREF holds as 0x000000FF. x and y
    // are not checked and have to lie inside the picture.
    COLORREF At(int x, int y) const
    {
        uint32_t p = pixels[y * w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Counts exact matches, so a pixel blended with what lies below is left out.
    int Count(COLORREF c) const
    {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                n += At(x, y) == c;
        return n;
    }
    CSwfMovie movie;
    CSwfPlayer player;
    int w, h;
    std::vector<uint32_t> pixels;
};

const COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0), kGrey = RGB(200, 200, 200);

TEST(SwfMovie, ReadsTheStageRateBackgroundAndFramesAlikeUncompressedAndCompressed)
{
    SwfWriter w(120, 80, 24);
    w.Background(kGrey);
    w.Rectangle(1, 10, 10, 20, 20, kRed);
    w.Place(1, 1);
    w.ShowFrame();
    w.ShowFrame();
    for (bool compressed : {false, true})
    {
        CSwfMovie movie;
        ASSERT_EQ(Load(movie, w.Bytes(compressed)), SwfLoadResult::kOk) << compressed;
        // The stage is kept in twips, 20 to a pixel.
        EXPECT_EQ(movie.StageWidth(), 120 * 20);
        EXPECT_EQ(movie.StageHeight(), 80 * 20);
        EXPECT_DOUBLE_EQ(movie.FrameRate(), 24.0);
        ASSERT_TRUE(movie.HasBackground());
        EXPECT_EQ(movie.Background().r, 200);
        EXPECT_EQ(movie.Frames().size(), 2u);
        ASSERT_NE(movie.Shape(1), nullptr);
        EXPECT_EQ(movie.Shape(1)->edges.size(), 4u);
        EXPECT_EQ(movie.Shape(2), nullptr);
    }
}

TEST(SwfMovie, RefusesDamagedMoviesWhole)
{
    SwfWriter good(100, 100, 12);
    good.Rectangle(1, 0, 0, 10, 10, kRed);
    good.Place(1, 1);
    good.ShowFrame();
    const std::string fws = good.Bytes(false), cws = good.Bytes(true);

    // Overwrites bytes 4 to 7, the little-endian length after signature and version: 3 becomes 03
    // 00 00 00. The other bytes stay as they are.
    auto withLength = [](std::string s, uint32_t n) {
        for (int i = 0; i < 4; ++i)
            s[4 + i] = static_cast<char>(n >> (8 * i));
        return s;
    };
    SwfWriter badTag(100, 100, 12);
    // After id 1 the bounds begin with 0xff: its first five bits ask for 31-bit fields, and three
    // bits are left.
    badTag.Tag(2, std::string("\x01\x00\xff", 3)); // a shape cut short
    badTag.ShowFrame();
    SwfWriter badStyle(100, 100, 12);
    badStyle.Tag(32, std::string("\x01\x00\x00\x01\x07", 5)); // an unknown fill type
    badStyle.ShowFrame();
    SwfWriter badBitmap(100, 100, 12);
    // Id 5, format 5 and both sides 0xffff. At four bytes a pixel that is about 16 GiB, a total
    // that 32 bits cannot hold.
    badBitmap.Tag(20, std::string("\x05\x00\x05\xff\xff\xff\xff", 7) + "not zlib");
    badBitmap.ShowFrame();
    SwfWriter badJpeg(100, 100, 12);
    badJpeg.Jpeg(3, "\xff\xd8 not a picture");
    badJpeg.ShowFrame();
    // Replaces the two-byte end tag by the header 0x04FF, which is code 19 with the long-length
    // mark 0x3F, and a length of 0x7FFFFFFF. Its case below also sets the movie's own length to
    // the new size, so that the tag alone is at fault.
    std::string longTag = fws.substr(0, fws.size() - 2) + std::string("\xff\x04\xff\xff\xff\x7f", 6);

    struct Case
    {
        const char* what;
        std::string bytes;
        SwfLoadResult expected;
    } cases[] = {
        {"empty", "", SwfLoadResult::kNotAMovie},
        {"other signature", "GIF89a\x01\x00\x01\x00", SwfLoadResult::kNotAMovie},
        {"LZMA signature", "ZWS" + fws.substr(3), SwfLoadResult::kNotAMovie},
        {"truncated", fws.substr(0, fws.size() / 2), SwfLoadResult::kTruncated},
        {"compressed, truncated", cws.substr(0, cws.size() - 6), SwfLoadResult::kTruncated},
        {"compressed, garbage", cws.substr(0, 8) + std::string(40, '\x55'), SwfLoadResult::kTruncated},
        {"huge length", withLength(fws, 0xFFFFFFF0u), SwfLoadResult::kTooLarge},
        {"compressed, huge length", withLength(cws, 0x7FFFFFFFu), SwfLoadResult::kTooLarge},
        {"length below the header", withLength(fws, 3), SwfLoadResult::kDamaged},
        {"tag longer than the movie", withLength(longTag, static_cast<uint32_t>(longTag.size())),
         SwfLoadResult::kTruncated},
        {"shape cut short", badTag.Bytes(), SwfLoadResult::kDamaged},
        {"unknown fill", badStyle.Bytes(), SwfLoadResult::kDamaged},
        {"bitmap of 65535 x 65535", badBitmap.Bytes(), SwfLoadResult::kDamaged},
        {"damaged JPEG", badJpeg.Bytes(), SwfLoadResult::kDamaged},
    };
    // A refused movie must hold nothing. The overlong tag comes after a good shape 1, so a null
    // Shape(1) there shows that what was read before the damage is not kept.
    for (const Case& c : cases)
    {
        CSwfMovie movie;
        EXPECT_EQ(Load(movie, c.bytes), c.expected) << c.what;
        EXPECT_TRUE(movie.IsEmpty()) << c.what;
        EXPECT_EQ(movie.Shape(1), nullptr) << c.what;
    }
}

TEST(SwfMovie, AStyleIndexBeyondTheShapesStylesIsDamage)
{
    // No styles at all, but an edge group names fill 1 (one index bit).
    SwfWriter w(100, 100, 12);
    std::string body("\x01\x00", 2);        // id
    body += std::string("\x00", 1);         // an empty bounds rectangle
    body += std::string("\x00\x00\x11", 3); // no fills, no lines, one index bit each
    // Read from the top bit: 0 for a style change, 00100 for fill 1 alone, 1 as its index, then
    // six zeros as the end record. With no fill styles, index 1 is out of range.
    body += std::string("\x12\x00", 2);     // fill1 := 1, then the end
    w.Tag(32, body);
    w.ShowFrame();
    CSwfMovie movie;
    EXPECT_EQ(Load(movie, w.Bytes()), SwfLoadResult::kDamaged);
}

TEST(SwfPlayer, FramesAdvanceLoopAndObeyStopPlayAndGoTo)
{
    // Frame 0: the red box; 1: it moves; 2: removed; 3: blue, goes to frame 1; a stop in frame 1 after the jump.
    SwfWriter w(100, 100, 12);
    w.Rectangle(1, 0, 0, 10, 10, kRed);
    w.Rectangle(2, 0, 0, 10, 10, kBlue);
    w.Place(1, 1);
    w.ShowFrame();
    w.Move(1, 30, 0);
    w.ShowFrame();
    w.Remove(1);
    w.Place(2, 2);
    w.ShowFrame();
    // Frame 3 has no tags of its own, so the blue box stays.
    w.ShowFrame();
    CSwfMovie movie;
    ASSERT_EQ(Load(movie, w.Bytes()), SwfLoadResult::kOk);
    CSwfPlayer player;
    player.Start(&movie);
    struct Step
    {
        int frame;
        size_t items;
        double redX; // -1: no red box
    } steps[] = {{0, 1, 0}, {1, 1, 600}, {2, 1, -1}, {3, 1, -1}, {0, 1, 0}, {1, 1, 600}};
    // Start already shows frame 0, so the tick comes after the checks. The fifth step is frame 0
    // again after the loop: one item means that the blue box at depth 2 is gone, and tx 0 that the
    // red one is back at its first place.
    for (const Step& s : steps)
    {
        EXPECT_EQ(player.CurrentFrame(), s.frame);
        EXPECT_EQ(player.DisplayList().size(), s.items) << s.frame;
        auto it = player.DisplayList().find(1);
        if (s.redX < 0)
        {
            EXPECT_EQ(it, player.DisplayList().end()) << s.frame;
        }
        else if (it != player.DisplayList().end())
        {
            EXPECT_DOUBLE_EQ(it->second.matrix.tx, s.redX) << s.frame;
        }
        EXPECT_TRUE(player.Tick() || s.frame == 5);
    }

    SwfWriter actions(100, 100, 12);
    actions.Rectangle(1, 0, 0, 10, 10, kRed);
    actions.Place(1, 1);
    actions.ShowFrame(); // 0
    actions.GotoFrame(3);
    actions.ShowFrame(); // 1: jumps to 3
    actions.ShowFrame(); // 2: never shown
    actions.Actions({swftest::kStop});
    actions.ShowFrame(); // 3: reached by the jump, whose stop does not run
    actions.Actions({swftest::kStop});
    actions.ShowFrame(); // 4: stops here
    ASSERT_EQ(Load(movie, actions.Bytes()), SwfLoadResult::kOk);
    player.Start(&movie);
    std::vector<int> seen;
    // The first tick enters frame 1, which jumps at once, so 3 is the first frame seen. The movie
    // is still playing and the next tick reaches 4, whose stop makes the one after it return
    // false. The limit of 10 ends the loop if the stop should fail.
    while (player.Tick() && seen.size() < 10)
        seen.push_back(player.CurrentFrame());
    EXPECT_EQ(seen, (std::vector<int>{3, 4}));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.Tick());
    EXPECT_EQ(player.CurrentFrame(), 4);
}

TEST(SwfRenderer, DrawsShapesAtTheirPixels)
{
    SwfWriter w(100, 80, 12);
    w.Background(kGrey);
    w.Rectangle(1, 10, 20, 30, 15, kRed);
    w.Arch(2, 50, 40, 40, 20, kBlue); // base at y 60, control point at y 20
    w.Line(3, 10, 70, 90, 70, 4, kGreen);
    w.Rectangle(4, 0, 0, 10, 10, kBlue, 128);
    w.Place(1, 1);
    w.Place(2, 2);
    w.Place(3, 3);
    w.Place(4, 4, 35, 25); // half-transparent blue over the red box's right end
    w.ShowFrame();
    Picture p(w.Bytes(), 100, 80);

    // The red box spans x 10 to 39 and y 20 to 34, the translucent one x 35 to 44 and y 25 to 34.
    // They share 5 x 10 pixels, which leaves 400 of pure red.
    EXPECT_EQ(p.Count(kRed), 30 * 15 - 5 * 10); // minus where the translucent box covers it
    EXPECT_EQ(p.At(10, 20), kRed);
    EXPECT_EQ(p.At(9, 20), kGrey);
    EXPECT_EQ(p.At(34, 34), kRed);
    EXPECT_EQ(p.At(40, 20), kGrey);
    EXPECT_EQ(p.At(10, 35), kGrey);
    // Alpha 128 keeps 127/255 of what is below: red 255 gives 127 and grey 200 gives 100, so blue
    // over the grey comes to 128 + 100 = 228.
    EXPECT_EQ(p.At(37, 27), RGB(127, 0, 128)) << "half of the blue over red";
    EXPECT_EQ(p.At(42, 27), RGB(100, 100, 228)) << "half of the blue over the grey";

    // The arch: its middle reaches y 40 (half way to the control point), its ends stay low.
    EXPECT_EQ(p.At(70, 41), kBlue);
    EXPECT_EQ(p.At(70, 38), kGrey);
    // Near the left end, at x 52.5, the curve is at about y 55: row 59 lies under it, row 50
    // above.
    EXPECT_EQ(p.At(52, 59), kBlue);
    EXPECT_EQ(p.At(52, 50), kGrey);
    EXPECT_EQ(p.At(70, 61), kGrey);

    // The line: 4 pixels wide around y 70.
    EXPECT_EQ(p.At(50, 68), kGreen);
    EXPECT_EQ(p.At(50, 71), kGreen);
    EXPECT_EQ(p.At(50, 66), kGrey);
    EXPECT_EQ(p.At(50, 73), kGrey);
}

TEST(SwfRenderer, DrawsLosslessAndJpegBitmapsPixelForPixelWithTheirTransparency)
{
    std::vector<uint32_t> argb = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}; // 2 x 2
    SwfWriter w(60, 40, 12);
    w.Background(RGB(0, 0, 0));
    w.Lossless(10, 2, 2, argb);
    w.Jpeg(11, swftest::MakeJpeg(8, 8, RGB(250, 200, 0)));
    w.Jpeg(12, swftest::MakeJpeg(4, 4, RGB(250, 250, 250)), std::string(16, '\x80'));
    w.BitmapRectangle(1, 10, 5, 5, 2, 2);
    w.BitmapRectangle(2, 11, 30, 10, 8, 8);
    w.BitmapRectangle(3, 12, 50, 30, 4, 4);
    w.Place(1, 1);
    w.Place(2, 2);
    w.Place(3, 3);
    w.ShowFrame();
    Picture p(w.Bytes(true), 60, 40);
    EXPECT_EQ(p.At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(p.At(6, 5), RGB(0, 255, 0));
    EXPECT_EQ(p.At(5, 6), RGB(0, 0, 255));
    EXPECT_EQ(p.At(6, 6), RGB(255, 255, 255));
    // One pixel right of the bitmap, which must not be repeated or smeared past its rectangle.
    EXPECT_EQ(p.At(7, 6), RGB(0, 0, 0));
    COLORREF jpeg = p.At(34, 14);
    // JPEG loses a little colour, so a difference of 3 is allowed; the lossless bitmap above has
    // to match exactly.
    EXPECT_NEAR(GetRValue(jpeg), 250, 3);
    EXPECT_NEAR(GetGValue(jpeg), 200, 3);
    EXPECT_NEAR(GetBValue(jpeg), 0, 3);
    EXPECT_EQ(p.At(29, 14), RGB(0, 0, 0));
    EXPECT_EQ(p.At(38, 14), RGB(0, 0, 0));
    COLORREF half = p.At(51, 31); // half of the light grey over black
    EXPECT_NEAR(GetRValue(half), 125, 3);
    EXPECT_NEAR(GetBValue(half), 125, 3);
}

TEST(SwfRenderer, FitsTheStageIntoThePictureCentred)
{
    SwfWriter w(100, 50, 12);
    w.Background(kGrey);
    w.Rectangle(1, 0, 0, 100, 50, kRed);
    w.Place(1, 1);
    w.ShowFrame();
    // Twice the width and four times the height: scaled by 2, centred vertically.
    Picture p(w.Bytes(), 200, 200);
    // The smaller ratio decides: 200 / 100 = 2 against 200 / 50 = 4. The stage becomes 200 x 100,
    // and the 100 rows left over are split into 50 above and 50 below in the background colour, so
    // red fills rows 50 to 149.
    EXPECT_EQ(p.Count(kRed), 200 * 100);
    EXPECT_EQ(p.At(100, 49), RGB(200, 200, 200));
    EXPECT_EQ(p.At(100, 50), kRed);
    EXPECT_EQ(p.At(100, 149), kRed);
    EXPECT_EQ(p.At(100, 150), RGB(200, 200, 200));
}

} // namespace
