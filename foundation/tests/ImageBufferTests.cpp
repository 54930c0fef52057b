// Picture buffer: loaders with good, damaged and hostile files, path rules,
// transforms and drawing, checked pixel by pixel.
#include "AfxApp.h"
#include "AfxCore.h"
#include "AfxWin.h"
#include "BmpFile.h"
#include "ImageBuffer.h"
#include "ImageContextWnd.h"
#include "ImageFixtures.h"

#include <gtest/gtest.h>

#include "TestKit.h"
#include <wincodec.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Channels are ints, not bytes, so an expected value worked out in a test, such as 100 + q.b -
// p.b, is compared as it stands and cannot wrap into a match. The field order is the byte order of
// a pixel in the buffer.
struct Bgr
{
    int b, g, r;
    bool operator==(const Bgr& o) const { return b == o.b && g == o.g && r == o.r; }
};

// GoogleTest finds this operator by argument lookup and prints the channels when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Bgr& c)
{
    return os << "(b " << c.b << ", g " << c.g << ", r " << c.r << ")";
}

constexpr Bgr kRed{0, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// Pixel (x, y), y = 0 the top row.
Bgr PixelOf(const CImageBuffer& img, int x, int y)
{
    // Rows lie bottom-up in memory, so the row index is turned round. In a 3 x 2 picture with
    // 12-byte rows, pixel (1, 0) starts at 1 * 12 + 3 = 15. Nothing is range-checked: the picture
    // must not be empty and x and y must lie inside it.
    const BYTE* p = img.GetPixels() + static_cast<size_t>(img.GetHeight() - 1 - y) * img.GetRowBytes() + 3 * x;
    return {p[0], p[1], p[2]};
}

// Addresses the pixel just as PixelOf does, with the same precondition. Channels outside 0 to 255
// are cut to their low byte.
void SetPixelOf(CImageBuffer& img, int x, int y, const Bgr& c)
{
    BYTE* p = img.GetPixels() + static_cast<size_t>(img.GetHeight() - 1 - y) * img.GetRowBytes() + 3 * x;
    p[0] = static_cast<BYTE>(c.b);
    p[1] = static_cast<BYTE>(c.g);
    p[2] = static_cast<BYTE>(c.r);
}

bool Near(const Bgr& a, const Bgr& b, int tolerance)
{
    // The limit holds for each channel alone, not for their sum, and a difference equal to the
    // tolerance still passes.
    return abs(a.b - b.b) <= tolerance && abs(a.g - b.g) <= tolerance && abs(a.r - b.r) <= tolerance;
}

// ---- message boxes -------------------------------------------------------

// Answers every box with OK and records it.
using BoxRecorder = testkit::BoxCapture;

// ---- fixture files -------------------------------------------------------

std::wstring FixtureDir()
{
    // Worked out at the first call and kept, so every later call gives the same folder. The
    // process id keeps two test runs at the same time out of each other's files.
    static std::wstring dir;
    if (dir.empty())
    {
        WCHAR temp[MAX_PATH];
        // The path returned by Windows ends in a backslash, which is why the folder name can be
        // appended directly.
        GetTempPathW(MAX_PATH, temp);
        dir = std::wstring(temp) + L"ovk_image_test_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(dir.c_str(), nullptr);
    }
    return dir;
}

// Removes the fixture folder after the last test.
class FixtureCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // If no test has asked for the folder, this call makes it and the code below takes it away
        // again.
        const std::wstring dir = FixtureDir();
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((dir + L"*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE)
        {
            // The search also returns "." and "..". DeleteFileW fails on directories and the loop
            // simply goes on, so only files lying directly in the folder are deleted. A test that
            // makes a folder of its own has to clear it itself, or RemoveDirectoryW will find this
            // one not empty.
            do
                DeleteFileW((dir + data.cFileName).c_str());
            while (FindNextFileW(find, &data));
            // An open search holds a handle on the folder, so it is closed before the folder is
            // removed.
            FindClose(find);
        }
        RemoveDirectoryW(dir.c_str());
    }
};

// The variable exists only so that the registration runs during static initialization, before the
// tests start. GoogleTest takes ownership of the object and deletes it, so nothing here may delete
// it.
const auto* const g_cleanup = ::testing::AddGlobalTestEnvironment(new FixtureCleanup);

// Gives back the full path, ready for Load. Using a name again gives the same path with new
// contents, which the test of repeated reports relies on.
std::wstring WriteFixture(const std::wstring& name, const Bytes& data)
{
    const std::wstring path = FixtureDir() + name;
    testkit::WriteBytes(path, std::string(data.begin(), data.end()));
    return path;
}

// Appends the low byte first, as BMP files store numbers: 0x1234 becomes 34 12. Bits above the
// sixteenth are dropped.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

// The low half goes first, so 54 becomes 36 00 00 00 in hexadecimal.
void Put32(Bytes& b, unsigned v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Overwrites four bytes in place, low byte first, and does not grow the vector: at + 3 must
// already be inside it. The BMP cases use it on offset 10 (start of pixels), 18 (width), 22
// (height) and 30 (compression).
void Set32(Bytes& b, size_t at, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A BMP file: 40-byte information header (or a longer one), palette of
// blue-green-red-reserved quads, pixel data as given (file row order).
Bytes MakeBmp(int width, int height, int bits, const std::vector<Bgr>& palette, const Bytes& data,
              unsigned colorsUsed = 0, unsigned headerSize = 40)
{
    Bytes b = {'B', 'M'};
    // Where the pixels start: the 14-byte file header, the information header and four bytes per
    // palette colour. Without a palette that is 14 + 40 = 54, with two colours 62.
    const unsigned offset = 14 + headerSize + 4 * static_cast<unsigned>(palette.size());
    Put32(b, offset + static_cast<unsigned>(data.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, headerSize);
    Put32(b, static_cast<unsigned>(width));
    // A negative height marks rows stored from the top down. The cast keeps its two's complement
    // bits, so -2 is written as 0xFFFFFFFE.
    Put32(b, static_cast<unsigned>(height));
    Put16(b, 1);
    Put16(b, bits);
    // Zero means uncompressed. This field is at offset 30, where the compressed case puts a 1.
    Put32(b, 0);
    Put32(b, static_cast<unsigned>(data.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    // Zero stands for the full palette of the bit depth, 256 colours at 8 bits. The caller then
    // has to supply that many.
    Put32(b, colorsUsed);
    Put32(b, 0);
    // The fields above fill exactly 14 + 40 bytes. A longer header, such as 108, is padded with
    // zeros up to byte 122 so that the palette follows it. A headerSize below 40 would cut fields
    // off.
    b.resize(14 + headerSize, 0);
    for (const Bgr& c : palette)
    {
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// 2 x 2 picture: top row red, green; bottom row blue, white. File rows are
// bottom-up, 6 bytes plus 2 filler bytes.
Bytes Bmp24Quad(bool topDown = false)
{
    const Bytes bottom = {255, 0, 0, 255, 255, 255, 0, 0};
    const Bytes top = {0, 0, 255, 0, 255, 0, 0, 0};
    // Both variants hold the same picture. Only the order of the rows and the sign of the height
    // differ, so both must load to the same pixels.
    Bytes data = topDown ? top : bottom;
    const Bytes& second = topDown ? bottom : top;
    data.insert(data.end(), second.begin(), second.end());
    return MakeBmp(2, topDown ? -2 : 2, 24, {}, data);
}

// 16 x 16 JPEG in quadrants: red, green over blue, white.
Bytes JpegQuad()
{
    Bytes pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const Bgr c = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
            // The encoder is given red first while the buffer holds blue first, so a loader that
            // forgets to swap the channels shows red and blue exchanged.
            pixels.insert(pixels.end(), {BYTE(c.r), BYTE(c.g), BYTE(c.b)});
        }
    return MakeJpeg(16, 16, 3, pixels);
}

Bytes JpegGrey()
{
    Bytes pixels;
    // Pixel i has the value 4i, from 0 to 252, so the expected grey can be worked out from the
    // position alone.
    for (int i = 0; i < 64; ++i)
        pixels.push_back(static_cast<BYTE>(i * 4));
    return MakeJpeg(8, 8, 1, pixels);
}

// The JPEG with its frame header claiming another size.
Bytes WithJpegSize(Bytes jpeg, unsigned width, unsigned height)
{
    // The bound keeps index i + 8, the last one written, inside the data. FF C0 starts a baseline
    // frame header: two length bytes and one precision byte follow, then the height at i + 5 and
    // the width at i + 7, high byte first. 65500 becomes FF DC. Without such a marker the file
    // comes back unchanged.
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0)
        {
            jpeg[i + 5] = height >> 8;
            jpeg[i + 6] = height & 0xFF;
            jpeg[i + 7] = width >> 8;
            jpeg[i + 8] = width & 0xFF;
            break;
        }
    return jpeg;
}

// A PNG or GIF written by the imaging component from top-down BGRA pixels.
Bytes EncodeWic(const GUID& container, int width, int height, const std::vector<DWORD>& bgra)
{
    const std::string bytes = testkit::EncodePicture(container, width, height, bgra);
    return Bytes(bytes.begin(), bytes.end());
}

// 2 x 2: red, green over blue, and a fully transparent pixel.
std::vector<DWORD> QuadBgra()
{
    // Each value reads alpha, red, green, blue from the high byte down, which in memory is the
    // order blue, green, red, alpha. The last pixel has alpha 0, so what it shows depends on the
    // background it is drawn over.
    return {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000};
}

// Gives each test a hidden owner window, COM on the test's thread and an empty record of message
// boxes. Box counts therefore start at zero in every test.
class ImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The imaging component used for PNG and GIF is reached through COM, so this comes before
        // any encoding or loading. Each call is paired with the CoUninitialize in TearDown.
        CoInitialize(nullptr);
        m_owner.CreateEx(0, AfxRegisterWndClass(0), _T("image test owner"), WS_OVERLAPPEDWINDOW, 0, 0, 200, 200,
                         nullptr, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, while COM is still up, so anything it releases on its way out can
        // still be released properly.
        if (m_owner.GetSafeHwnd())
            m_owner.DestroyWindow();
        CoUninitialize();
    }

    CWnd m_owner;
    BoxRecorder m_boxes;
};

// ---- loading -------------------------------------------------------------

enum class Expect
{
    Quad,   // the 2 x 2 red, green / blue, white picture
    Loaded, // some picture, no box
    Empty,  // no picture
};

// One row of the table: the file to write, what Load must give, and the texts of the boxes it must
// show, in order.
struct LoadCase
{
    const char* name;
    const wchar_t* file;
    // Null means that no file is written, so the load meets a path that does not exist.
    std::function<Bytes()> make;
    Expect expect;
    std::vector<std::wstring> boxes; // "%s" stands for the path
};

// Replaces only the first "%s" and puts the path in as it is. Text without the mark comes back
// unchanged.
std::wstring Expand(const std::wstring& text, const std::wstring& path)
{
    const size_t at = text.find(L"%s");
    return at == std::wstring::npos ? text : text.substr(0, at) + path + text.substr(at + 2);
}

// GoogleTest prints the parameter through this, so a failure names the case.
void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadTest : public ImageTest, public ::testing::WithParamInterface<LoadCase>
{
};

// The fault a quiet load gives where a load shows the box.
PictureFault FaultOfBox(const std::vector<std::wstring>& boxes)
{
    // No box means no fault, even where no picture comes out: the damaged PNG cases expect null
    // pixels together with PICTURE_FAULT_NONE. The fault alone therefore does not tell whether a
    // load worked.
    if (boxes.empty())
        return PICTURE_FAULT_NONE;
    if (boxes[0].find(L"too large") != std::wstring::npos)
        return PICTURE_FAULT_TOO_LARGE;
    if (boxes[0].find(L"missing or cannot be opened") != std::wstring::npos)
        return PICTURE_FAULT_UNREADABLE;
    // Everything else counts as damaged, also formats that are just not read, such as a compressed
    // BMP or one of 32 bits.
    return PICTURE_FAULT_DAMAGED;
}

TEST_P(LoadTest, LoadsOrFailsCleanly)
{
    const LoadCase& c = GetParam();
    const std::wstring path = c.make ? WriteFixture(c.file, c.make()) : FixtureDir() + c.file;
    // Quietly first: the caller gets what the box would tell, and no box.
    CImageBuffer quiet;
    // Starts with a fault set, so the comparison below also proves that a good load writes
    // PICTURE_FAULT_NONE over it.
    PictureFault fault = PICTURE_FAULT_DAMAGED;
    const BYTE* quietPixels = quiet.LoadQuietly(path.c_str(), &m_owner, fault);
    EXPECT_EQ(c.expect != Expect::Empty, quietPixels != nullptr);
    EXPECT_EQ(FaultOfBox(c.boxes), fault);
    // Checked before the second load, which may show a box. As the same file must still give its
    // box there, a quiet load may not count as having reported it.
    EXPECT_TRUE(m_boxes.Boxes().empty());
    CImageBuffer img;
    BYTE* pixels = img.Load(path.c_str(), &m_owner);
    // Load returns the buffer's own pixel pointer, not a copy, and null when the buffer is left
    // empty.
    EXPECT_EQ(pixels, img.GetPixels());
    switch (c.expect)
    {
    case Expect::Quad:
        // Stops the test here on failure, since PixelOf would otherwise read through a null
        // pointer.
        ASSERT_NE(pixels, nullptr);
        ASSERT_EQ(img.GetWidth(), 2);
        ASSERT_EQ(img.GetHeight(), 2);
        EXPECT_EQ(PixelOf(img, 0, 0), kRed);
        EXPECT_EQ(PixelOf(img, 1, 0), kGreen);
        EXPECT_EQ(PixelOf(img, 0, 1), kBlue);
        EXPECT_EQ(PixelOf(img, 1, 1), kWhite);
        // Two pixels take 6 bytes and a row is filled up to 8, so bytes 6 and 7 are filler and
        // must be zero.
        EXPECT_EQ(img.GetPixels()[6], 0);
        EXPECT_EQ(img.GetPixels()[7], 0);
        break;
    case Expect::Loaded:
        EXPECT_NE(pixels, nullptr);
        EXPECT_FALSE(img.IsEmpty());
        break;
    case Expect::Empty:
        EXPECT_EQ(pixels, nullptr);
        EXPECT_TRUE(img.IsEmpty());
        break;
    }
    // The counts must agree before the loop uses the index on both lists.
    ASSERT_EQ(m_boxes.Boxes().size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_STREQ(m_boxes.Boxes()[i].text.c_str(), Expand(c.boxes[i], path).c_str()) << "box " << i;
}

// Takes the file by value and returns the changed copy, so calls can be nested to patch several
// fields.
Bytes Patched(Bytes b, size_t at, unsigned value)
{
    Set32(b, at, value);
    return b;
}

// Meant for sizes below the present one, since a larger one would append zeros. A PNG cut to 40
// bytes keeps its 8-byte signature, its 25-byte IHDR chunk and 7 bytes of what follows.
Bytes Truncated(Bytes b, size_t size)
{
    b.resize(size);
    return b;
}

// One box for a picture that is not shown: the loader's own text, the file
// and what is wrong with it in words.
const std::wstring kDamagedJpeg = L"the file is damaged or is not a JPEG picture";

// Uses kDamagedJpeg while it is being built, so that string must stay defined above it. Most BMP
// rows spoil one property of a good file, so the box can be traced to that property. Cutting at 54
// + 10 leaves one whole 8-byte row and 2 bytes of the next. A height of 0x80000000 is the smallest
// int, which has no positive counterpart.
const LoadCase kLoadCases[] = {
    {"bmp24", L"quad.bmp", [] { return Bmp24Quad(); }, Expect::Quad, {}},
    {"bmp24_top_down", L"quad_top_down.Bmp", [] { return Bmp24Quad(true); }, Expect::Quad, {}},
    {"bmp_missing",
     L"missing.bmp",
     nullptr,
     Expect::Empty,
     {L"Can't open file for reading :\n%s\nthe file is missing or cannot be opened"}},
    {"bmp_empty",
     L"empty.bmp",
     [] { return Bytes(); },
     Expect::Empty,
     {L"Not a valid BMP File\n%s\nthe file is not a BMP picture, or it has no width or height"}},
    {"bmp_signature",
     L"sig.bmp",
     [] {
         // Only the first signature byte changes; the rest of the file stays well formed.
         Bytes b = Bmp24Quad();
         b[0] = 'X';
         return b;
     },
     Expect::Empty,
     {L"Not a valid BMP File\n%s\nthe file is not a BMP picture, or it has no width or height"}},
    {"bmp_short_header",
     L"short.bmp",
     [] { return Truncated(Bmp24Quad(), 30); },
     Expect::Empty,
     {L"Read Error!\n%s\nthe file ends inside its header"}},
    {"bmp_compressed",
     L"rle.bmp",
     [] { return Patched(Bmp24Quad(), 30, 1); },
     Expect::Empty,
     {L"This is a compressed file.\n%s\ncompressed BMP pictures are not read"}},
    {"bmp_32_bits",
     L"bits32.bmp",
     [] {
         // One 32-bit pixel fills a 4-byte row exactly, so nothing but the bit count can be the
         // reason for the refusal.
         return MakeBmp(1, 1, 32, {}, {1, 2, 3, 4});
     },
     Expect::Empty,
     {L"Unsupported bit count\n%s\nonly pictures of 1, 4, 8 or 24 bits a pixel are read"}},
    {"bmp_offset_in_palette",
     L"offset.bmp",
     [] {
         // With two colours the palette runs from byte 54 to 62. An offset of 56 makes the pixels
         // start inside it.
         return Patched(MakeBmp(1, 1, 8, {kRed, kBlue}, {1, 0, 0, 0}, 2), 10, 56);
     },
     Expect::Empty,
     {L"Corrupt palette\n%s\nits colour table is damaged"}},
    {"bmp_huge_colour_count",
     L"colours.bmp",
     [] {
         // An 8-bit picture can use at most 256 colours. Four bytes for each of this many would
         // wrap in 32 bits, so the count itself has to be checked before any size is worked out
         // from it.
         return MakeBmp(1, 1, 8, {kRed}, {0, 0, 0, 0}, 0xFFFFFFFFu);
     },
     Expect::Empty,
     {L"Corrupt palette\n%s\nits colour table is damaged"}},
    {"bmp_short_pixels",
     L"cut.bmp",
     [] { return Truncated(Bmp24Quad(), 54 + 10); },
     Expect::Empty,
     {L"Read Error\n%s\nthe file ends before its last row of pixels"}},
    {"bmp_huge_size",
     L"huge.bmp",
     [] { return Patched(Patched(Bmp24Quad(), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF); },
     Expect::Empty,
     {L"Memory alloc Failed\n%s\nthe picture is too large to be shown"}},
    {"bmp_min_height",
     L"minheight.bmp",
     [] { return Patched(Bmp24Quad(), 22, 0x80000000u); },
     Expect::Empty,
     {L"Memory alloc Failed\n%s\nthe picture is too large to be shown"}},
    {"bmp_zero_width",
     L"zero.bmp",
     [] { return Patched(Bmp24Quad(), 18, 0); },
     Expect::Empty,
     {L"Not a valid BMP File\n%s\nthe file is not a BMP picture, or it has no width or height"}},
    {"jpeg", L"quad.JPG", JpegQuad, Expect::Loaded, {}},
    {"jpeg_missing",
     L"missing.jpg",
     nullptr,
     Expect::Empty,
     {L"JPEG :\nCan't open %s\nthe file is missing or cannot be opened"}},
    {"jpeg_garbage",
     L"garbage.jpg",
     [] { return Bytes(64, 0x5A); },
     Expect::Empty,
     {L"Not a JPEG file: starts with 0x5a 0x5a\n%s\n" + kDamagedJpeg}},
    {"jpeg_empty", L"empty.jpg", [] { return Bytes(); }, Expect::Empty, {L"Empty input file\n%s\n" + kDamagedJpeg}},
    {"jpeg_huge_size",
     L"huge.jpg",
     [] { return WithJpegSize(JpegQuad(), 65500, 65500); },
     Expect::Empty,
     {L"JpegFile :\nOut of memory\n%s\nthe picture is too large to be shown"}},
    {"jpeg_cut_short", L"cut.jpg", [] { return Truncated(JpegQuad(), JpegQuad().size() - 40); }, Expect::Loaded, {}},
    {"png", L"quad.png", [] { return EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra()); }, Expect::Loaded, {}},
    {"gif", L"quad.gif", [] { return EncodeWic(GUID_ContainerFormatGif, 2, 2, QuadBgra()); }, Expect::Loaded, {}},
    {"jpeg_by_context", L"quad.jpeg", JpegQuad, Expect::Loaded, {}},
    {"png_cut_short",
     L"cut.png",
     [] { return Truncated(EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra()), 40); },
     Expect::Empty,
     {}},
    {"png_garbage", L"garbage.png", [] { return Bytes(64, 0x5A); }, Expect::Empty, {}},
    {"png_missing", L"missing.png", nullptr, Expect::Empty, {}},
    {"no_extension", L"noextension", [] { return Bmp24Quad(); }, Expect::Empty, {}},
};

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Files, LoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

TEST_F(ImageTest, JpegRowsComeOutBottomUpInBlueGreenRed)
{
    const std::wstring path = WriteFixture(L"rows.jpg", JpegQuad());
    CImageBuffer img;
    ASSERT_NE(img.Load(path.c_str()), nullptr);
    ASSERT_EQ(img.GetWidth(), 16);
    ASSERT_EQ(img.GetHeight(), 16);
    // The samples lie well inside each quadrant, away from the edges where JPEG colours run into
    // each other. The tolerance of 8 allows for the loss of compression, yet a swapped channel or
    // row order would be off by far more.
    EXPECT_PRED3(Near, PixelOf(img, 3, 3), kRed, 8);
    EXPECT_PRED3(Near, PixelOf(img, 12, 3), kGreen, 8);
    EXPECT_PRED3(Near, PixelOf(img, 3, 12), kBlue, 8);
    EXPECT_PRED3(Near, PixelOf(img, 12, 12), kWhite, 8);
}

TEST_F(ImageTest, JpegDecoderErrorIsShownAsFatalError)
{
    CImageBuffer img;
    // Sixteen zero bytes do not begin with the JPEG start marker, so the decoder itself raises the
    // error.
    EXPECT_EQ(img.Load(WriteFixture(L"fatal.jpg", Bytes(16, 0)).c_str()), nullptr);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_STREQ(m_boxes.Boxes()[0].caption.c_str(), L"JPEG Fatal Error");
    // The mask strips the button and other flags and leaves only the icon.
    EXPECT_EQ(m_boxes.Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

// A page loads its pictures at every draw: a damaged one is reported once,
// also when a book's work copy of it lies in another folder each time;
// the same name with other contents is reported again.
TEST_F(ImageTest, DamagedPictureIsReportedOncePerFile)
{
    CImageBuffer img;
    // Each round loads the same JPEG name and bytes from a new folder, then the same BMP from the
    // same path. Ten failed loads must give two boxes in all.
    for (int round = 0; round < 5; ++round)
    {
        const std::wstring folder = FixtureDir() + L"copy" + std::to_wstring(round);
        CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\PIC1.JPG";
        ASSERT_TRUE(testkit::WriteBytes(path, std::string(64, '\x5B')));
        EXPECT_EQ(img.Load(path.c_str()), nullptr);
        EXPECT_EQ(img.Load(WriteFixture(L"tiny.bmp", Bytes{'B', 'M'}).c_str()), nullptr);
        // Cleared here because the cleanup after the last test deletes only files lying directly
        // in the fixture folder.
        DeleteFileW(path.c_str());
        RemoveDirectoryW(folder.c_str());
    }
    // The order is that of the first round: the JPEG, then the BMP. Two bytes "BM" pass as a
    // signature, so the second box complains about the header's end.
    ASSERT_EQ(m_boxes.Boxes().size(), 2u);
    EXPECT_NE(m_boxes.Boxes()[0].text.find(L"\\PIC1.JPG\n" + kDamagedJpeg), std::wstring::npos);
    EXPECT_NE(m_boxes.Boxes()[1].text.find(L"tiny.bmp\nthe file ends inside its header"), std::wstring::npos);
    // Same path, other contents: the signature is now wrong, and that counts as a new fault with a
    // box of its own.
    EXPECT_EQ(img.Load(WriteFixture(L"tiny.bmp", Bytes{'B', 'X'}).c_str()), nullptr);
    EXPECT_EQ(m_boxes.Boxes().size(), 3u);
}

TEST_F(ImageTest, GreyJpegHasEqualChannels)
{
    const std::wstring path = WriteFixture(L"grey.jpg", JpegGrey());
    CImageBuffer img;
    ASSERT_NE(img.Load(path.c_str()), nullptr);
    ASSERT_EQ(img.GetWidth(), 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const Bgr c = PixelOf(img, x, y);
            // The channels must agree exactly. The next check allows 3 levels of compression loss
            // against the value JpegGrey wrote.
            EXPECT_TRUE(c.b == c.g && c.g == c.r) << x << "," << y << " " << c;
            EXPECT_NEAR(c.b, (y * 8 + x) * 4, 3);
        }
}

TEST_F(ImageTest, PaletteBmpsReadMostSignificantBitsFirst)
{
    struct Case
    {
        const char* name;
        Bytes file;
        // Only columns 0 and 1 are compared. In a picture one row high, top and bottom are the
        // same row, so both lists are equal.
        std::vector<Bgr> top;    // expected top row
        std::vector<Bgr> bottom; // expected bottom row
    } cases[] = {
        // 1 bit: first file row is the bottom row; 0x80 = first pixel index 1.
        {"1bit", MakeBmp(2, 2, 1, {kRed, kBlue}, {0x80, 0, 0, 0, 0x40, 0, 0, 0}), {kRed, kBlue}, {kBlue, kRed}},
        // 4 bits with two colours used: index 15 lies beyond them and reads black.
        {"4bit", MakeBmp(2, 1, 4, {kGreen, kWhite}, {0x1F, 0, 0, 0}, 2), {kWhite, kBlack}, {kWhite, kBlack}},
        // 8 bits with colours used 0: a full 256-entry palette.
        {"8bit", MakeBmp(2, 1, 8, std::vector<Bgr>(256, kGreen), {7, 200, 0, 0}), {kGreen, kGreen}, {kGreen, kGreen}},
        // A longer information header is skipped up to the palette.
        {"v4_header", MakeBmp(2, 1, 8, {kRed, kBlue}, {1, 0, 0, 0}, 2, 108), {kBlue, kRed}, {kBlue, kRed}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Widening the name character by character is enough because the case names are plain
        // ASCII.
        const std::wstring path =
            WriteFixture(std::wstring(L"pal_") + std::wstring(c.name, c.name + strlen(c.name)) + L".bmp", c.file);
        CImageBuffer img;
        ASSERT_NE(img.Load(path.c_str()), nullptr);
        ASSERT_EQ(img.GetWidth(), 2);
        EXPECT_EQ(PixelOf(img, 0, 0), c.top[0]);
        EXPECT_EQ(PixelOf(img, 1, 0), c.top[1]);
        EXPECT_EQ(PixelOf(img, 0, img.GetHeight() - 1), c.bottom[0]);
        EXPECT_EQ(PixelOf(img, 1, img.GetHeight() - 1), c.bottom[1]);
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(ImageTest, Bmp24OfWidthOneSkipsOneFillerByte)
{
    const std::wstring path = WriteFixture(L"narrow.bmp", MakeBmp(1, 2, 24, {}, {1, 2, 3, 0xEE, 4, 5, 6, 0xEE}));
    BmpFile reader;
    // Set to values no picture has, so the checks below show that the reader wrote both.
    int width = -1, height = -1;
    // Unlike CImageBuffer, this reader gives packed rows without filler, from the top down and red
    // first.
    BYTE* rgb = reader.Load(path.c_str(), width, height);
    ASSERT_NE(rgb, nullptr);
    EXPECT_STREQ(reader.GetStatus().GetString(), L"OK");
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2);
    // 54 header bytes and two rows of 3 + 1 bytes: the filler counts as read although it is not
    // handed out.
    EXPECT_EQ(reader.GetBytesRead(), 54u + 8u);
    // The file holds the bottom row 1, 2, 3 first, in blue, green, red. Turning both the rows and
    // the channels round gives 6, 5, 4 and then 3, 2, 1.
    const Bytes expected = {6, 5, 4, 3, 2, 1}; // top-down, red first
    EXPECT_EQ(Bytes(rgb, rgb + 6), expected);
    // The caller owns the returned memory and releases it with free, not delete.
    free(rgb);
}

TEST_F(ImageTest, ImageContextShowsTransparentPixelsOnWindowColour)
{
    const std::wstring path = WriteFixture(L"alpha.png", EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra()));
    CImageBuffer img;
    ASSERT_NE(img.Load(path.c_str(), &m_owner), nullptr);
    ASSERT_EQ(img.GetWidth(), 2);
    ASSERT_EQ(img.GetHeight(), 2);
    EXPECT_EQ(PixelOf(img, 0, 0), kRed);
    EXPECT_EQ(PixelOf(img, 1, 0), kGreen);
    EXPECT_EQ(PixelOf(img, 0, 1), kBlue);
    // Asked for at run time, since the window colour depends on the user's settings and need not
    // be white.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(PixelOf(img, 1, 1), (Bgr{GetBValue(window), GetGValue(window), GetRValue(window)}));
}

TEST_F(ImageTest, ImageContextWithoutAnOwnerDecodesUnderTheMainWindow)
{
    const std::wstring path = WriteFixture(L"ownerless.png", EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra()));
    CWinApp app(L"image test");
    struct
    {
        const char* what;
        CWnd* mainWindow;
        // Without an owner the load falls back on the application's main window. With neither, it
        // must fail and leave the buffer empty.
        bool loads;
    } const cases[] = {{"main window", &m_owner, true}, {"no main window", nullptr, false}};
    for (const auto& c : cases)
    {
        app.m_pMainWnd = c.mainWindow;
        CImageBuffer img;
        EXPECT_EQ(img.Load(path.c_str(), nullptr) != nullptr, c.loads) << c.what;
        EXPECT_EQ(img.GetWidth(), c.loads ? 2 : 0) << c.what;
        if (c.loads)
        {
            EXPECT_EQ(PixelOf(img, 1, 0), kGreen) << c.what;
        }
    }
    app.m_pMainWnd = nullptr;
}

TEST_F(ImageTest, FailedLoadsFreeThePreviousPicture)
{
    // One failure for each way through Load: no extension, JPEG, BMP, PNG, and an address that is
    // not a local file.
    const std::wstring failing[] = {
        WriteFixture(L"noext", Bmp24Quad()),
        WriteFixture(L"bad.jpg", Bytes(32, 1)),
        WriteFixture(L"bad.bmp", Bytes(32, 1)),
        WriteFixture(L"bad.png", Bytes(32, 1)),
        L"http://127.0.0.1:9/a.png",
    };
    const std::wstring good = WriteFixture(L"before.bmp", Bmp24Quad());
    for (const std::wstring& path : failing)
    {
        CImageBuffer img;
        // Filled with a good picture first. Otherwise an empty buffer after the failed load would
        // prove nothing.
        ASSERT_NE(img.Load(good.c_str()), nullptr);
        EXPECT_EQ(img.Load(path.c_str(), &m_owner), nullptr) << path;
        EXPECT_TRUE(img.IsEmpty()) << path;
        EXPECT_EQ(img.GetPixels(), nullptr) << path;
        EXPECT_EQ(img.GetWidth(), 0) << path;
    }
}

TEST_F(ImageTest, PathsThatAreNotLocalFilesAreRefused)
{
    const std::wstring local = WriteFixture(L"refuse.png", EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra()));
    std::wstring url = L"file://" + local;
    for (auto& ch : url)
        if (ch == L'\\')
            ch = L'/';
    // Network paths in several spellings: with backslashes, with slashes, as a file URL with a
    // host, and with four slashes. The empty path must be refused as well.
    const std::wstring refused[] = {
        L"http://127.0.0.1:9/a.png",     L"\\\\127.0.0.1\\share\\a.png",    L"//127.0.0.1/share/a.png",
        L"file://127.0.0.1/share/a.png", L"file:////127.0.0.1/share/a.png", L"",
    };
    for (const std::wstring& path : refused)
    {
        CImageBuffer img;
        EXPECT_EQ(img.Load(path.c_str(), &m_owner), nullptr) << path;
        EXPECT_TRUE(img.IsEmpty());
    }
    // These refusals are silent: no message box for any of them.
    EXPECT_TRUE(m_boxes.Boxes().empty());
    CImageBuffer img;
    // The counterpart to the list: a loader that refused everything would pass the loop above but
    // fail here.
    EXPECT_NE(img.Load(url.c_str(), &m_owner), nullptr) << "a file URL of a local path still loads";
}

// A picture in a folder longer than MAX_PATH loads as one in a short folder,
// whichever decoder takes it.
TEST_F(ImageTest, PicturesInAFolderOfAnyLengthLoad)
{
    // 400 is well beyond MAX_PATH, which is 260, so each decoder has to open the file in a way
    // that allows long paths.
    const std::wstring folder = testkit::LongFolder(FixtureDir(), 400);
    const struct
    {
        const wchar_t* name;
        Bytes bytes;
        int width;
    } cases[] = {
        {L"a.png", EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra()), 2},
        {L"a.bmp", Bmp24Quad(), 2},
        {L"a.jpg", JpegQuad(), 16},
    };
    for (const auto& c : cases)
    {
        // The name is appended without a separator, so the folder must end in one.
        const std::wstring path = folder + c.name;
        ASSERT_TRUE(testkit::WriteBytes(path, std::string(c.bytes.begin(), c.bytes.end())));
        CImageBuffer img;
        EXPECT_NE(img.Load(path.c_str(), &m_owner), nullptr) << testkit::Utf8(c.name);
        EXPECT_EQ(img.GetWidth(), c.width) << testkit::Utf8(c.name);
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(ImageTest, BuildUrlTurnsPathsIntoFileUrls)
{
    std::wstring folder = AfxGetProgramDir().GetString();
    // The program folder must end in a backslash, because the expected URL below is made by
    // appending the relative path directly.
    ASSERT_EQ(folder.back(), L'\\');
    for (auto& ch : folder)
        if (ch == L'\\')
            ch = L'/';
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"covers\\a.png", L"file://" + folder + L"covers/a.png"},
        {L"C:\\books\\a.png", L"file://C:/books/a.png"},
        {L"http://host/a\\b.png", L"http://host/a/b.png"},
    };
    // No window is created for this object, so BuildUrl has to work without a window handle.
    CImageContextWnd wnd;
    for (const auto& c : cases)
        EXPECT_STREQ(wnd.BuildUrl(c.first.c_str()).GetString(), c.second.c_str());
}

TEST_F(ImageTest, RelativePathsLoadFromTheProgramFolder)
{
    // The file must lie beside the program, since the path given to Load is relative to that
    // folder and not to the test's fixture folder.
    const std::wstring folder = std::wstring(AfxGetProgramDir().GetString()) + L"image_test_rel";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\a.png";
    const Bytes png = EncodeWic(GUID_ContainerFormatPng, 2, 2, QuadBgra());
    ASSERT_TRUE(testkit::WriteBytes(file, std::string(png.begin(), png.end())));
    CImageBuffer img;
    EXPECT_NE(img.Load(L"image_test_rel\\a.png", &m_owner), nullptr);
    EXPECT_EQ(img.GetWidth(), 2);
    // This folder is outside the fixture folder and is removed here. The file goes first, as only
    // an empty folder can be removed.
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// ---- transforms ----------------------------------------------------------

// 3 x 2 picture whose pixel (x, y) is (id, id + 10, id + 20), id = 3y + x + 1.
void MakeKnown(CImageBuffer& img)
{
    // Three pixels take 9 bytes, filled up to 12 a row. The ids run from 1 to 6 with no repeats,
    // so a pixel that ends up in the wrong place is recognized.
    img.Allocate(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            BYTE* p = img.GetPixels() + (1 - y) * img.GetRowBytes() + 3 * x;
            const int id = 3 * y + x + 1;
            p[0] = id;
            p[1] = id + 10;
            p[2] = id + 20;
        }
}

// The value MakeKnown gave pixel (x, y), worked out without the buffer: (1, 1) has id 5 and reads
// (5, 15, 25).
Bgr Known(int x, int y)
{
    const int id = 3 * y + x + 1;
    return {id, id + 10, id + 20};
}

struct TransformCase
{
    const char* name;
    void (CImageBuffer::*apply)();
    int width, height;
    // Written from new to old, so a loop over the new picture checks every pixel exactly once.
    std::function<POINT(int, int)> from; // old pixel of new (X, Y)
};

TEST(ImageTransformTest, EachTransformMovesEveryPixel)
{
    // After a left turn the new top left pixel (0, 0) comes from the old top right, (2, 0). After
    // a right turn it comes from the old bottom left, (0, 1). Both exchange width and height; the
    // other three keep them.
    const TransformCase cases[] = {
        {"RotateLeft", &CImageBuffer::RotateLeft, 2, 3,
         [](int X, int Y) {
             return POINT{2 - Y, X};
         }},
        {"RotateRight", &CImageBuffer::RotateRight, 2, 3,
         [](int X, int Y) {
             return POINT{Y, 1 - X};
         }},
        {"Rotate180", &CImageBuffer::Rotate180, 3, 2,
         [](int X, int Y) {
             return POINT{2 - X, 1 - Y};
         }},
        {"Mirror", &CImageBuffer::Mirror, 3, 2,
         [](int X, int Y) {
             return POINT{2 - X, Y};
         }},
        {"Flip", &CImageBuffer::Flip, 3, 2,
         [](int X, int Y) {
             return POINT{X, 1 - Y};
         }},
    };
    for (const TransformCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImageBuffer img;
        MakeKnown(img);
        (img.*c.apply)();
        ASSERT_EQ(img.GetWidth(), c.width);
        ASSERT_EQ(img.GetHeight(), c.height);
        const int rowBytes = img.GetRowBytes();
        for (int Y = 0; Y < c.height; ++Y)
        {
            for (int X = 0; X < c.width; ++X)
            {
                const POINT old = c.from(X, Y);
                EXPECT_EQ(PixelOf(img, X, Y), Known(old.x, old.y)) << X << "," << Y;
            }
            // Y counts rows in memory here, not from the top, which makes no difference as every
            // row is checked. Filler is bytes 6 and 7 at width 2, and 9 to 11 at width 3.
            const BYTE* row = img.GetPixels() + Y * rowBytes;
            for (int k = 3 * c.width; k < rowBytes; ++k)
                EXPECT_EQ(row[k], 0) << "filler byte " << k;
        }
    }
}

TEST(ImageTransformTest, TurnedLeftThreeByTwoHasEightByteRows)
{
    CImageBuffer img;
    MakeKnown(img);
    img.RotateLeft();
    // Two pixels a row take 6 bytes, rounded up to 8. Keeping the old 12 would shift every row
    // after the first.
    EXPECT_EQ(img.GetRowBytes(), 8);
    EXPECT_EQ(PixelOf(img, 0, 0), Known(2, 0));
}

TEST(ImageTransformTest, CompositionsGiveThePictureBack)
{
    CImageBuffer a, b;
    MakeKnown(a);
    a.RotateLeft();
    a.RotateRight();
    MakeKnown(b);
    ASSERT_EQ(a.GetWidth(), 3);
    // Compares both 12-byte rows whole, so the filler bytes have to match as well as the pixels.
    EXPECT_EQ(memcmp(a.GetPixels(), b.GetPixels(), 2 * 12), 0);

    // Half a turn equals a mirroring followed by a flip, which ties the three methods to each
    // other.
    a.Rotate180();
    b.Mirror();
    b.Flip();
    EXPECT_EQ(memcmp(a.GetPixels(), b.GetPixels(), 2 * 12), 0);
}

TEST(ImageTransformTest, ConvertToGrayWeighsTheChannels)
{
    const struct
    {
        Bgr in;
        // The values fit the usual weights 0.299, 0.587 and 0.114 for red, green and blue, with
        // the fraction cut off. For blue 10, green 20, red 30 the sum is 8.97 + 11.74 + 1.14 =
        // 21.85, giving 21. White must stay 255, so weights that add up to less would show.
        int grey;
    } cases[] = {{kRed, 76}, {kBlue, 29}, {kGreen, 149}, {kWhite, 255}, {kBlack, 0}, {{10, 20, 30}, 21}};
    CImageBuffer img;
    img.Allocate(6, 1);
    for (int i = 0; i < 6; ++i)
    {
        // With a height of 1 there is only one row, so no row offset is needed.
        BYTE* p = img.GetPixels() + 3 * i;
        p[0] = cases[i].in.b;
        p[1] = cases[i].in.g;
        p[2] = cases[i].in.r;
    }
    img.ConvertToGray();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PixelOf(img, i, 0), (Bgr{cases[i].grey, cases[i].grey, cases[i].grey})) << cases[i].in;
    // Six pixels take 18 bytes of a 20-byte row; the last two are filler and must stay zero.
    EXPECT_EQ(img.GetPixels()[18], 0);
    EXPECT_EQ(img.GetPixels()[19], 0);
}

TEST(ImageTransformTest, EmptyPictureStaysEmpty)
{
    CImageBuffer img;
    img.RotateLeft();
    img.Mirror();
    img.ConvertToGray();
    // Resizing an empty picture must not create one of the new size.
    img.Resize(10, 10);
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(img.Draw(GetDC(nullptr), 0, 0), 0);
}

// ---- drawing -------------------------------------------------------------

// A 32-bit memory surface filled with one colour.
class Surface : public testkit::Canvas
{
public:
    // RGB takes red first while Bgr holds blue first, so the channels are named one by one. The
    // method at turns them back the same way.
    Surface(int width, int height, Bgr fill) : testkit::Canvas(width, height, 32, RGB(fill.r, fill.g, fill.b)) {}
    HDC dc() const { return Dc(); }
    Bgr at(int x, int y) const
    {
        const COLORREF c = At(x, y);
        return {GetBValue(c), GetGValue(c), GetRValue(c)};
    }
};

// A middle grey: small differences can be added or taken away without clamping, and a percentage
// of 100 is easy to work out.
const Bgr kScreen{100, 100, 100};

TEST(ImageDrawTest, DrawAtOwnSizeAndFromASourceRectangle)
{
    CImageBuffer img;
    MakeKnown(img);
    {
        Surface s(8, 8, kScreen);
        // The result 2 equals the picture's height. Where nothing is drawn, the checks further
        // down expect 0.
        EXPECT_EQ(img.Draw(s.dc(), 2, 1), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(s.at(2 + x, 1 + y), Known(x, y));
        // The first points just right of and just below the picture, which must be left alone.
        EXPECT_EQ(s.at(5, 1), kScreen);
        EXPECT_EQ(s.at(2, 3), kScreen);
    }
    {
        Surface s(8, 8, kScreen);
        img.Draw(s.dc(), 0, 0, 4, 4, 1, 1, 1, 1); // pixel (1, 1) stretched
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(s.at(x, y), Known(1, 1)) << x << "," << y;
        EXPECT_EQ(s.at(4, 4), kScreen);
    }
    {
        Surface s(8, 8, kScreen);
        // The source starts at column 3, one past the last column of a picture 3 wide, so there is
        // nothing to draw.
        EXPECT_EQ(img.Draw(s.dc(), 0, 0, 0, 0, 3, 0), 0);
        EXPECT_EQ(s.at(0, 0), kScreen);
    }
    // The cast picks the overload that takes a paint context; a bare nullptr could not tell it
    // from the one for a device handle.
    EXPECT_EQ(img.Draw(static_cast<CPaintDC*>(nullptr), 0, 0), 0);
}

TEST(ImageDrawTest, DrawBlendAddsThePictureMinusTheKey)
{
    CImageBuffer img;
    MakeKnown(img);
    // The key is pixel (1, 0), id 2, which reads (2, 12, 22).
    const Bgr p = Known(1, 0);
    {
        Surface s(6, 4, kScreen);
        EXPECT_NE(img.DrawBlend(s.dc(), 1, 1, p.b, p.g, p.r), 0);
        EXPECT_EQ(s.at(2, 1), kScreen) << "a pixel equal to the key leaves the screen";
        const Bgr q = Known(0, 1);
        // The picture is placed at (1, 1), so its pixel (0, 1) lands on (1, 2). It reads (4, 14,
        // 24); less the key that leaves 2 in each channel, and the screen becomes 102.
        EXPECT_EQ(s.at(1, 2), (Bgr{100 + q.b - p.b, 100 + q.g - p.g, 100 + q.r - p.r}));
        EXPECT_EQ(s.at(0, 0), kScreen);
        EXPECT_EQ(s.at(4, 1), kScreen);
    }
    // Only pixel (1, 1) = (5, 15, 25); c1 = c2 = -1 take c0; sums clamp.
    const struct
    {
        // With key 2 the differences are 3, 13 and 23: 254 + 3 stops at 255, the others give 14
        // and 123. With key 30 they are -25, -15 and -5: two sums stop at 0 and the last gives 95.
        Bgr screen;
        int c0;
        Bgr expected;
    } cases[] = {{{254, 1, 100}, 2, {255, 14, 123}}, {{10, 1, 100}, 30, {0, 0, 95}}};
    for (const auto& c : cases)
    {
        Surface s(6, 4, c.screen);
        img.DrawBlend(s.dc(), 0, 0, 1, 1, 1, 1, c.c0, -1, -1);
        EXPECT_EQ(s.at(0, 0), c.expected) << c.c0;
        EXPECT_EQ(s.at(1, 0), c.screen);
        EXPECT_EQ(s.at(0, 1), c.screen);
    }
}

TEST(ImageDrawTest, DrawTransparentLeavesKeyPixelsOut)
{
    CImageBuffer img;
    img.Allocate(3, 1);
    // The middle pixel is off white by 5, 5 and 10, so a tolerance of 10 must count the limit
    // itself as a match.
    const Bgr row[3] = {kWhite, {250, 250, 245}, kBlue};
    for (int i = 0; i < 3; ++i)
        SetPixelOf(img, i, 0, row[i]);
    const struct
    {
        const char* name;
        std::function<void(HDC)> draw;
        // What each of the three columns shows afterwards. In the first key form -1 repeats the
        // first channel. A colour word keeps blue in its third byte, so 0x00FF0000 leaves out the
        // blue pixel. The source rectangle picks pixel (1, 0) alone and draws it at column 0.
        Bgr expected[3];
    } cases[] = {
        {"exact white", [&](HDC dc) { img.DrawTransparent(dc, 0, 0, 255, 255, 255, 0); }, {kScreen, row[1], row[2]}},
        {"white by -1", [&](HDC dc) { img.DrawTransparent(dc, 0, 0, 255, -1, -1, 0); }, {kScreen, row[1], row[2]}},
        {"tolerance 10", [&](HDC dc) { img.DrawTransparent(dc, 0, 0, 255, 255, 255, 10); }, {kScreen, kScreen, row[2]}},
        {"word keys blue",
         [&](HDC dc) { img.DrawTransparent(dc, 0, 0, COLORREF(0x00FF0000), 0); },
         {row[0], row[1], kScreen}},
        {"source rectangle",
         [&](HDC dc) { img.DrawTransparent(dc, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0); },
         {row[1], kScreen, kScreen}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Surface s(4, 2, kScreen);
        c.draw(s.dc());
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(s.at(x, 0), c.expected[x]) << x;
        EXPECT_EQ(s.at(3, 0), kScreen);
        EXPECT_EQ(s.at(0, 1), kScreen);
    }
}

TEST(ImageDrawTest, DrawTranslucentMixesByPercentage)
{
    CImageBuffer img;
    MakeKnown(img);
    const Bgr p = Known(2, 1);
    const struct
    {
        // The share of the screen, not of the picture: 0 gives the picture, 100 leaves the screen.
        // Values outside that range act like the nearer end.
        int percent;
        // The pixel reads (6, 16, 26). At 30 percent blue is 6 * 70 / 100 = 4 in whole numbers,
        // plus 30 from the screen, so 34; green gives 41 and red 48.
        Bgr expected;
    } cases[] = {
        {0, p},
        {100, kScreen},
        {50, {p.b / 2 + 50, p.g / 2 + 50, p.r / 2 + 50}},
        {30, {p.b * 70 / 100 + 30, p.g * 70 / 100 + 30, p.r * 70 / 100 + 30}},
        {-20, p},
        {250, kScreen},
    };
    for (const auto& c : cases)
    {
        Surface s(5, 3, kScreen);
        img.DrawTranslucent(s.dc(), 1, 0, c.percent);
        // Drawn at (1, 0), the picture's pixel (2, 1) lands on (3, 1). The next two points lie
        // just outside the picture.
        EXPECT_EQ(s.at(3, 1), c.expected) << c.percent;
        EXPECT_EQ(s.at(4, 1), kScreen) << c.percent;
        EXPECT_EQ(s.at(1, 2), kScreen) << c.percent;
    }
}

TEST(ImageDrawTest, ResizeStretchesAndReadFromDCReadsBack)
{
    CImageBuffer img;
    img.Allocate(2, 2);
    // All four pixels get the same colour, so the stretched picture must have it everywhere,
    // however neighbouring pixels are mixed. The step of 8 is the row size at width 2.
    for (int i = 0; i < 4; ++i)
        memcpy(img.GetPixels() + (i / 2) * 8 + 3 * (i % 2), "\x0a\x14\x1e", 3);
    BYTE* before = img.GetPixels();
    img.Resize(2, 2);
    // The same pointer shows that the pixels were not allocated anew.
    EXPECT_EQ(img.GetPixels(), before) << "same size does nothing";
    img.Resize(5, 3);
    ASSERT_EQ(img.GetWidth(), 5);
    ASSERT_EQ(img.GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(PixelOf(img, x, y), (Bgr{10, 20, 30})) << x << "," << y;
    // Five pixels take 15 bytes of a 16-byte row, which leaves one filler byte at the end of each.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(img.GetPixels()[y * 16 + 15], 0);

    Surface s(4, 4, kScreen);
    SetPixel(s.dc(), 1, 2, RGB(1, 2, 3));
    CImageBuffer back;
    back.Allocate(3, 3);
    // Reading starts at (1, 1) on the surface, so the point set at (1, 2) becomes pixel (0, 1).
    // RGB(1, 2, 3) then reads as blue 3, green 2, red 1.
    back.ReadFromDC(s.dc(), 1, 1);
    EXPECT_EQ(PixelOf(back, 0, 1), (Bgr{3, 2, 1}));
    EXPECT_EQ(PixelOf(back, 2, 2), kScreen);
    // At width 3 the pixels end at byte 8, so byte 9 is the first filler byte and must be zero
    // after the read.
    EXPECT_EQ(back.GetPixels()[9], 0);
}

} // namespace
