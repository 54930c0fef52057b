// The page view in process: page decoding, open-road result codes, typed
// page numbers, find, position picking and dragging, background pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "NovelApp.h"
#include "NovelView.h"
#include "PageFile.h"
#include "Resource.h"
#include "TextQuality.h"
#include "ViewFixtures.h"
#include "BoxCapture.h"
#include "GifWriter.h"
#include "HostRecorder.h"
#include "UnansweredCommands.h"

using namespace viewtest;

namespace {

// Boxes of the view, answered OK.
testkit::BoxCapture* g_capture = nullptr;
// Runs while a box is up (as the user's clicks and the host's commands do).
std::function<void()> g_whileBoxUp;
// How many boxes are up at the moment, and the most there were at once. A depth of 2 would mean
// that something done under one box has raised another.
int g_boxDepth = 0;
int g_maxBoxDepth = 0;

// Called for each box in place of a user. The depth is raised before the callback runs, so a box
// raised from inside it enters here again and is counted as nested. IDOK is the answer the view
// gets.
int WhileBoxUp(const testkit::Box&)
{
    g_maxBoxDepth = std::max(g_maxBoxDepth, ++g_boxDepth);
    if (g_whileBoxUp)
        g_whileBoxUp();
    --g_boxDepth;
    return IDOK;
}

// ---------------------------------------------------------------- decoding

struct DecodeCase
{
    const char* name;
    std::string bytes;
    // Goes into the decoder as the chosen encoding and comes out as the one used: 0 leaves it to
    // the mark, 2 is UTF-8, 936 a code page.
    INT32 charSet;
};

TEST(PageDecoding, AgreesWithTheMarkupDecoder)
{
    // Some literals are split because a hex escape would take a following letter such as "a" as
    // another digit. The UTF-16 cases give their length, as the zero bytes would otherwise end the
    // string.
    const DecodeCase cases[] = {
        {"ascii with bom", "\xEF\xBB\xBFNOVBOOK abc", 0},
        {"two three four bytes", "\xEF\xBB\xBF\xC2\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 end", 0},
        {"utf-8 by charset", "\xE4\xB8\xAD\xE6\x96\x87", 2},
        {"overlong",
         "\xEF\xBB\xBF"
         "a\xC0\xAFz",
         0},
        {"surrogate range",
         "\xEF\xBB\xBF"
         "a\xED\xA0\x80z",
         0},
        {"above the last code point", "\xEF\xBB\xBF\xF4\x90\x80\x80", 0},
        {"cut short",
         "\xEF\xBB\xBF"
         "ab\xE4\xB8",
         0},
        {"lone continuation", "\xEF\xBB\xBF\x80x", 0},
        {"utf-16 with bom",
         std::string("\xFF\xFE"
                     "N\0O\0\x2D\x4E",
                     6),
         0},
        {"utf-16 odd byte",
         std::string("\xFF\xFE"
                     "N\0O",
                     5),
         0},
        {"bom only", "\xEF\xBB\xBF", 0},
        {"code page 936", "\xD6\xD0\xCE\xC4", 936},
        {"empty", "", 2},
    };
    const std::wstring dir = NewFolder(L"vudadpagedecode");
    for (const DecodeCase& c : cases)
    {
        // The fast decoder and the markup decoder each get their own copy of the character set,
        // since both may change it; text and set are then compared.
        std::wstring fast;
        INT32 fastCharSet = c.charSet;
        DecodePage(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(), fastCharSet, fast);
        CString reference;
        INT32 charSet = c.charSet;
        DecodePageText(c.bytes.data(), c.bytes.size(), charSet, reference);
        EXPECT_EQ(std::wstring(reference.GetString(), static_cast<size_t>(reference.GetLength())), fast) << c.name;
        EXPECT_EQ(charSet, fastCharSet) << c.name;
        // The same bytes as a page file, which is read piece by piece.
        WriteBytes(dir + L"page.txt", c.bytes);
        // Starts with other text, so a reader that only appends, or leaves the string alone for an
        // empty page, would be found out.
        std::wstring read = L"old";
        INT32 readCharSet = c.charSet;
        EXPECT_TRUE(ReadPageFile((dir + L"page.txt").c_str(), readCharSet, read)) << c.name;
        EXPECT_EQ(fast, read) << c.name;
        EXPECT_EQ(charSet, readCharSet) << c.name;
    }
    RemoveTree(dir);
}

// A page file is read in pieces of 64 KiB: a sequence cut by the end of a
// piece, a fault only in a later piece and a file cut inside its last
// sequence decode as the whole bytes do.
TEST(PageDecoding, FilesReadInPiecesDecodeAsTheirWholeBytes)
{
    const size_t kPiece = 64 * 1024;
    const std::wstring dir = NewFolder(L"vudadpagepieces");
    const std::string sequences[] = {"\xC2\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
    // The four-byte sequence is one character above U+FFFF and becomes two UTF-16 units, D83D
    // DE00.
    const std::wstring decoded[] = {L"\x00A9", L"\x4E2D", L"\xD83D\xDE00"};
    const std::string bom = "\xEF\xBB\xBF";
    struct Case
    {
        std::string bytes;
        INT32 charSet;
        std::wstring expected; // empty: the markup decoder's answer
        std::string name;
    };
    std::vector<Case> cases;
    for (int s = 0; s < 3; ++s)
    {
        // The sequence starts 1 to 4 bytes before the first piece ends
        // (the mark is read before the pieces, by charSet 2 it is not there).
        for (size_t before = 1; before <= 4; ++before)
        {
            // Places the sequence across the border: with `before` = 1, a three-byte sequence has
            // one byte in the first piece and two in the next; with 3 it ends exactly at the
            // border, and with 4 it ends one byte earlier.
            const std::string filler(kPiece - before, 'a');
            // The filler is plain ASCII, so widening it byte by byte is its correct decoding.
            const std::wstring wideFiller(filler.begin(), filler.end());
            const std::string name = std::to_string(s + 2) + " bytes, " + std::to_string(before) + " before the end";
            cases.push_back({bom + filler + sequences[s] + "z", 0, wideFiller + decoded[s] + L"z", name + ", marked"});
            cases.push_back({filler + sequences[s] + "z", 2, wideFiller + decoded[s] + L"z", name + ", by charset"});
        }
    }
    // Three full pieces that decode without fault come first, so text already taken over has to
    // agree with what a fault met later does to the result.
    const std::string longText(3 * kPiece, 'b');
    cases.push_back({bom + longText + "\xC0\xAF", 0, L"", "overlong in the fourth piece"});
    cases.push_back({bom + longText + "\xE4\xB8", 0, L"", "cut short after three pieces"});
    cases.push_back({longText + "\x80" + longText, 2, L"", "lone continuation in the middle, by charset"});
    // E4 is the last byte of the first piece and announces two more, but the next piece starts
    // with 41 41, which cannot continue it. The fault shows only when both pieces are seen
    // together.
    cases.push_back({std::string(kPiece - 1, 'c') + "\xE4\x41\x41", 2, L"", "cut sequence ill-formed in the next piece"});
    cases.push_back({std::string(kPiece, 'd') + "\xD6\xD0", 936, L"", "code page 936 after a piece"});

    for (const Case& c : cases)
    {
        std::wstring expected = c.expected;
        INT32 expectedCharSet = c.charSet;
        // Cases without a spelled text take both text and character set from the markup decoder.
        // For the others a mark turns 0 into 2, and a given set stays as it is.
        if (expected.empty())
        {
            CString reference;
            DecodePageText(c.bytes.data(), c.bytes.size(), expectedCharSet, reference);
            expected.assign(reference.GetString(), static_cast<size_t>(reference.GetLength()));
        }
        else if (c.charSet == 0)
            expectedCharSet = 2;
        WriteBytes(dir + L"page.txt", c.bytes);
        std::wstring read;
        INT32 charSet = c.charSet;
        EXPECT_TRUE(ReadPageFile((dir + L"page.txt").c_str(), charSet, read)) << c.name;
        // Compared with == inside EXPECT_TRUE, so a failure prints two lengths and not two texts
        // of more than 64K characters.
        EXPECT_TRUE(read == expected) << c.name << ": " << read.size() << " units read, " << expected.size()
                                      << " expected";
        EXPECT_EQ(expectedCharSet, charSet) << c.name;
        std::wstring whole;
        INT32 wholeCharSet = c.charSet;
        // The whole-bytes decoder has to agree as well, so a difference can be put down to the
        // piecewise reading or to the expected text.
        DecodePage(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(), wholeCharSet, whole);
        EXPECT_TRUE(whole == expected) << c.name << " (whole bytes)";
    }
    RemoveTree(dir);
}

TEST(PageDecoding, MissingAndEmptyFiles)
{
    const std::wstring dir = NewFolder(L"vudadpagefile");
    std::wstring text = L"old";
    INT32 charSet = 0;
    // A missing file is a failure, an empty one is not: it is read with success and leaves an
    // empty text, whatever the string held before.
    EXPECT_FALSE(ReadPageFile((dir + L"none.txt").c_str(), charSet, text));
    WriteBytes(dir + L"empty.txt", "");
    EXPECT_TRUE(ReadPageFile((dir + L"empty.txt").c_str(), charSet, text));
    EXPECT_TRUE(text.empty());
    RemoveTree(dir);
}

// ---------------------------------------------------------------- the view

// Opens the view's protected parts to the tests.
class CTestView : public CNovelView
{
public:
    using CNovelView::OpenSourceText;
    using CNovelView::WriteSpreadSource;
    const std::wstring& Text() const { return m_layout.GetText(); }
    int Label(LPCWSTR name) const { return m_layout.FindLabel(name); }
    // The offset of a spread in the page's text. The index is not checked, so it has to be from 0
    // to one less than the number of spreads.
    int SpreadOffset(int spread) const { return m_layout.GetRecords()[static_cast<size_t>(spread)].textOffset; }
    void SetFacePairs(const std::vector<std::pair<std::wstring, std::wstring>>& pairs) { m_layout.SetFacePairs(pairs); }
    const std::vector<std::pair<std::wstring, std::wstring>>& FacePairs() const { return m_layout.GetFacePairs(); }
    // Read before and after an action to see whether it went to the container library again.
    int ContainerCalls() const { return m_binder.GetCallCount(); }
};

// Each test gets a new folder, host window and view, while the engine and the box capture last for
// the suite. Pages are written as loose files or packed into containers, and m_talk keeps what the
// view tells its host.
class NovelView : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        g_capture = new testkit::BoxCapture; // for the whole suite, as the view lives on
        g_capture->OnBox(WhileBoxUp);
        AfxGetNovelApp().Start();
    }

    void SetUp() override
    {
        g_capture->Clear();
        // A callback left by a test that stopped early would refer to objects that are gone, so it
        // is dropped before anything here can raise a box.
        g_whileBoxUp = nullptr;
        g_maxBoxDepth = 0;
        m_dir = NewFolder(L"vudadview");
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
    }

    void TearDown() override
    {
        m_view.DestroyWindow();
        m_host.DestroyWindow();
        RemoveTree(m_dir);
    }

    std::wstring Page(const std::wstring& name, const std::string& bytes)
    {
        WriteBytes(m_dir + name, bytes);
        return m_dir + name;
    }

    // Packs a source folder of one page and removes that folder at once, so the view can find the
    // page nowhere but in the container. With withPage false the page is stored as other.txt, and
    // an information document naming main.txt points at nothing.
    std::wstring Container(const std::wstring& name, const std::string& info, bool withPage = true)
    {
        const std::wstring src = NewFolder(L"vudadviewsrc");
        if (withPage)
            WriteBytes(src + L"main.txt", NovelPage(L"", 2000));
        else
            WriteBytes(src + L"other.txt", NovelPage(L"", 2000));
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return the path.
        EXPECT_EQ(0, MakeContainer(m_dir + name, src, info));
        RemoveTree(src);
        return m_dir + name;
    }

    // Checks on the way that digits are passed on and every other key sent here is used up by the
    // view.
    void Key(UINT key)
    {
        MSG msg = {m_view.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        const bool digit = key >= 0x30 && key <= 0x39;
        EXPECT_EQ(!digit, m_view.PreTranslateMessage(&msg) != FALSE) << key;
    }

    // What the view's last notification of that code carried, or "<none>".
    std::string LastNote(WPARAM code) const
    {
        const std::vector<testkit::HostRecorder::Message>& talk = m_talk.Messages();
        // Walks from the newest message back, so the first match is the last one sent.
        for (auto it = talk.rbegin(); it != talk.rend(); ++it)
            if (it->direction == testkit::HostRecorder::Notifications && it->code == code)
            {
                const size_t name = testkit::HostRecorder::Name(it->direction, code).size();
                return it->line.size() > name ? it->line.substr(name + 1) : std::string();
            }
        return "<none>";
    }

    std::wstring m_dir;
    testkit::HostRecorder m_talk;
    CWnd m_host;
    CTestView m_view;
};

TEST_F(NovelView, OpenRoadResultCodes)
{
    const std::wstring good = Page(L"good.txt", NovelPage(L"", 2000));
    struct Case
    {
        const char* what;
        // A function, so a container is built when its case is reached and not while the table is
        // set up.
        std::function<std::wstring()> path;
        // A page file given by the caller goes before the one in the book information: the "given
        // entry" case opens although its information names a page that is not there.
        LPCWSTR entry;
        int result;
    };
    const Case cases[] = {
        {"empty path", [] { return std::wstring(); }, nullptr, 2},
        {"missing loose file", [&] { return m_dir + L"none.txt"; }, nullptr, 3},
        {"no page file named", [&] { return Container(L"a.ovk", BookMessage(L"", L"A")); }, nullptr, 4},
        {"page entry missing", [&] { return Container(L"b.ovk", BookMessage(L"main.txt", L"B"), false); }, nullptr, 5},
        {"entry leaving the folder", [&] { return Container(L"c.ovk", BookMessage(L"..\\main.txt", L"C")); }, nullptr,
         5},
        {"given entry", [&] { return Container(L"d.ovk", BookMessage(L"none.txt", L"D")); }, L"main.txt", 0},
        {"info not a document", [&] { return Container(L"e.ovk", "<BookMessage>"); }, nullptr, 11},
        {"info length 0xFFFFFFFC",
         [&] {
             const std::wstring box = Container(L"f.ovk", BookMessage(L"main.txt", L"F"));
             // The info length field follows the 32-byte header and the entry table.
             std::string bytes = ReadBytes(box);
             // Bytes 8 to 11 of the header hold the size of the entry table, so the length field
             // lies at 32 + table. The false length is 4 below the end of the 32-bit range: adding
             // 4 to it wraps to 0, which would pass a careless size check.
             UINT32 table = 0, lie = 0xFFFFFFFCu;
             memcpy(&table, &bytes[8], 4);
             memcpy(&bytes[32 + table], &lie, 4);
             WriteBytes(box, bytes);
             return box;
         },
         nullptr, 11},
        {"loose file", [&] { return good; }, nullptr, 0},
    };
    // A null path has its own code, 1; the empty path of the table gives 2.
    EXPECT_EQ(1, m_view.OpenDocument(nullptr, nullptr));
    for (const Case& c : cases)
    {
        // Every case starts with a book open, so what a failed opening leaves of the earlier one
        // can be seen.
        ASSERT_EQ(0, m_view.OpenDocument(good.c_str(), nullptr)) << c.what;
        const std::wstring path = c.path();
        const int result = m_view.OpenDocument(path.c_str(), c.entry);
        EXPECT_EQ(c.result, result) << c.what;
        // For codes above 2 the earlier book has been closed: its record is empty, it has no
        // spreads, and no folder with extracted files is left behind.
        if (result > 2)
        {
            EXPECT_EQ(0, m_view.GetRecord().FileName[0]) << c.what;
            EXPECT_EQ(0, m_view.GetSpreadCount()) << c.what;
            EXPECT_EQ(0, CountViewFolders()) << c.what;
        }
    }
    EXPECT_TRUE(g_capture->Texts().empty());
}

TEST_F(NovelView, AByteOrderMarkIsWrittenIntoTheRecordsCharSet)
{
    const std::wstring body = L"NOVBOOK<HEAD>\r\n\x4E2D\x6587";
    const std::string utf16 =
        "\xFF\xFE" + std::string(reinterpret_cast<const char*>(body.data()), body.size() * sizeof(wchar_t));
    const std::string utf8 = "\xEF\xBB\xBF" + Utf8(body);
    struct Case
    {
        const char* what;
        // A reference, so the strings have to outlive the table; the check below also tells the
        // plain page by its address.
        const std::string& bytes;
        bool container; // one whose book information names code page 936
        INT32 charSet;
    };
    const std::string plain = "NOVBOOK<HEAD>";
    const Case cases[] = {
        {"loose file, FF FE", utf16, false, 1},         {"loose file, EF BB BF", utf8, false, 2},
        {"loose file without a mark", plain, false, 0}, {"container, FF FE", utf16, true, 1},
        {"container, EF BB BF", utf8, true, 2},         {"container without a mark", plain, true, 936},
    };
    std::string info = BookMessage(L"main.txt", L"B");
    // Inserted before the closing tag, the element makes 936 the book's own character set. The
    // mark in a page overrides it, and without one it stays.
    info.insert(info.find("</BookMessage>"), "<CharSet>936</CharSet>\r\n");
    int n = 0;
    for (const Case& c : cases)
    {
        std::wstring path;
        if (c.container)
        {
            const std::wstring src = NewFolder(L"vudadcharset");
            WriteBytes(src + L"main.txt", c.bytes);
            path = m_dir + L"b" + std::to_wstring(++n) + L".ovk";
            ASSERT_EQ(0, MakeContainer(path, src, info)) << c.what;
            RemoveTree(src);
        }
        else
        {
            path = Page(L"p" + std::to_wstring(++n) + L".txt", c.bytes);
        }
        ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr)) << c.what;
        EXPECT_EQ(c.charSet, m_view.GetRecord().CharSet) << c.what;
        // The plain page holds other text than `body`, so the comparison is left out for it.
        if (&c.bytes != &plain)
        {
            EXPECT_EQ(body, m_view.Text()) << c.what;
        }
    }
}

TEST_F(NovelView, FaceSubstitutionsOutliveTheDocument)
{
    const std::vector<std::pair<std::wstring, std::wstring>> pairs = {{L"Song", L"SimSun"}};
    const std::wstring page = Page(L"faces.txt", NovelPage(L"", 200));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    // Set after opening, so that neither closing nor opening the next book may have taken them
    // away when they are compared.
    m_view.SetFacePairs(pairs);
    EXPECT_EQ(1, m_view.CloseDocument());
    EXPECT_EQ(pairs, m_view.FacePairs());
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr)); // a loose file reads no Font.xml
    EXPECT_EQ(pairs, m_view.FacePairs());
}

// A Chinese book is opened with the face pairs of the shipped Font.xml, so
// faces that are not here are drawn in faces that are.
TEST_F(NovelView, AChineseBookTakesTheShippedFacePairs)
{
    std::string info = BookMessage(L"main.txt", L"Faces");
    info.insert(info.find("</BookMessage>"), "<Language>2052</Language>\r\n");
    const std::wstring book = Container(L"faces.ovk", info);
    // Emptied first, so that pairs found afterwards must have come with the opening of the book.
    m_view.SetFacePairs({});
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    const auto& pairs = m_view.FacePairs();
    const std::pair<std::wstring, std::wstring> lishu = {L"\x96B6\x4E66", L"AR PL UKai CN"};
    EXPECT_NE(pairs.end(), std::find(pairs.begin(), pairs.end(), lishu));
}

TEST_F(NovelView, TypedPageNumbersCountHostPagesWithACover)
{
    // With a cover, host page 0 is the cover and spread n is host page n + 1. A typed number
    // counts single pages, so n leads to host page (n + 1) / 2: 12 gives 6, 1 gives 1 and 3 gives
    // 2.
    const std::wstring page = Page(L"cover.txt", NovelPage(L"<HEAD COVER=front.jpg>", 16000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    ASSERT_NE(0, m_view.GetRecord().Cover[0]);
    ASSERT_GE(m_view.GetSpreadCount(), 7);
    struct Case
    {
        const char* keys;
        int page;
    };
    // The cases share one view, so each starts where the last one ended: 0 leads back from page 1
    // to the cover, and Enter alone then leaves it there. Eighteen nines do not fit in 32 bits.
    const Case cases[] = {
        {"12\r", 6},
        {"1\r", 1},
        {"0\r", 0},
        {"\r", 0},
        {"999999999999999999\r", 0}, // far past the end: no move, no overflow
        {"3\r", 2},
    };
    for (const Case& c : cases)
    {
        // The table writes Enter as \r; a digit's character code is also its key code.
        for (const char* k = c.keys; *k; ++k)
            Key(*k == '\r' ? VK_RETURN : static_cast<UINT>(*k));
        EXPECT_EQ(c.page, m_view.GetCurrentPage()) << c.keys;
    }
}

TEST_F(NovelView, FindMarksHitsOutsideTagsAndWalksThem)
{
    // Hits in the first spread and far on; "Sun" inside tags does not count.
    std::string page = NovelPage(L"<FONT N=SimSun C=Sun>Sun", 9000);
    page += Utf8(L"<FONT N=SimSun>Sun\r\n");
    // Cuts off the three bytes of the mark and the seven of NOVBOOK, so the second page goes on as
    // plain text of the first.
    page += NovelPage(L"", 6000).substr(3 + 7);
    const std::wstring path = Page(L"find.txt", page);
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    ASSERT_GE(m_view.GetSpreadCount(), 5);

    // Counts pixels in the marker's colour in the back buffer, so the window need not be on
    // screen. Before the first find there must be none, or the later count would prove nothing.
    auto markerPixels = [this] {
        int width = 0, height = 0;
        const std::vector<DWORD> pixels = ReadPixels(m_view.GetBackBufferDC(), width, height);
        return std::count(pixels.begin(), pixels.end(), DWORD(0xFF8000));
    };
    EXPECT_EQ(0, markerPixels());
    CWnd field;
    // The view takes the text to look for from this field of its host, which it finds by the
    // control id.
    ASSERT_TRUE(field.CreateEx(0, L"EDIT", L"Sun", WS_CHILD, 0, 0, 100, 20, m_host.m_hWnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(4002))));
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_FIND, 0);
    ASSERT_EQ(1u, g_capture->Texts().size());
    // "Sun" occurs five times in the file, three times inside tags (twice in SimSun and once as a
    // colour) and twice as text, so the count told is 2.
    EXPECT_NE(std::wstring::npos, g_capture->Texts()[0].find(L"2"))
        << std::string(g_capture->Texts()[0].begin(), g_capture->Texts()[0].end());
    EXPECT_EQ(std::wstring::npos, g_capture->Texts()[0].find(L"4"));
    // The first find lands on the far hit, not on the one in the spread already in view. From then
    // on the finds go back and forth between the two.
    const int farPage = m_view.GetCurrentPage();
    EXPECT_GE(farPage, 2);
    EXPECT_GT(markerPixels(), 20);

    // The same text again: no count, the next hit (wrapping to the first).
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_FIND, 0);
    EXPECT_EQ(1u, g_capture->Texts().size());
    EXPECT_EQ(0, m_view.GetCurrentPage());
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_FIND, 0);
    EXPECT_EQ(farPage, m_view.GetCurrentPage());

    // Enter in the search field finds; a typed number is dropped, not gone to.
    m_host.ShowWindow(SW_SHOW);
    field.ShowWindow(SW_SHOW);
    ::SetFocus(field.m_hWnd);
    // What Enter does depends on the field having the focus, so the test stops here if it did not
    // get it.
    ASSERT_EQ(field.m_hWnd, ::GetFocus());
    Key('1');
    Key(VK_RETURN);
    // The last find ended on the far hit, so this one wraps to the first. The text is unchanged,
    // and no new box gives a count.
    EXPECT_EQ(0, m_view.GetCurrentPage());
    EXPECT_EQ(1u, g_capture->Texts().size());
    field.DestroyWindow();
}

TEST_F(NovelView, PickedPositionsAndDragsGoToTheHost)
{
    const std::wstring page = Page(L"pick.txt", NovelPage(L"", 3000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));

    m_view.SendMessage(WM_COMMAND, ID_NOVEL_PICK, 0);
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(100, 100));
    ASSERT_NE("<none>", LastNote(PN_INSERT_TEXT));
    // Positions are counted from the corner of the page's text area and not from the window: x 100
    // becomes 50 and y 100 becomes 47. With Control held, just the two numbers are sent and pick
    // mode goes on.
    EXPECT_EQ(" 50,47,", LastNote(PN_INSERT_TEXT));
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(600, 60));
    // The click falls on the right page, whose x starts again: 600 becomes 50, while y 60 becomes
    // 7, again 53 less. Without Control a whole tag is sent and the mode ends.
    EXPECT_EQ("<POSITION X=50 Y=7>", LastNote(PN_INSERT_TEXT));

    // Pick mode has ended: a drag now scrolls the host.
    m_talk.Clear();
    m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 200));
    m_view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(190, 215));
    // The same point once more: the distance from the last position is zero, and no second
    // notification may follow.
    m_view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(190, 215));
    ASSERT_NE("<none>", LastNote(PN_SCROLL_BY));
    // The distance moved, new minus old: 190 - 200 = -10 and 215 - 200 = 15.
    EXPECT_EQ("-10,15", LastNote(PN_SCROLL_BY));
    const std::vector<WPARAM> codes = m_talk.Codes(testkit::HostRecorder::Notifications);
    EXPECT_EQ(1, std::count(codes.begin(), codes.end(), PN_SCROLL_BY));
    EXPECT_EQ("<none>", LastNote(PN_INSERT_TEXT));
}

TEST_F(NovelView, PageSourceIsTheShownSpreadsMarkup)
{
    const std::wstring page = Page(L"source.txt", NovelPage(L"<HEAD COVER=front.jpg>", 6000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    const int spreads = m_view.GetSpreadCount();
    ASSERT_GE(spreads, 3);
    CString path;
    EXPECT_FALSE(m_view.WriteSpreadSource(path)); // the cover

    struct Case
    {
        int hostPage;
        int spread;
    };
    // Because of the cover, spread 0 is host page 1 and the last spread is host page `spreads`.
    for (const Case& c : {Case{1, 0}, Case{spreads, spreads - 1}})
    {
        m_view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, c.hostPage);
        ASSERT_TRUE(m_view.WriteSpreadSource(path));
        const std::string bytes = ReadBytes(path.GetString());
        // The mark and at least one character, so that the slices below have something to cut.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
        const std::wstring written(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
        const std::wstring& text = m_view.Text();
        size_t start = static_cast<size_t>(m_view.SpreadOffset(c.spread));
        // A line feed on the border between two spreads is in the source of neither: it is skipped
        // at the start here and dropped from the end below.
        if (text[start] == L'\n')
            ++start;
        // The last spread has no successor and runs to the end of the text.
        size_t end = c.spread + 1 < spreads ? static_cast<size_t>(m_view.SpreadOffset(c.spread + 1)) : text.size();
        if (end < text.size() && text[end] == L'\n')
            --end;
        EXPECT_EQ(text.substr(start, end - start), written) << c.hostPage;
        if (c.spread == spreads - 1)
        {
            // Compares the last twenty characters on their own, so that a source cut short at the
            // end of the book is seen directly.
            EXPECT_EQ(text.substr(text.size() - 20), written.substr(written.size() - 20));
        }
        // The file stays on disk after it is written, so it is removed here.
        DeleteFileW(path);
    }
}

// A page source that no program opens is not lost from sight: the user is
// told where it lies.
TEST_F(NovelView, PageSourceNothingOpensNamesItsFile)
{
    // Two ways for opening to fail: a file that exists but has an extension no program is
    // registered for, and one that does not exist. Just the first is written below.
    const std::wstring kinds[] = {m_dir + L"source.no-program-opens-this", m_dir + L"gone.txt"};
    WriteBytes(kinds[0], "\xFF\xFEN\0");
    for (const std::wstring& path : kinds)
    {
        g_capture->Clear();
        m_view.OpenSourceText(path.c_str());
        ASSERT_EQ(1u, g_capture->Texts().size());
        EXPECT_NE(std::wstring::npos, g_capture->Texts()[0].find(path)) << std::string(path.begin(), path.end());
    }
}

TEST_F(NovelView, TextQualityRedrawsTheSpreadAndIsKept)
{
    const std::wstring setup = (AfxGetProgramDir() + L"setup.xml").GetString();
    // This suite works on the program folder itself and not on a copy, so the settings file is
    // kept here and put back at the end of the test.
    const std::string saved = ReadBytes(setup);
    const std::wstring page = Page(L"quality.txt", NovelPage(L"", 3000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    int width = 0, height = 0;
    std::vector<std::vector<DWORD>> drawn;
    // The order checks three things: 0 and 3 draw differently, 3 chosen twice draws the same, and
    // going back to 0 gives the first picture again.
    for (UINT id : {ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, ID_NOVEL_QUALITY3, ID_NOVEL_QUALITY0})
    {
        m_view.SendMessage(WM_COMMAND, id, 0);
        drawn.push_back(ReadPixels(m_view.GetBackBufferDC(), width, height));
        // Stands in for the menu item and keeps the state the view sets on it. The start value -1
        // shows whether SetRadio was called at all.
        struct CRadio : CCmdUI
        {
            int radio = -1;
            void SetRadio(BOOL bOn) override { radio = bOn; }
        } radio;
        radio.m_nID = ID_NOVEL_QUALITY3;
        m_view.OnCmdMsg(ID_NOVEL_QUALITY3, CN_UPDATE_COMMAND_UI, &radio, nullptr);
        EXPECT_EQ(id == ID_NOVEL_QUALITY3 ? 1 : 0, radio.radio) << id;
    }
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(drawn[1], drawn[2]);
    EXPECT_EQ(drawn[0], drawn[3]);

    // The quality is written back when the view goes.
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_QUALITY0 + 2, 0);
    // The file is written as the window goes, so it can be read only after this. The command ids
    // are consecutive, which is why QUALITY0 + 2 is read back as 2.
    m_view.DestroyWindow();
    int quality = -1;
    CSettings written(setup.c_str()); // the file as another program reads it
    EXPECT_TRUE(ReadTextQualitySetting(written, quality));
    EXPECT_EQ(2, quality);
    WriteBytes(setup, saved);
}

TEST_F(NovelView, ClosingEndsPickMode)
{
    const std::wstring page = Page(L"close.txt", NovelPage(L"", 2000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_PICK, 0);
    INT32 closed = 1;
    m_view.SendMessage(UM_HOST_COMMAND, HC_CAN_CLOSE, reinterpret_cast<LPARAM>(&closed));
    EXPECT_EQ(1, closed);
    // The same kind of click that sends a position in pick mode; after the close it must send
    // none.
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_EQ("<none>", LastNote(PN_INSERT_TEXT));
}

TEST_F(NovelView, CommandsItHasNoAnswerForGetZeroAndChangeNothing)
{
    ASSERT_EQ(0, m_view.OpenDocument(Page(L"quiet.txt", NovelPage(L"", 6000)).c_str(), nullptr));
    // Away from the first page, so a command that wrongly resets the view would show.
    m_view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 1);
    ASSERT_EQ(1, m_view.GetCurrentPage());
    m_talk.Clear();
    EXPECT_TRUE(testkit::LeavesUnansweredCommandsAlone(m_view.m_hWnd, CNovelView::HostCommands().Codes()));
    EXPECT_EQ(1, m_view.GetCurrentPage());
    EXPECT_TRUE(m_talk.Lines(testkit::HostRecorder::Notifications).empty());
}

TEST_F(NovelView, ContentsGoesToTheLabelledSpread)
{
    std::string text = NovelPage(L"<HEAD COVER=front.jpg>", 6000);
    // The label opens the added part, behind some 6000 characters, so it lies on a later spread
    // than the first.
    text += "<LABEL NAME=Content>" + NovelPage(L"", 3000).substr(3 + 7);
    const std::wstring page = Page(L"contents.txt", text);
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    const int spread = m_view.Label(L"Content");
    ASSERT_GE(spread, 2);
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_CONTENTS, 0);
    // The label is found as a spread index; the cover in front makes the host page one higher.
    EXPECT_EQ(spread + 1, m_view.GetCurrentPage());

    const std::wstring plain = Page(L"plain.txt", NovelPage(L"", 6000));
    ASSERT_EQ(0, m_view.OpenDocument(plain.c_str(), nullptr));
    m_view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 1);
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_CONTENTS, 0);
    // Without such a label the command does nothing, and the page set just before stays.
    EXPECT_EQ(1, m_view.GetCurrentPage());
}

TEST_F(NovelView, BackgroundPicturesComeFromTheBookOrBesideThePage)
{
    // Red 0, green 128 and blue 255 are 0x0080FF in the pixels read back.
    const std::string bmp = SolidBmp(0, 128, 255);
    const DWORD kColour = 0x0080FF;
    // The same picture in the kinds the image context decodes.
    const std::wstring pictures = NewFolder(L"vudadviewpictures");
    ASSERT_TRUE(WritePng(pictures + L"bg.png", std::vector<DWORD>(64, kColour), 8, 8));
    GifFrameSpec frame;
    frame.nWidth = frame.nHeight = 8;
    // Sixty-four pixels, all of palette entry 1, which is the colour looked for; entry 0 is black.
    frame.indices.assign(64, 1);
    const std::vector<uint8_t> gifBytes = GifWriter(8, 8, {0x000000, kColour}).Frame(frame).Finish();
    const std::string png = ReadBytes(pictures + L"bg.png"), gif(gifBytes.begin(), gifBytes.end());
    RemoveTree(pictures);
    auto writePictures = [&](const std::wstring& folder) {
        WriteBytes(folder + L"bg.bmp", bmp);
        WriteBytes(folder + L"bg.png", png);
        WriteBytes(folder + L"bg.gif", gif);
    };
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The place that "..\bg.bmp" would reach from a working folder in the temporary directory. It
    // is removed first, so a file found there later was written by the view.
    const std::wstring outside = std::wstring(temp) + L"bg.bmp";
    DeleteFileW(outside.c_str());
    WriteBytes(m_dir + L"bg.bmp", bmp); // what "..\" would reach from the loose page
    // Loose pages lie one folder deeper than the picture above, so a reference through the parent
    // folder has a real file to find and still must not draw it.
    CreateDirectoryW((m_dir + L"book").c_str(), nullptr);

    struct Case
    {
        const char* what;
        bool container;
        const wchar_t* image;
        bool drawn;
    };
    // Each kind of picture is tried from a container and beside a loose page. The names refused
    // leave the folder, name a drive or use a device name; the missing ones show that a page
    // without its picture still opens.
    const Case cases[] = {
        {"container", true, L"bg.bmp", true},
        {"loose page", false, L"bg.bmp", true},
        {"container, PNG", true, L"bg.png", true},
        {"loose page, PNG", false, L"bg.png", true},
        {"container, GIF", true, L"bg.gif", true},
        {"loose page, GIF", false, L"bg.gif", true},
        {"container, parent folder", true, L"..\\bg.bmp", false},
        {"loose page, parent folder", false, L"..\\bg.bmp", false},
        {"loose page, drive", false, L"C:bg.bmp", false},
        {"loose page, device", false, L"CON.bmp", false},
        {"container, missing", true, L"none.bmp", false},
        {"loose page, missing", false, L"none.bmp", false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        const std::string page = NovelPage(std::wstring(L"\r\n<BACKGROUND MODE=0 IMAGE=\"") + c.image + L"\">", 2000);
        std::wstring path;
        if (c.container)
        {
            const std::wstring src = NewFolder(L"vudadviewsrc");
            WriteBytes(src + L"main.txt", page);
            writePictures(src);
            // The counter moves for containers only, so book1.ovk, opened again below, is the
            // first case with its bitmap.
            path = m_dir + L"book" + std::to_wstring(++n) + L".ovk";
            ASSERT_EQ(0, MakeContainer(path, src, BookMessage(L"main.txt", L"B")));
            RemoveTree(src);
        }
        else
        {
            path = m_dir + L"book\\page.txt";
            WriteBytes(path, page);
            writePictures(m_dir + L"book\\");
        }
        ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr)) << c.what;
        int width = 0, height = 0;
        const std::vector<DWORD> pixels = ReadPixels(m_view.GetBackBufferDC(), width, height);
        const auto painted = std::count(pixels.begin(), pixels.end(), kColour);
        if (c.drawn)
            EXPECT_GT(painted, static_cast<long>(pixels.size() / 2)) << c.what;
        else
            EXPECT_EQ(0, painted) << c.what;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(outside.c_str())) << c.what;
        // The pictures beside the loose page are written anew for each case, so none is left for
        // the next one to find.
        if (!c.container)
            for (const wchar_t* name : {L"bg.bmp", L"bg.png", L"bg.gif"})
                DeleteFileW((m_dir + L"book\\" + name).c_str());
    }
    EXPECT_TRUE(g_capture->Texts().empty());

    // The extracted picture lives in the view's folder until the view goes.
    const std::wstring book = m_dir + L"book1.ovk";
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    // The path is kept as a copy, as it is needed after the view has gone.
    const std::wstring work = m_view.GetWorkDir().GetString();
    ASSERT_FALSE(work.empty());
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((work + L"bg.bmp").c_str()));
    m_view.DestroyWindow();
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((work + L"bg.bmp").c_str()));
    EXPECT_EQ(0, CountViewFolders());
}

// Every call into the container library opens and decodes the container:
// a book is taken out once, and its pages turn from what its document holds.
TEST_F(NovelView, ABookIsTakenOutOfItsContainerOnceAndItsPagesTurnFromMemory)
{
    const std::string bmp = SolidBmp(0, 128, 255, 16, 16);
    const DWORD kColour = 0x0080FF;
    const std::wstring src = NewFolder(L"vudadviewsrc");
    // BP names a page pattern that exists and AP one that does not, so both a found and a missing
    // entry have to be remembered and not asked for again on each page turn.
    WriteBytes(src + L"main.txt",
               NovelPage(L"<BACKGROUND MODE=0 IMAGE=\"bg.bmp\" BP=\"pat.txt\" AP=\"none.txt\">", 20000));
    WriteBytes(src + L"bg.bmp", bmp);
    WriteBytes(src + L"pat.txt", "\xEF\xBB\xBF<FONT S=12>%PAGE%</FONT>");
    WriteBytes(src + L"main.rmk", "");
    const std::wstring path = m_dir + L"book.ovk";
    ASSERT_EQ(0, MakeContainer(path, src, BookMessage(L"main.txt", L"B")));
    RemoveTree(src);

    const int before = m_view.ContainerCalls();
    ASSERT_EQ(0, m_view.OpenDocument(path.c_str(), nullptr));
    // The limit is for the whole opening: information, page, picture, patterns and remarks
    // together may take three calls at most.
    EXPECT_LE(m_view.ContainerCalls() - before, 3);
    ASSERT_GT(m_view.GetSpreadCount(), 4);
    const int opened = m_view.ContainerCalls();
    // Forward, back to pages already shown, and a jump past several: none of them may raise the
    // count taken after opening.
    for (int page : {1, 2, 3, 2, 1, 0, 4})
    {
        m_view.GoToPage(page);
        int width = 0, height = 0;
        const std::vector<DWORD> pixels = ReadPixels(m_view.GetBackBufferDC(), width, height);
        EXPECT_GT(std::count(pixels.begin(), pixels.end(), kColour), static_cast<long>(pixels.size() / 2)) << page;
        // The background's file is there for the page shown, as it was
        // when each spread took it out.
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((m_view.GetWorkDir() + L"bg.bmp").GetString())) << page;
    }
    EXPECT_EQ(opened, m_view.ContainerCalls());
    EXPECT_TRUE(g_capture->Texts().empty());
}

// The settings file is read when the engine starts: a view made and a book
// opened later read nothing of it, also while another program holds it.
TEST_F(NovelView, ViewsReadTheSettingsTheEngineReadAtItsStart)
{
    const CString setup = AfxGetNovelApp().Settings().GetPath();
    ASSERT_NE(nullptr, AfxGetNovelApp().Settings().Get());
    const int reads = AfxGetNovelApp().Settings().GetReadCount();
    // Share mode 0 keeps everybody else from opening the file, this process included, until the
    // handle is closed. A view that went to the file would fail or show a box.
    HANDLE held = CreateFileW(setup, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    const std::wstring page = Page(L"held.txt", NovelPage(L"", 3000));
    {
        // A view of its own beside the fixture's, so that making, opening and destroying all
        // happen while the file is held.
        CTestView view;
        EXPECT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFE));
        EXPECT_EQ(0, view.OpenDocument(page.c_str(), nullptr));
        view.DestroyWindow();
    }
    CloseHandle(held);
    // An unchanged count shows that the file was not read again; the empty box list below shows
    // that nothing was reported either.
    EXPECT_EQ(reads, AfxGetNovelApp().Settings().GetReadCount());
    EXPECT_TRUE(g_capture->Texts().empty());
}

// A page's picture is decoded once for the open book: drawing its spread
// again takes it from memory, a book opened again reads the file anew.
TEST_F(NovelView, APagesPictureIsDecodedOncePerOpenBook)
{
    const std::wstring page = Page(L"picture.txt", NovelPage(L"<IMAGE NAME=p.bmp X=10 Y=10>", 2000));
    auto count = [this](DWORD colour) {
        int width = 0, height = 0;
        const std::vector<DWORD> pixels = ReadPixels(m_view.GetBackBufferDC(), width, height);
        return std::count(pixels.begin(), pixels.end(), colour);
    };
    WriteBytes(m_dir + L"p.bmp", SolidBmp(255, 0, 0, 40, 40));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    // The bitmap is 40 by 40 and fully inside the page, so exactly 1600 pixels have its colour.
    EXPECT_EQ(40 * 40, count(0xFF0000));
    // The file on disk is now green, so the colour on the page tells where the picture was taken
    // from: red from memory, green from the file.
    WriteBytes(m_dir + L"p.bmp", SolidBmp(0, 255, 0, 40, 40));
    m_view.RedrawPage();
    EXPECT_EQ(40 * 40, count(0xFF0000));
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    EXPECT_EQ(40 * 40, count(0x00FF00));
}

// ---------------------------------------------------------------- hooks

// A view kind that logs the operations it may replace.
class CHookView : public CNovelView
{
public:
    std::vector<std::wstring> log;
    std::vector<UINT> commands;
    int drawDepth = 0;
    int maxDrawDepth = 0;

    // The line is logged before the base class draws, so what it calls is logged after it. The
    // depth would reach 2 if a drawing were started inside another.
    void DrawPage(BOOL bFirst) override
    {
        log.push_back(L"DrawPage " + std::to_wstring(bFirst));
        maxDrawDepth = std::max(maxDrawDepth, ++drawDepth);
        CNovelView::DrawPage(bFirst);
        --drawDepth;
    }
    // Logs without calling the base class, as do the next three, so no page object, remark or
    // music is really made here and the tests see just the calls.
    void CreatePageObjects() override { log.push_back(L"CreatePageObjects"); }
    void DestroyPageObjects(BOOL bWhole) override { log.push_back(L"DestroyPageObjects " + std::to_wstring(bWhole)); }
    void DrawRemarks(int nLayer) override { log.push_back(L"DrawRemarks " + std::to_wstring(nLayer)); }
    void OnBackgroundMusic(LPCTSTR lpszName) override { log.push_back(std::wstring(L"Music ") + lpszName); }
    int ClassifyTag(const TagRecord& record, int tagClass, int& id) override
    {
        ++lookups;
        return CNovelView::ClassifyTag(record, tagClass, id);
    }
    // The base class works first and the line follows. The range test relies on the ids from
    // TAG_TABLE to TAG_OBJECT lying together, and record.name is what the tests compare.
    int DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
              BOOL draw, BOOL first) override
    {
        const int result = CNovelView::DoTag(record, id, text, index, x, y, rect, draw, first);
        if (id >= TAG_TABLE && id <= TAG_OBJECT)
            log.push_back(L"DoTag " + std::wstring(record.name) + L" " + std::to_wstring(draw));
        return result;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Requests to update menu items come the same way and are left out, so the list holds
        // commands that were really run.
        if (nCode == CN_COMMAND)
            commands.push_back(nID);
        return CNovelView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    // Hands the log over and leaves it empty, so each step is compared with its own calls only.
    std::vector<std::wstring> Take()
    {
        std::vector<std::wstring> taken;
        taken.swap(log);
        return taken;
    }
    int lookups = 0;
};

TEST_F(NovelView, ASubclassIsReachedOnTheOpenRoadAndOnPageTurns)
{
    const std::wstring objects = L"<BACKGROUND MUSIC=music.mid><TABLE NAME=t.tab><IMAGE NAME=a.bmp>"
                                 L"<HOTKEY LENGTH=2 EVENT=x><HOTAREA RECT=0,0,9,9 EVENT=x><MEDIA FILE=m.wav>"
                                 L"<OBJECT TYPE=GIF FILE=g.gif>";
    const std::wstring path = Page(L"hooks.txt", NovelPage(L"<HEAD COVER=front.jpg>" + objects, 9000));
    CHookView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFE));
    ASSERT_EQ(0, view.OpenDocument(path.c_str(), nullptr));
    ASSERT_GE(view.GetSpreadCount(), 3);
    // The page's tags are HEAD, BACKGROUND and six object tags, so a subclass must have been asked
    // more than six times.
    EXPECT_GT(view.lookups, 6);

    auto objectTags = [](int draw) {
        std::vector<std::wstring> tags;
        for (const wchar_t* name : {L"TABLE", L"IMAGE", L"HOTKEY", L"HOTAREA", L"MEDIA", L"OBJECT"})
            tags.push_back(L"DoTag " + std::wstring(name) + L" " + std::to_wstring(draw));
        return tags;
    };
    // The order of one page turn: the old page's objects go, layer 0 of the remarks is drawn, then
    // the page with its tags, then layer 1, and new objects are made last. Just the first spread
    // holds object tags.
    auto drawn = [&](bool withObjects) {
        std::vector<std::wstring> expected = {L"DrawPage 1", L"DestroyPageObjects 0", L"DrawRemarks 0"};
        if (withObjects)
            for (const std::wstring& tag : objectTags(1))
                expected.push_back(tag);
        expected.insert(expected.end(), {L"DrawRemarks 1", L"CreatePageObjects"});
        return expected;
    };
    // Opening paginates (the measuring walk meets the tags) and shows the cover.
    // (Opening closes the empty document first.)
    std::vector<std::wstring> open = {L"DestroyPageObjects 1", L"Music music.mid"};
    // Here the tags are met with draw 0, as the page is only being measured.
    for (const std::wstring& tag : objectTags(0))
        open.push_back(tag);
    // Showing the cover removes page objects but calls neither DrawPage nor the remark layers.
    open.push_back(L"DestroyPageObjects 0");
    EXPECT_EQ(open, view.Take());

    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::vector<std::wstring> expected;
    };
    // The steps build on each other. Going to the page already shown leaves objects and remarks
    // alone, and RedrawPage draws with bFirst 0, which repeats the remarks but keeps the objects.
    const Step steps[] = {
        {"first spread", [&] { view.SendMessage(WM_COMMAND, ID_NOVEL_NEXT, 0); }, drawn(true)},
        {"next spread", [&] { view.SendMessage(WM_COMMAND, ID_NOVEL_NEXT, 0); }, drawn(false)},
        {"host page 3", [&] { view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 3); }, drawn(false)},
        {"same page", [&] { view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 3); }, {L"DrawPage 1"}},
        {"redraw in place", [&] { view.RedrawPage(); }, {L"DrawPage 0", L"DrawRemarks 0", L"DrawRemarks 1"}},
        {"back to the cover", [&] { view.SendMessage(WM_COMMAND, ID_NOVEL_FIRST, 0); }, {L"DestroyPageObjects 0"}},
        {"closing", [&] { view.CloseDocument(); }, {L"DestroyPageObjects 1"}},
    };
    for (const Step& step : steps)
    {
        step.act();
        EXPECT_EQ(step.expected, view.Take()) << step.what;
    }
    EXPECT_TRUE(g_capture->Texts().empty());
    view.DestroyWindow();
}

TEST_F(NovelView, RemarkActionRunsTheCommandOfTheCurrentKindOnSpreadsOnly)
{
    const std::wstring path = Page(L"remark.txt", NovelPage(L"<HEAD COVER=front.jpg>", 6000));
    CHookView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFE));
    ASSERT_EQ(0, view.OpenDocument(path.c_str(), nullptr));
    struct Case
    {
        int page;
        WPARAM kind; // remark kind - 1, as the remark layer sends it; -1 none sent
        UINT command;
    };
    // The view keeps the kind last sent, so the order matters: before one is sent the note is
    // used, and the unknown 6 leaves the ellipse of the case before it.
    const Case cases[] = {
        {1, static_cast<WPARAM>(-1), ID_REMARK_NEW_NOTE},
        {1, 2, ID_REMARK_NEW_LINE},
        {1, 3, ID_REMARK_NEW_ARROW},
        {1, 5, ID_REMARK_NEW_ELLIPSE},
        {1, 6, ID_REMARK_NEW_ELLIPSE}, // no such kind: the last one stays
        {0, 0, 0},                     // the cover has no remarks
    };
    for (const Case& c : cases)
    {
        view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, c.page);
        if (c.kind != static_cast<WPARAM>(-1))
            view.SendMessage(UM_REMARK_KIND, c.kind, 0);
        // Cleared after the page and the kind are set, so that only what the remark action causes
        // is compared.
        view.commands.clear();
        view.SendMessage(WM_COMMAND, ID_NOVEL_REMARK, 0);
        // The view receives the action itself first and then, on a spread, the command it turns
        // into. On the cover nothing follows.
        std::vector<UINT> expected = {ID_NOVEL_REMARK};
        if (c.command)
            expected.push_back(c.command);
        EXPECT_EQ(expected, view.commands) << c.page << " " << c.kind;
    }
    view.DestroyWindow();
}

// A tag that never closes, longer than a tag may be.
std::wstring RunawayTag()
{
    // 1100 characters after the opening mark and no closing one anywhere, so the end of the tag is
    // searched for in vain.
    return L"<" + std::wstring(1100, L'x') + L" more text";
}

TEST_F(NovelView, AProblemIsShownOnceAndDrawingIsNotReenteredUnderItsBox)
{
    struct Case
    {
        const char* what;
        std::wstring head;
        std::string pattern; // beside the page as pat.txt
    };
    // One problem lies in the page and is met on opening; the other lies in a pattern, which is
    // used again for every spread and so could be reported each time. The first head is longer
    // than 9000, so that page gets no paragraphs.
    const Case cases[] = {
        {"a flood of tag marks", std::wstring(50000, L'<'), ""},
        {"a runaway tag in a page pattern", L"<BACKGROUND BP=pat.txt>", Utf8(RunawayTag())},
    };
    for (const Case& c : cases)
    {
        g_capture->Clear();
        g_maxBoxDepth = 0;
        if (!c.pattern.empty())
            WriteBytes(m_dir + L"pat.txt", c.pattern);
        const std::wstring path = Page(L"hostile.txt", NovelPage(c.head, 9000));
        CHookView view;
        ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFE));
        // While a box is up the reader goes on clicking and the host on
        // sending page commands.
        g_whileBoxUp = [&view] {
            view.SendMessage(WM_COMMAND, ID_NOVEL_NEXT, 0);
            view.SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 2);
            view.RedrawPage();
        };
        ASSERT_EQ(0, view.OpenDocument(path.c_str(), nullptr)) << c.what;
        // The commands sent under the box ask for other pages; the view has to be on page 0 all
        // the same when the opening is over.
        const int shown = view.GetCurrentPage();
        // Further spreads are drawn to give the same problem the chance to be shown a second time.
        for (int i = 0; i < 3; ++i)
            view.SendMessage(WM_COMMAND, ID_NOVEL_NEXT, 0);
        view.SendMessage(WM_COMMAND, ID_NOVEL_PREVIOUS, 0);
        // The callback refers to this round's view, which goes at the end of the round, so it is
        // dropped before then.
        g_whileBoxUp = nullptr;
        EXPECT_EQ(1u, g_capture->Texts().size()) << c.what;
        EXPECT_EQ(1, g_maxBoxDepth) << c.what;
        EXPECT_EQ(1, view.maxDrawDepth) << c.what;
        EXPECT_EQ(0, shown) << c.what;
        ASSERT_FALSE(g_capture->Texts().empty());
        // Position 0: the message has to begin with these words.
        EXPECT_EQ(0u, g_capture->Texts()[0].find(L"Error Control sign")) << c.what;
        view.DestroyWindow();
        // Removed so that the pattern does not lie beside the page of another case; where none was
        // written the call simply fails.
        DeleteFileW((m_dir + L"pat.txt").c_str());
    }
}

} // namespace
