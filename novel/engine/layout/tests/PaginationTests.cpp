/*
 * Checks that a book is cut into spreads correctly and that any spread can then be drawn alone
 * from its page record. Book joins a layout with a recording sink and resources held in maps;
 * Paginate makes the records, after which GoToPage draws a spread and the tests compare the
 * recorded characters, fills and pictures. Settings made directly on the book record, such as the
 * cover or page size, come before Paginate. The comparison with one continuous walk ties the two
 * halves together: it fails if a record lacks state that an earlier page left behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LayoutChars.h"
#include "LayoutTestSupport.h"

namespace {

// Default page 1020 x 764 and margins: a page holds 28 lines of 26 cells.
const int kPageChars = 28 * 26;

// The characters change from one to the next and repeat after 300, so a page that begins one
// character off gives a different drawing.
std::wstring Ideographs(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += static_cast<WCHAR>(0x4E00 + i % 300);
    return text;
}

// Supplies just a size, which is what placement depends on. The drawing methods do nothing because
// the recording sink notes the target rectangles itself.
class CFakePicture : public CPagePicture
{
public:
    explicit CFakePicture(SIZE size) : m_size(size) {}
    SIZE GetSize() const override { return m_size; }
    void Draw(HDC, const RECT&) const override {}
    void DrawBlend(HDC, int, int, int, int, int) const override {}

private:
    SIZE m_size;
};

// Serves files and pictures from maps filled by the test. Names must match exactly, and a missing
// entry is reported as false or a null pointer.
class CMapResources : public CPageResources
{
public:
    std::map<std::wstring, std::vector<BYTE>> files;
    std::map<std::wstring, SIZE> pictures;
    int pictureRequests = 0;

    bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) override
    {
        auto found = files.find(name);
        if (found == files.end())
            return false;
        bytes = found->second;
        return true;
    }
    std::shared_ptr<const CPagePicture> LoadPicture(LPCWSTR name) override
    {
        // Counted before the lookup, so failed requests count as well. The test of a missing
        // background picture depends on this.
        ++pictureRequests;
        auto found = pictures.find(name);
        if (found == pictures.end())
            return nullptr;
        return std::make_shared<CFakePicture>(found->second);
    }
};

std::vector<BYTE> Utf16File(const std::wstring& text)
{
    // Begins with the byte order mark FF FE and then stores the low byte of each unit first.
    std::vector<BYTE> bytes = {0xFF, 0xFE};
    for (WCHAR c : text)
    {
        bytes.push_back(static_cast<BYTE>(c & 0xFF));
        bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return bytes;
}

// A complete book ready for Paginate. The layout is built from metrics, so metrics has to be
// declared before it.
struct Book
{
    CFixedMetrics metrics;
    CTestLayout layout{metrics};
    CRecordingSink sink;
    CMapResources resources;

    explicit Book(const std::wstring& body, int format = 0, int punctuation = 1)
    {
        layout.SetDrawSink(&sink);
        layout.SetResources(&resources);
        layout.SetHeadOptions(format, punctuation, L"255,255,233");
        // The prefix is seven characters long, so body text begins at offset 7 in the tests that
        // use offsets.
        layout.SetText(L"NOVBOOK" + body);
    }
    std::wstring Drawn() const
    {
        std::wstring text;
        for (const DrawnChar& c : sink.chars)
            text += c.units;
        return text;
    }
};

TEST(Paginate, SpreadCounts)
{
    struct Case
    {
        std::wstring body;
        int spreads;
    };
    // A page holds 28 x 26 = 728 characters and a spread 1456, so the 1457th character opens a
    // second spread. The two page-end tags split the text into three pages, which also need two
    // spreads. An empty book still has one spread.
    const Case cases[] = {
        {Ideographs(kPageChars), 1}, // ends with the first page: right page empty
        {Ideographs(kPageChars + 1), 1},
        {Ideographs(2 * kPageChars), 1},
        {Ideographs(2 * kPageChars + 1), 2},
        {Ideographs(4 * kPageChars), 2},
        {Ideographs(4 * kPageChars + 1), 3},
        {L"一<ENDPAGE>二<E>三", 2},
        {L"", 1},
    };
    for (const Case& c : cases)
    {
        Book book(c.body);
        book.layout.Paginate();
        EXPECT_EQ(c.spreads, book.layout.GetSpreadCount()) << c.body.size();
        EXPECT_EQ(c.spreads, book.layout.m_Book.m_Info.Page);
        EXPECT_TRUE(book.layout.reports.empty());
    }
}

TEST(Paginate, StopsAtTheSpreadLimitWithOneReport)
{
    std::wstring body;
    // Gives one page per round, which comes to 20 spreads more than the limit.
    for (int i = 0; i < 2 * kMaxSpreads + 40; ++i)
        body += L"一<E>";
    Book book(body);
    book.layout.Paginate();
    EXPECT_EQ(kMaxSpreads, book.layout.GetSpreadCount());
    ASSERT_EQ(1u, book.layout.reports.size());
    EXPECT_EQ(std::vector<std::wstring>{L"Too many pages..."}, book.layout.reports[0]);
}

TEST(Paginate, CoverAddsAHostPage)
{
    Book book(Ideographs(3 * kPageChars));
    wcscpy(book.layout.m_Book.m_Info.Cover, L"cover.jpg");
    book.layout.Paginate();
    // Three pages make two spreads, and the cover raises the host's page count to 3 without adding
    // a spread.
    EXPECT_EQ(2, book.layout.GetSpreadCount());
    EXPECT_EQ(3, book.layout.m_Book.m_Info.Page);

    book.layout.GoToPage(0);
    // With a cover, host page 0 is the cover and the current spread reads -1; host page 1 is
    // spread 0. No picture is registered under the cover's name, so the colour fill is what gets
    // drawn.
    EXPECT_EQ(-1, book.layout.GetCurrentSpread());
    ASSERT_FALSE(book.sink.fillColors.empty());
    EXPECT_EQ(RGB(255, 255, 233), book.sink.fillColors.back());
    EXPECT_TRUE(book.sink.chars.empty());
    book.layout.GoToPage(1);
    EXPECT_EQ(0, book.layout.GetCurrentSpread());
    EXPECT_FALSE(book.sink.chars.empty());
    EXPECT_EQ((std::vector<int>{0, 1}), book.layout.pagesChanged);

    // The result is a host page, so the first body character is on page 1 and the start of the
    // third text page on page 2. An offset past the end gives 0.
    EXPECT_EQ(1, book.layout.FindSpreadOfOffset(7));
    EXPECT_EQ(2, book.layout.FindSpreadOfOffset(7 + 2 * kPageChars));
    EXPECT_EQ(0, book.layout.FindSpreadOfOffset(1 << 30));
}

TEST(GoToPage, IgnoresPagesOutOfRangeAndRedrawsOnlyOnRequest)
{
    Book book(Ideographs(3 * kPageChars));
    book.layout.Paginate();
    // Two spreads allow pages 0 and 1. The calls with -1 and 2 must neither draw nor notify the
    // host.
    book.layout.GoToPage(-1);
    book.layout.GoToPage(2);
    EXPECT_TRUE(book.layout.pagesChanged.empty());
    book.layout.GoToPage(1);
    const size_t drawn = book.sink.chars.size();
    // The second spread holds just the third page, so one page of characters is drawn. Asking for
    // the same page again adds nothing, while DrawPage draws it once more.
    EXPECT_EQ(static_cast<size_t>(kPageChars), drawn);
    book.layout.GoToPage(1);
    EXPECT_EQ(drawn, book.sink.chars.size());
    book.layout.DrawPage(FALSE);
    EXPECT_EQ(2 * drawn, book.sink.chars.size());
    // Shown: objects made again; redrawn in place: objects kept.
    EXPECT_EQ(L"delete,destroy,remarks0,remarks1,create,delete,remarks0,remarks1,", book.layout.hooks);
}

// A tag that never closes ends the text where it begins: the spread shows
// what stands before it, whether the tag runs to the end of the text or
// grows too long to be a tag with text after it.
TEST(GoToPage, TextBeforeATagThatNeverClosesIsDrawn)
{
    // The attribute alone is 1100 characters long, so the closing bracket comes too late for this
    // to count as a tag.
    const std::wstring overlong = L"<FONT NAME=\"" + std::wstring(1100, L'长') + L"\">后文";
    const struct
    {
        const char* what;
        std::wstring body;
        int format;
        std::wstring drawn;
        size_t reports;
    } cases[] = {
        {"too long, text after it", L"前文" + overlong, 0, L"前文", 1},
        {"too long, vertical", L"前文" + overlong, 1, L"前文", 1},
        {"too long, after a line", L"一行\r前文" + overlong, 0, L"一行前文", 1},
        {"open to the end", L"前文<FONT NAME=a", 0, L"前文", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Book book(c.body, c.format);
        book.layout.Paginate();
        EXPECT_EQ(1, book.layout.GetSpreadCount());
        EXPECT_EQ(c.reports, book.layout.reports.size());
        book.sink.Clear();
        book.layout.GoToPage(0);
        std::wstring drawn = c.drawn;
        if (c.format)
            for (WCHAR& ch : drawn)
                ch = VerticalForm(ch);
        EXPECT_EQ(drawn, book.Drawn());
    }
}

// Laying the whole book out in one continuous draw walk gives, spread by
// spread, exactly what GoToPage draws from the page records.
void ExpectRecordsMatchStraightWalk(const std::wstring& body, int format, int punctuation = 1)
{
    Book book(body, format, punctuation);
    book.layout.Paginate();
    const int spreads = book.layout.GetSpreadCount();
    // A short book would hardly test the records, so the body has to fill at least four spreads.
    ASSERT_GT(spreads, 3);

    std::vector<std::vector<DrawnChar>> straight;
    {
        // A second book keeps the walk's state apart from the paginated one. Its sink pointer is
        // set directly, and the walk advances by LayOutText alone, without page records.
        Book walk(body, format, punctuation);
        CPageLayout& l = walk.layout;
        walk.layout.m_pSink = &walk.sink;
        l.ResetLayoutState();
        l.m_State.vertical = format;
        const std::wstring& text = l.GetText();
        int offset = 7;
        const SIZE page = PageSizeOf(l.m_Book.m_Info);
        for (;;)
        {
            RECT left, right;
            // Worked out again for each spread, because tags met on earlier pages may have changed
            // the margins in the layout state.
            SpreadRects(l.m_State, page, left, right);
            const size_t mark = walk.sink.chars.size();
            // Read once before the first page, so both pages of a spread follow the same order:
            // right page first in vertical writing, left page first otherwise.
            const bool vertical = l.m_State.vertical != 0;
            int n = l.LayOutText(text.c_str(), offset, vertical ? right : left, TRUE, TRUE);
            offset += n;
            // A page may return 0 while a note is still running, so the walk ends only when both
            // the text and the note are done.
            bool more = n > 0 || l.m_State.noteContinuation;
            if (more)
            {
                n = l.LayOutText(text.c_str(), offset, vertical ? left : right, TRUE, TRUE);
                offset += n;
                more = n > 0 || l.m_State.noteContinuation;
            }
            // The sink gathers the whole book; the part added since mark is this spread.
            straight.emplace_back(walk.sink.chars.begin() + mark, walk.sink.chars.end());
            if (!more)
                break;
        }
    }
    ASSERT_EQ(static_cast<size_t>(spreads), straight.size());
    for (int s = spreads - 1; s >= 0; --s) // backwards: no state carried over
    {
        book.sink.Clear();
        book.layout.GoToPage(s);
        // The whole list is compared, so position, character and turning all have to agree.
        EXPECT_TRUE(book.sink.chars == straight[s]) << "spread " << s;
    }
}

// Changes size, weight, line step and word step from chapter to chapter, and the margins once in
// the middle. These settings stay in force over page ends, so a record that missed one would shift
// the later drawing. The mixed brackets, quotes and Latin words bring in the line breaking rules.
std::wstring MixedBody()
{
    std::wstring body;
    for (int i = 0; i < 12; ++i)
    {
        body += L"<FONT S=" + std::to_wstring(14 + i % 5 * 2) + L" B=" + std::to_wstring(i % 2) + L">";
        body += L"<ALIGN MODE=C>第" + std::to_wstring(i) + L"章\r</FONT>";
        body += L"<PAGE LS=" + std::to_wstring(22 + i % 3) + L" WS=" + std::to_wstring(i % 3) + L">";
        if (i == 5)
            body += L"<PAGE LM=80 RM=30 UM=40>";
        for (int k = 0; k < 6; ++k)
            body += L"\u3000\u3000" + Ideographs(60 + 7 * k) + L"\uFF0C“引号”（括号）Latin words here." +
                    Ideographs(31) + L"\u3002\r";
    }
    return body;
}

TEST(GoToPage, RecordsGiveTheSameDrawingAsAStraightWalk)
{
    ExpectRecordsMatchStraightWalk(MixedBody(), 0);
}

TEST(GoToPage, RecordsGiveTheSameDrawingInVerticalWriting)
{
    ExpectRecordsMatchStraightWalk(MixedBody(), 1);
}

// Two-line notes that run over columns, pages and spreads continue from
// the note continuation kept in the page records.
TEST(GoToPage, RecordsContinueNotesAcrossPages)
{
    std::wstring body;
    // The notes grow from 2000 to 4100 characters and start after text of different lengths, so
    // they are broken at different places on the page.
    for (int i = 0; i < 4; ++i)
        body += Ideographs(300 + 50 * i) + L"@{" + Ideographs(2000 + 700 * i) + L"@}" + Ideographs(90) + L"\r";
    ExpectRecordsMatchStraightWalk(body, 1, 0);
    Book book(body, 1, 0);
    book.layout.Paginate();
    int continued = 0;
    for (const PageRecord& record : book.layout.GetRecords())
        continued += record.noteContinuation != 0;
    // Makes sure the comparison above tested something: at least one page really has to begin
    // inside a note.
    EXPECT_GT(continued, 0);
}

// A note that never closes, on pages that take four of its characters
// each: every page goes on with the note where the one before stopped, so
// pagination must not read the whole note again for each page (a note of
// a million characters then took hours to stop at the page limit).
TEST(Paginate, UnclosedNoteOnTinyPagesEnds)
{
    const struct
    {
        int chars;
        bool pageLimit; // the note goes on past the last page the book may have
    } cases[] = {{50000, false}, {1000000, true}};
    // At about four characters a page, 50,000 characters need some 12,500 pages or 6,250 spreads
    // and end within the book. A million would need about 125,000 spreads, so that case ends with
    // the page limit's report.
    for (const auto& c : cases)
    {
        const std::wstring note = Ideographs(c.chars);
        Book book(L"{" + note, 1, 0);
        book.layout.m_Book.m_Info.PageSize[0] = 200;
        book.layout.m_Book.m_Info.PageSize[1] = 120;
        book.layout.Paginate();
        const int spreads = book.layout.GetSpreadCount();
        ASSERT_GT(spreads, 1000) << c.chars;
        EXPECT_EQ(c.pageLimit ? 1u : 0u, book.layout.reports.size()) << c.chars;
        // The last spread goes on with the note: the end of the note when it
        // ends within the book.
        book.sink.Clear();
        book.layout.GoToPage(spreads - 1);
        const std::wstring drawn = book.Drawn();
        ASSERT_FALSE(drawn.empty()) << c.chars;
        // A note that ends in the book must finish on the last spread, so the drawn text equals
        // its tail. At the page limit the spread stops somewhere inside the note, and it is enough
        // that the drawn text is an unbroken piece of it.
        if (!c.pageLimit)
            EXPECT_EQ(note.substr(note.size() - drawn.size()), drawn);
        else
            EXPECT_NE(std::wstring::npos, note.find(drawn)) << c.chars;
    }
}

TEST(Paginate, TitlesPartsAndLabels)
{
    // The first title's text fills one spread exactly, which pushes the second title and the
    // labels into spread 1.
    const std::wstring body = L"<TITLE NAME=一 PART=上>" + Ideographs(2 * kPageChars) +
                              L"\r<TITLE NAME=二><LABEL NAME=Content>" + Ideographs(100) +
                              L"<LABEL NAME=CONTENT><LABEL NAME=end>";
    Book book(body);
    book.layout.Paginate();
    ASSERT_EQ(2, book.layout.GetSpreadCount());
    EXPECT_EQ((std::vector<std::wstring>{L"一", L"二"}), book.layout.m_Titles);
    EXPECT_EQ((std::vector<std::wstring>{L"上"}), book.layout.m_Parts);
    // Three tags give two labels because "Content" and "CONTENT" differ only in case. FindLabel
    // ignores case too; it returns the page the label is on, here 1 for both, or -1 for an unknown
    // name.
    EXPECT_EQ(2u, book.layout.m_Labels.size());
    EXPECT_EQ(1, book.layout.FindLabel(L"content"));
    EXPECT_EQ(1, book.layout.FindLabel(L"End"));
    EXPECT_EQ(-1, book.layout.FindLabel(L"none"));
    EXPECT_EQ(0, book.layout.GetRecords()[0].titleIndex);
    EXPECT_EQ(1, book.layout.GetRecords()[1].titleIndex);

    // Paginating again builds the same collections.
    book.layout.Paginate();
    // Still two: the collections are emptied before they are filled again.
    EXPECT_EQ(2u, book.layout.m_Titles.size());
}

TEST(Paginate, BackgroundRecordsStopAt255)
{
    std::wstring body;
    for (int i = 1; i <= 257; ++i)
        body += L"<BACKGROUND MODE=" + std::to_wstring(i) + L">";
    body += L"一";
    Book book(body);
    book.layout.Paginate();
    EXPECT_EQ(255, book.layout.m_nBackgroundCount);
    // Slots up to 254 keep the tag of the same number. Once 255 is reached the count stands still
    // and later tags overwrite that slot, so the 257th tag is the one left in it and the one the
    // page uses.
    EXPECT_EQ(257, book.layout.m_Backgrounds[255].mode);
    EXPECT_EQ(254, book.layout.m_Backgrounds[254].mode);
    EXPECT_EQ(255, book.layout.GetRecords()[0].backgroundIndex);
}

TEST(DrawPage, PatternsExpandPlaceholders)
{
    struct Case
    {
        std::wstring pattern;
        int spread;
        std::wstring drawn;
    };
    // The left page of spread s is numbered 2 x s + 1 plus the offset: 2 x 3 + 1 + 10 = 17 for
    // spread 3. PAGE counts spreads instead, so spread 2 gives 2 + 1 + 10 = 13. An empty part name
    // leaves nothing behind the last dash, and an unknown placeholder is drawn as written.
    const Case cases[] = {
        {L"%LPAGE% %CN_LPAGE%", 3, L"17 \u4E00\u4E03"},
        {L"%PAGE%/%UPAGE%/%RPAGE%", 0, L"11/12/12"},
        {L"<DRAWTEXT TEXT=PAGE RECT=\"0,0,99,20\">", 2, L"13"},
        {L"%BOOKNAME%-%TITLE%-%PART%", 1, L"B-T-"},
        {L"%PAGES%", 0, L"%PAGES%"},
    };
    for (const Case& c : cases)
    {
        Book book(L"<BACKGROUND PAGEOFFSET=10 BP=before.txt><TITLE NAME=T>" + Ideographs(8 * kPageChars));
        wcscpy(book.layout.m_Book.m_Info.BookName, L"B");
        book.resources.files[L"before.txt"] = Utf16File(c.pattern);
        book.layout.Paginate();
        book.layout.GoToPage(c.spread);
        ASSERT_GE(book.sink.chars.size(), c.drawn.size());
        // The pattern is drawn before the page text, so it has to be the beginning of what was
        // recorded.
        EXPECT_EQ(c.drawn, book.Drawn().substr(0, c.drawn.size())) << c.pattern;
    }
}

TEST(DrawPage, DrawTextPageNumbersWithoutOffset)
{
    // Without an offset, spread 2 is number 3, and its pages are 5 and 6.
    const std::pair<const char*, const wchar_t*> cases[] = {{"PAGE", L"3"}, {"LPAGE", L"5"}, {"RPAGE", L"6"}};
    for (const auto& c : cases)
    {
        Book book(L"<BACKGROUND AP=after.txt>" + Ideographs(6 * kPageChars));
        // This pattern file is UTF-8 with its byte order mark, whereas the placeholder test uses
        // UTF-16.
        const std::string utf8 = std::string("\xEF\xBB\xBF<DRAWTEXT TEXT=") + c.first + " RECT=\"0,0,99,9\">";
        book.resources.files[L"after.txt"] = std::vector<BYTE>(utf8.begin(), utf8.end());
        book.layout.Paginate();
        book.layout.GoToPage(2);
        const std::wstring drawn = book.Drawn();
        // An AP pattern is drawn after the text, so its single digit is the last character
        // recorded.
        EXPECT_EQ(c.second, drawn.substr(drawn.size() - 1)) << c.first;
    }
}

TEST(DrawPage, UnloadableBackgroundPictureFallsBackToColourOnce)
{
    Book book(L"<BACKGROUND IMAGE=missing.jpg COLOR=\"1,2,3\">" + Ideographs(6 * kPageChars));
    book.layout.Paginate();
    book.layout.GoToPage(0);
    book.layout.GoToPage(1);
    // Two spreads are drawn but the picture is asked for once, so the failed load is remembered.
    // Both spreads still get the colour fill.
    EXPECT_EQ(1, book.resources.pictureRequests);
    ASSERT_EQ(2u, book.sink.fillColors.size());
    EXPECT_EQ(RGB(1, 2, 3), book.sink.fillColors[0]);
    EXPECT_EQ(RGB(1, 2, 3), book.sink.fillColors[1]);
}

TEST(DrawPage, BackgroundPictureTilesCentredOrStretches)
{
    for (int mode = 0; mode < 2; ++mode)
    {
        Book book(L"<BACKGROUND IMAGE=tile.jpg MODE=" + std::to_wstring(mode) + L">" + Ideographs(10));
        book.resources.pictures[L"tile.jpg"] = SIZE{300, 200};
        book.layout.Paginate();
        book.layout.GoToPage(0);
        // The picture covers the whole page in both modes, so no colour is filled beneath it.
        EXPECT_TRUE(book.sink.fills.empty());
        if (mode)
        {
            ASSERT_EQ(1u, book.sink.pictures.size());
            EXPECT_EQ(1020, book.sink.pictures[0].right);
            EXPECT_EQ(764, book.sink.pictures[0].bottom);
            continue;
        }
        // Five tiles each way. Across, the middle tile begins at 360 and two tiles before it give
        // -240; down, 282 - 400 = -118. Tile 12 is the third in the third row, the one in the
        // centre.
        ASSERT_EQ(25u, book.sink.pictures.size());
        EXPECT_EQ(-240, book.sink.pictures[0].left);
        EXPECT_EQ(-118, book.sink.pictures[0].top);
        EXPECT_EQ((1020 - 300) / 2, book.sink.pictures[12].left); // the middle tile
        EXPECT_EQ((764 - 200) / 2, book.sink.pictures[12].top);
    }
}

TEST(DrawPage, FoldIsBlendedDownTheMiddle)
{
    Book book(Ideographs(10));
    CFakePicture fold(SIZE{36, 32});
    book.layout.SetFoldPicture(&fold);
    book.layout.Paginate();
    book.layout.GoToPage(0);
    // Pieces 32 high are laid down the 764-pixel page: 23 whole ones and one more for the rest.
    ASSERT_EQ(764u / 32 + 1, book.sink.blends.size());
    EXPECT_EQ(1020 / 2 - 18, book.sink.blends[1].x);
    EXPECT_EQ(32, book.sink.blends[1].y);
}

TEST(DrawCover, CoverFitsTheClientAreaCentred)
{
    struct Case
    {
        const wchar_t* coverBk;
        SIZE cover;
        COLORREF fill;
        RECT drawn;
    };
    // A cover that is too large is scaled down in proportion: 2040 x 764 halves to 1020 x 382,
    // leaving 191 above and below. The small one keeps its size and is just centred. An empty or
    // malformed colour gives white.
    const Case cases[] = {
        {L"1,2,3", {2040, 764}, RGB(1, 2, 3), {0, 191, 1020, 573}},
        {L"", {100, 50}, RGB(255, 255, 255), {460, 357, 560, 407}},
        {L"1,x", {100, 1528}, RGB(255, 255, 255), {485, 0, 535, 764}},
    };
    for (const Case& c : cases)
    {
        Book book(Ideographs(10));
        // Replaces the colour that Book's constructor has set.
        book.layout.SetHeadOptions(0, 1, c.coverBk);
        wcscpy(book.layout.m_Book.m_Info.Cover, L"cover.jpg");
        book.resources.pictures[L"cover.jpg"] = c.cover;
        book.layout.Paginate();
        book.layout.GoToPage(0);
        ASSERT_EQ(1u, book.sink.fillColors.size());
        EXPECT_EQ(c.fill, book.sink.fillColors[0]);
        ASSERT_EQ(1u, book.sink.pictures.size());
        const RECT& r = book.sink.pictures[0];
        EXPECT_EQ(c.drawn.left, r.left) << c.cover.cx;
        EXPECT_EQ(c.drawn.top, r.top);
        EXPECT_EQ(c.drawn.right, r.right);
        EXPECT_EQ(c.drawn.bottom, r.bottom);
    }
}

} // namespace

// Pages of 200 x 120 have room for one column. A page that began with the
// book's HEAD tag ended after it, empty, and the next page took its text.
TEST(DrawPage, ATinyVerticalPageBeginningWithATagTakesItsText)
{
    std::wstring chars;
    for (int i = 0; i < 40; ++i)
        chars += static_cast<WCHAR>(0x4E00 + i);
    const struct
    {
        const char* what;
        std::wstring body;
        int punctuation;
    } cases[] = {
        {"text", L"<HEAD WIDTH=200 HEIGHT=120 FORMAT=1>" + chars, 1},
        {"a note", L"<HEAD WIDTH=200 HEIGHT=120 FORMAT=1 PUNCTUATION=0>{" + chars, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Book book(c.body, 1, c.punctuation);
        // The record is given the same size as the HEAD tag names, before pagination.
        book.layout.m_Book.m_Info.PageSize[0] = 200;
        book.layout.m_Book.m_Info.PageSize[1] = 120;
        book.layout.Paginate();
        book.layout.GoToPage(0);
        int left = 0, right = 0;
        // Both pages are 100 wide, so x alone tells them apart. Text on both sides shows that
        // neither page was left empty.
        for (const DrawnChar& d : book.sink.chars)
            ++(d.x < 100 ? left : right);
        EXPECT_GT(right, 0) << book.Drawn().size() << " drawn";
        EXPECT_GT(left, 0);
        ASSERT_FALSE(book.sink.chars.empty());
        // Vertical books begin on the right page, so the first character drawn must be the first
        // of the text and stand at x 100 or beyond.
        EXPECT_EQ(std::wstring(1, chars[0]), book.sink.chars[0].units) << "the book starts on the right page";
        EXPECT_GE(book.sink.chars[0].x, 100);
    }
}
