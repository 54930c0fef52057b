// The page engine as a reader meets it: Dedo.exe started on small books made
// here, each holding what one fault needs, and the pages it shows read back
// from the screen.
#include "ReaderTestSupport.h"

#include "BoxCapture.h"
#include "Canvas.h"
#include "ChildProgram.h"
#include "DozazBinder.h"
#include "GifWriter.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>

using namespace readertest;
using testkit::ProcessBoxes;

namespace {

const COLORREF kCoverColour = RGB(200, 30, 60);
const COLORREF kCoverBackColour = RGB(20, 160, 90);
const COLORREF kPageColour = RGB(240, 200, 40);
const COLORREF kFallbackColour = RGB(0, 0, 255);

DWORD Pixel(COLORREF colour)
{
    return (static_cast<DWORD>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// A picture of one colour, written as a PNG or a one-frame GIF.
void WritePicture(const std::wstring& path, COLORREF colour, int width, int height)
{
    if (path.size() > 4 && _wcsicmp(path.c_str() + path.size() - 4, L".gif") == 0)
    {
        GifFrameSpec frame;
        frame.nWidth = width;
        frame.nHeight = height;
        frame.indices.assign(static_cast<size_t>(width) * height, 1);
        const std::vector<uint8_t> bytes = GifWriter(width, height, {0x000000, Pixel(colour)}).Frame(frame).Finish();
        ASSERT_TRUE(WriteBytes(path, std::string(bytes.begin(), bytes.end())));
        return;
    }
    ASSERT_TRUE(
        testkit::WritePng(path, std::vector<DWORD>(static_cast<size_t>(width) * height, Pixel(colour)), width, height));
}

std::string BookMessage(const std::wstring& fileName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n<FileName>" +
           testkit::Utf8(fileName) + "</FileName>\r\n<BookName>Pictures</BookName>\r\n</BookMessage>\r\n";
}

// Packs the folder into a book container; the container library's result.
int PackBook(const std::wstring& book, const std::wstring& folder, const std::wstring& mainFile)
{
    const std::string info = BookMessage(mainFile);
    return CDozazBinder().Create(book.c_str(), folder.c_str(), info.data(), static_cast<int>(info.size()), 0);
}

std::string Utf8Page(const std::wstring& text)
{
    return "\xEF\xBB\xBF" + testkit::Utf8(text);
}

// How many of the pixels are of the colour.
size_t CountOf(const std::vector<DWORD>& pixels, COLORREF colour)
{
    return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), Pixel(colour)));
}

class PageRunTest : public ::testing::Test
{
protected:
    void SetUp() override { m_folder = MakeReaderFolder(L"page"); }
    void TearDown() override { RemoveFolder(m_folder); }

    // The reader on a book, its boxes answered with OK and recorded.
    struct Run
    {
        testkit::ChildProgram reader;
        std::unique_ptr<ProcessBoxes> boxes;
        HWND hFrame = nullptr;
    };
    // Packs the folder (its page file main.txt) into a book of the program
    // folder and removes the folder; the book's path, empty when not made.
    std::wstring Pack(const std::wstring& src, const std::wstring& name)
    {
        const std::wstring book = m_folder + name;
        const bool made = PackBook(book, src, L"main.txt") == 0;
        RemoveTree(src);
        return made ? book : std::wstring();
    }
    // Starts the reader on the book; whether it shows the first page.
    bool Open(Run& run, const std::wstring& book)
    {
        if (book.empty() || !run.reader.Start(m_folder + L"Dedo.exe", L"\"" + book + L"\""))
            return false;
        run.boxes.reset(new ProcessBoxes(run.reader.pi.dwProcessId));
        run.hFrame = run.reader.WaitForMainWindow(L" - Dedo");
        return run.hFrame && WaitForSliderPos(run.hFrame, 1) == 1;
    }
    // Closes the reader as a user does; whether it ended cleanly.
    static bool Close(Run& run)
    {
        PostMessageW(run.hFrame, WM_CLOSE, 0, 0);
        return run.reader.Wait(20000) == 0;
    }

    // What the page view shows in rc once it has settled.
    static std::vector<DWORD> Shown(HWND hFrame, const RECT& rc)
    {
        HWND hPlugIn = PlugInOf(hFrame);
        EXPECT_TRUE(testkit::WaitForPainted(hPlugIn, rc));
        return testkit::ScreenPixels(hPlugIn, rc);
    }

    // Turns to the host page with the right arrow and waits for it.
    static int TurnTo(HWND hFrame, int hostPage)
    {
        PostMessageW(PlugInOf(hFrame), WM_KEYDOWN, VK_RIGHT, 0);
        return WaitForSliderPos(hFrame, hostPage + 1) - 1;
    }

    std::wstring m_folder;
};

} // namespace

// Cover, cover background and page background in the picture kinds that the
// picture buffer decodes through the image context: each shows, and the page
// background stays for the rest of the book.
TEST_F(PageRunTest, CoverAndBackgroundPicturesOfEveryKindShow)
{
    struct Case
    {
        const wchar_t* cover;
        const wchar_t* coverBack;
        const wchar_t* background;
    } const cases[] = {
        {L"cover.png", L"back.gif", L"page.png"},
        {L"cover.gif", L"back.png", L"page.gif"},
    };
    const RECT corner = {4, 4, 24, 24};       // beside the text, away from the fold
    const RECT middle = {500, 372, 520, 392}; // the cover picture's middle
    const RECT lower = {60, 600, 440, 620};   // below the text of the left page
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testkit::Utf8(std::wstring(c.cover) + L" " + c.coverBack + L" " + c.background));
        const std::wstring src = NewFolder(L"pagesrc");
        WritePicture(src + c.cover, kCoverColour, 200, 120);
        WritePicture(src + c.coverBack, kCoverBackColour, 24, 24);
        WritePicture(src + c.background, kPageColour, 32, 32);
        WriteBytes(src + L"main.txt",
                   Utf8Page(std::wstring(L"NOVBOOK<HEAD NAME=\"Pictures\" COVER=\"") + c.cover + L"\" COVERBK=\"" +
                            c.coverBack + L"\"><BACKGROUND IMAGE=\"" + c.background +
                            L"\" COLOR=\"0,0,255\">\x7532<E>\x4E59<E>\x4E19<E>\x4E01"));
        Run run;
        ASSERT_TRUE(Open(run, Pack(src, L"pictures" + std::to_wstring(++n) + L".ovk")));
        HWND hFrame = run.hFrame;
        // Host page 0 is the cover.
        EXPECT_EQ(400u, CountOf(Shown(hFrame, middle), kCoverColour));
        EXPECT_EQ(400u, CountOf(Shown(hFrame, corner), kCoverBackColour));
        for (int page = 1; page <= 2; ++page)
        {
            ASSERT_EQ(page, TurnTo(hFrame, page));
            EXPECT_EQ(400u, CountOf(Shown(hFrame, corner), kPageColour)) << "spread " << page;
            EXPECT_EQ(380u * 20, CountOf(Shown(hFrame, lower), kPageColour)) << "spread " << page;
        }
        EXPECT_EQ(0u, CountOf(Shown(hFrame, corner), kFallbackColour));
        EXPECT_TRUE(Close(run));
        EXPECT_TRUE(run.boxes->Texts().empty());
    }
}

// A UTF-16 book whose after-pattern is a file of plain ASCII: the pattern's
// tags are read and drawn on every spread, and no line of stray characters
// stands where its text would begin (the middle of the spread).
TEST_F(PageRunTest, AnAsciiPatternOfAUtf16BookIsDrawnOnEverySpread)
{
    const COLORREF kPaper = RGB(255, 255, 233);
    const std::wstring src = NewFolder(L"pagesrc");
    const std::wstring page = L"NOVBOOK<BACKGROUND AP=\"after.txt\">\x7532<E>\x4E59<E>\x4E19<E>\x4E01";
    WriteBytes(src + L"main.txt",
               "\xFF\xFE" + std::string(reinterpret_cast<const char*>(page.data()), page.size() * sizeof(wchar_t)));
    WriteBytes(src + L"after.txt", "<GR NAME=BAR RECT=\"10,10,60,40\" COLOR=\"200,0,0\">"
                                   "<DRAWTEXT TEXT=\"Page %PAGE%\" RECT=\"100,700,300,730\">");
    Run run;
    ASSERT_TRUE(Open(run, Pack(src, L"pattern.ovk")));
    HWND hFrame = run.hFrame;
    const RECT bar = {15, 15, 55, 35};
    const RECT drawText = {100, 700, 300, 730};
    const RECT middle = {540, 380, 980, 404};
    for (int page = 0; page <= 1; ++page)
    {
        if (page > 0)
            ASSERT_EQ(page, TurnTo(hFrame, page));
        EXPECT_EQ(800u, CountOf(Shown(hFrame, bar), RGB(200, 0, 0))) << "spread " << page + 1;
        const std::vector<DWORD> text = Shown(hFrame, drawText);
        EXPECT_GT(text.size() - CountOf(text, kPaper), 20u) << "spread " << page + 1;
        const std::vector<DWORD> rest = Shown(hFrame, middle);
        EXPECT_EQ(rest.size(), CountOf(rest, kPaper)) << "spread " << page + 1;
    }
    EXPECT_TRUE(Close(run));
    EXPECT_TRUE(run.boxes->Texts().empty());
}

namespace {

// The JPEG file with the size its frame header gives changed.
std::string WithJpegSize(std::string jpeg, int width, int height)
{
    for (size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (static_cast<BYTE>(jpeg[i]) == 0xFF && (static_cast<BYTE>(jpeg[i + 1]) & 0xFC) == 0xC0)
        {
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width);
            break;
        }
    return jpeg;
}

std::string SamplePicture()
{
    return ReadBytes(testkit::Wide("Z:" OVK_SAMPLE_PICTURE));
}

} // namespace

// Thousands of tags naming one picture: the picture is taken out of the
// container and decoded once, and the first spread shows within the wait a
// reader would give it; animated pictures past the last object slot cost
// nothing but the one message.
TEST_F(PageRunTest, APageOfThousandsOfPicturesOfOneNameShows)
{
    const std::string picture = SamplePicture();
    ASSERT_FALSE(picture.empty()) << "the sample picture";
    GifFrameSpec frame;
    frame.nWidth = frame.nHeight = 8;
    frame.nDelay = 10;
    frame.indices.assign(64, 1);
    GifWriter gif(8, 8, {0x000000, 0xC81E3C});
    gif.Frame(frame);
    frame.indices.assign(64, 0);
    const std::vector<uint8_t> animated = gif.Frame(frame).Finish();
    struct Case
    {
        const wchar_t* tag;
        int count;
        int players; // animated pictures playing: one a slot
        std::vector<std::wstring> boxes;
    } const cases[] = {
        {L"<IMAGE NAME=\"paper.jpg\" X=20 Y=20>", 20000, 0, {}},
        {L"<IMAGE NAME=\"lamp.gif\" X=20 Y=20>", 5000, 62, {L"Too many Object!"}},
    };
    const RECT drawn = {24, 24, 28, 28};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testkit::Utf8(c.tag));
        const std::wstring src = NewFolder(L"pagesrc");
        WriteBytes(src + L"paper.jpg", picture);
        WriteBytes(src + L"lamp.gif", std::string(animated.begin(), animated.end()));
        std::wstring page = L"NOVBOOK";
        for (int i = 0; i < c.count; ++i)
            page += c.tag;
        WriteBytes(src + L"main.txt", Utf8Page(page + L"\x7532<E>\x4E59<E>\x4E19"));
        Run run;
        ASSERT_TRUE(Open(run, Pack(src, L"many.ovk")));
        HWND hFrame = run.hFrame;
        HWND hPlugIn = PlugInOf(hFrame);
        int players = 0;
        for (HWND h = FindWindowExW(hPlugIn, nullptr, L"Static", nullptr); h;
             h = FindWindowExW(hPlugIn, h, L"Static", nullptr))
            ++players;
        EXPECT_EQ(c.players, players);
        if (c.players == 0)
        {
            const std::vector<DWORD> shown = Shown(hFrame, drawn);
            EXPECT_LT(CountOf(shown, RGB(255, 255, 233)), shown.size()) << "the picture is drawn over the page";
        }
        EXPECT_TRUE(Close(run));
        EXPECT_EQ(c.boxes, run.boxes->Texts());
    }
}

// A background picture too large to hold, in a Chinese interface: one box in
// Chinese naming the picture as the book names it, and the book; the page
// shows the background's colour, and the picture is not tried again.
TEST_F(PageRunTest, APictureTooLargeToShowIsToldInTheLanguageInUse)
{
    std::string setup = ReadBytes(m_folder + L"setup.xml");
    const size_t at = setup.find("<language>en_US</language>");
    ASSERT_NE(std::string::npos, at);
    setup.replace(at, 26, "<language>zh_CN</language>");
    WriteBytes(m_folder + L"setup.xml", setup);
    const std::wstring src = NewFolder(L"pagesrc");
    WriteBytes(src + L"huge.jpg", WithJpegSize(SamplePicture(), 30000, 30000));
    WriteBytes(src + L"main.txt",
               Utf8Page(L"NOVBOOK<BACKGROUND IMAGE=\"huge.jpg\" COLOR=\"0,0,255\">\x7532<E>\x4E59<E>\x4E19<E>\x4E01"));
    const std::wstring book = Pack(src, L"huge.ovk");
    Run run;
    ASSERT_TRUE(Open(run, book));
    HWND hFrame = run.hFrame;
    const RECT corner = {4, 4, 24, 24};
    EXPECT_EQ(400u, CountOf(Shown(hFrame, corner), kFallbackColour));
    ASSERT_EQ(1, TurnTo(hFrame, 1));
    EXPECT_EQ(400u, CountOf(Shown(hFrame, corner), kFallbackColour));
    EXPECT_TRUE(Close(run));
    const std::vector<std::wstring> expected = {L"\x56FE\x7247\x201Chuge.jpg\x201D\xFF08\x4E66\x201C" + book +
                                                L"\x201D\xFF09\x592A\x5927\xFF0C\x65E0\x6CD5\x663E\x793A\x3002"};
    EXPECT_EQ(expected, run.boxes->Texts());
}
