// The records behind a page's objects, without a screen: hot areas, event
// links, media slots, object tags and pictures drawn with the IMAGE options.
#include <gtest/gtest.h>

#include "Canvas.h"
#include "EventLink.h"
#include "GifDecoder.h"
#include "GifWriter.h"
#include "HotAreaTable.h"
#include "ImageBuffer.h"
#include "MediaSlots.h"
#include "ObjectTags.h"

#include <string>

namespace {

// ---------------------------------------------------------------- hot areas

void AddArea(CHotAreaTable& table, int left, const wchar_t* event)
{
    // Begin hands out the record to fill, and it counts as an area only after Commit. The
    // rectangle's right and bottom edges lie outside it.
    HotArea& area = table.Begin();
    SetHotAreaText(area.event, event);
    area.rect = {left, 0, left + 10, 10};
    table.Commit();
}

TEST(HotAreaTable, TheFirstAreaMadeWinsAndOnlyCommittedAreasCount)
{
    CHotAreaTable table;
    AddArea(table, 0, L"first");
    AddArea(table, 5, L"second"); // overlaps the first from x 5 to 9
    EXPECT_EQ(0, table.HitTest({7, 5}));
    EXPECT_EQ(1, table.HitTest({12, 5}));
    EXPECT_EQ(-1, table.HitTest({15, 5})); // right edge is outside
    // A record being filled is not hit.
    table.Begin().rect = {100, 0, 110, 10};
    EXPECT_EQ(-1, table.HitTest({105, 5}));
}

TEST(HotAreaTable, BeginEmptiesWhatATagThatMadeNoAreaLeft)
{
    CHotAreaTable table;
    // Filled but never committed, so the next Begin hands out a record again and must wipe this
    // text first.
    SetHotAreaText(table.Begin().message, L"stale");
    EXPECT_EQ(0, table.Begin().message[0]);
}

TEST(HotAreaTable, AfterTheLastRecordOnlyAreasMadeSinceCount)
{
    CHotAreaTable table;
    // Fills the table to its last record, after which the next free index is back at 0 and the old
    // areas stop answering.
    for (int i = 0; i < kHotAreas; ++i)
        AddArea(table, 0, L"old");
    EXPECT_EQ(0, table.GetNext());
    EXPECT_EQ(-1, table.HitTest({5, 5}));
    // The new area takes index 0 while the other records still hold old data; the last check makes
    // sure those are not searched.
    AddArea(table, 20, L"new");
    EXPECT_EQ(0, table.HitTest({25, 5}));
    EXPECT_EQ(-1, table.HitTest({5, 5}));
}

TEST(HotAreaTable, TextsAreCutToTheirFields)
{
    HotArea area;
    // One unit less than the field, because the terminating zero must fit as well.
    SetHotAreaText(area.message, std::wstring(300, L'm').c_str());
    EXPECT_EQ(static_cast<size_t>(kHotAreaTextUnits - 1), wcslen(area.message));
}

// ---------------------------------------------------------------- event links

TEST(EventLink, PageAndLabelLinksBecomeHostPages)
{
    // One link with the view it is met in: current is the spread on show, count the number of
    // spreads, made the expected return value and stored the text kept for the area.
    struct Case
    {
        const wchar_t* text;
        int current, count;
        bool cover;
        bool made;
        const wchar_t* stored;
    };
    // Pages 5 and 6 share spread 2, so both become host page 2, and a cover moves host pages up by
    // one. NEXT on the last spread and PREV on the first stay where they are. Text without a known
    // prefix is stored as it is, while a negative page or an unknown label makes no area.
    const Case cases[] = {
        {L"PAGE:\\\\5", 0, 10, false, true, L"PAGE:\\\\2"},
        {L"PAGE:\\\\5", 0, 10, true, true, L"PAGE:\\\\3"},
        {L"page:\\\\6", 0, 10, false, true, L"PAGE:\\\\2"},
        {L"PAGE:\\\\NEXT", 9, 10, false, true, L"PAGE:\\\\9"},
        {L"PAGE:\\\\NEXT", 3, 10, true, true, L"PAGE:\\\\5"},
        {L"PAGE:\\\\prev", 0, 10, false, true, L"PAGE:\\\\0"},
        {L"PAGE:\\\\PREV", 4, 10, false, true, L"PAGE:\\\\3"},
        {L"PAGE:\\\\-7", 0, 10, false, false, L""},
        {L"LABE:\\\\content", 0, 10, false, true, L"PAGE:\\\\4"},
        {L"LABE:\\\\CONTENT", 0, 10, true, true, L"PAGE:\\\\5"},
        {L"LABE:\\\\nowhere", 0, 10, false, false, L""},
        {L"PAGE:\\\\", 0, 10, false, false, L""}, // seven characters: no area
        {L"WAVE:\\\\a.wav", 0, 10, false, true, L"WAVE:\\\\a.wav"},
        {L"whatever you like", 0, 10, false, true, L"whatever you like"},
    };
    EventPages pages;
    // Labels resolve to a spread, not a page number: 4 is stored as host page 4, or 5 with a
    // cover. Here -1 says the label is unknown.
    pages.findLabel = [](const wchar_t* name) { return _wcsicmp(name, L"Content") == 0 ? 4 : -1; };
    for (const Case& c : cases)
    {
        pages.currentSpread = c.current;
        pages.spreadCount = c.count;
        pages.cover = c.cover;
        // Fresh for each case, since refused links are expected to leave it empty.
        std::wstring stored;
        EXPECT_EQ(c.made, ConvertEvent(c.text, pages, stored)) << c.text;
        EXPECT_EQ(c.stored, stored) << c.text;
    }
}

TEST(EventLink, AViewOfOnePageASpreadCountsPageNumbersItsOwnWay)
{
    EventPages pages;
    pages.spreadCount = 10;
    pages.cover = true;
    // Replaces the default of two pages to a spread: page 5 is spread 4 here instead of 2.
    pages.spreadOfPage = [](int page) { return page - 1; };
    std::wstring stored;
    ASSERT_TRUE(ConvertEvent(L"PAGE:\\\\5", pages, stored));
    EXPECT_EQ(L"PAGE:\\\\5", stored); // page 5 is spread 4, host page 5 after the cover
    // Page 0 turns into spread -1 with this function and has to be refused.
    EXPECT_FALSE(ConvertEvent(L"PAGE:\\\\0", EventPages{0, 10, false, nullptr, pages.spreadOfPage}, stored));
}

TEST(EventLink, StoredEventsAndArgumentsAreCut)
{
    // The text has 407 characters, 400 of them after the prefix. The stored event and the argument
    // are cut to separate limits, so both are checked.
    const std::wstring longEvent = L"HTTP://" + std::wstring(400, L'a');
    std::wstring stored;
    ASSERT_TRUE(ConvertEvent(longEvent.c_str(), EventPages(), stored));
    EXPECT_EQ(static_cast<size_t>(kEventStoredChars), stored.size());
    EXPECT_EQ(static_cast<size_t>(kEventArgumentChars), ReadEventLink(longEvent.c_str()).argument.size());
}

TEST(EventLink, PrefixesAreKnownWithoutRegardToCase)
{
    // The separator belongs to the prefix: two backslashes, or two slashes for HTTP. A mixed pair,
    // or a prefix with nothing after it, gives EVENT_UNKNOWN and an empty argument.
    const struct
    {
        const wchar_t* text;
        EventKind kind;
        const wchar_t* argument;
    } cases[] = {
        {L"PAGE:\\\\3", EVENT_PAGE, L"3"},         {L"labe:\\\\x", EVENT_LABEL, L"x"},
        {L"Book:\\\\b.ovk", EVENT_BOOK, L"b.ovk"}, {L"FILE:\\\\p.txt", EVENT_FILE, L"p.txt"},
        {L"PICK:\\\\f.doc", EVENT_PICK, L"f.doc"}, {L"WAVE:\\\\s.wav", EVENT_WAVE, L"s.wav"},
        {L"PLAY:\\\\1,2", EVENT_PLAY, L"1,2"},     {L"http://a.b/c", EVENT_HTTP, L"a.b/c"},
        {L"FTP://a.b/c", EVENT_UNKNOWN, L""},      {L"PAGE:\\\\", EVENT_UNKNOWN, L""},
        {L"PAGE:/\\3", EVENT_UNKNOWN, L""},
    };
    for (const auto& c : cases)
    {
        const EventLink link = ReadEventLink(c.text);
        EXPECT_EQ(c.kind, link.kind) << c.text;
        EXPECT_EQ(c.argument, link.argument) << c.text;
    }
}

TEST(EventLink, OnlyWellFormedWebAddressesAreOpened)
{
    // Accepted text only gets the scheme put in front. Refused are drive and share paths,
    // backslashes, blanks, quotes, a user name before the host, characters beyond ASCII, empty
    // host parts as in a..com, and ports that are empty, too large or not numeric. A drive path
    // fails in the port position: after "C:" no number follows.
    const struct
    {
        const wchar_t* argument;
        const wchar_t* address; // empty: refused
    } cases[] = {
        {L"www.example.com", L"http://www.example.com"},
        {L"www.example.com/a/b.html?x=1&y=2#top", L"http://www.example.com/a/b.html?x=1&y=2#top"},
        {L"example.com:8080/", L"http://example.com:8080/"},
        {L"C:\\Windows\\System32\\calc.exe", L""},
        {L"C:/Windows/System32/calc.exe", L""},
        {L"\\\\server\\share\\x.exe", L""},
        {L"a.com/\"; calc", L""},
        {L"a.com/x y", L""},
        {L"a.com/x\ty", L""},
        {L"a.com\\x", L""},
        {L"user@a.com/", L""},
        {L"", L""},
        {L"/path-only", L""},
        {L".a.com", L""},
        {L"a..com", L""},
        {L"a.com:/", L""},
        {L"a.com:99999999/", L""},
        {L"file.txt:stream", L""},
        {L"a.com/\x4E2D", L""},
    };
    for (const auto& c : cases)
    {
        std::wstring address;
        // An empty expected address stands for a refusal, so one column gives both the return
        // value and the text.
        EXPECT_EQ(c.address[0] != 0, MakeHttpAddress(c.argument, address)) << c.argument;
        EXPECT_EQ(c.address, address) << c.argument;
    }
}

TEST(EventLink, PlayRangesNeedAComma)
{
    double start = -1, end = -1;
    // A lone number is no range, although it could be read as a start.
    EXPECT_FALSE(ReadPlayRange(L"12.5", start, end));
    ASSERT_TRUE(ReadPlayRange(L"1.25,3.5", start, end));
    EXPECT_DOUBLE_EQ(1.25, start);
    EXPECT_DOUBLE_EQ(3.5, end);
}

TEST(EventLink, ProgramsAndScriptsAreRunnableDocumentsAreNot)
{
    // The last extension decides, without regard to case, and a name without one counts as
    // runnable. So "exe.txt" below is a document.
    for (const wchar_t* name : {L"setup.exe", L"a.BAT", L"x.cmd", L"y.lnk", L"z.vbs", L"w.js", L"noextension"})
        EXPECT_TRUE(IsRunnableFileName(name)) << name;
    for (const wchar_t* name : {L"notes.txt", L"table.xls", L"photo.jpg", L"paper.doc", L"exe.txt"})
        EXPECT_FALSE(IsRunnableFileName(name)) << name;
}

// ---------------------------------------------------------------- media slots

TEST(MediaSlots, SixtyTwoObjectsFitAndTheirWorkCopiesAreHandedBack)
{
    CMediaSlots slots;
    EXPECT_EQ(L"MEDIA", slots.Player().kind);
    // Slot 0 belongs to the player from the start, which is why an empty set already counts 1 and
    // the loop begins at 1.
    EXPECT_EQ(1, slots.GetCount());
    for (int i = 1; i < kSlotsFull; ++i)
    {
        // Next only offers a slot to fill; Take follows once the fields are set.
        MediaSlot* slot = slots.Next();
        ASSERT_NE(nullptr, slot) << i;
        slot->kind = L"GIF";
        slot->file = L"w\\" + std::to_wstring(i) + L".gif";
        slot->ownsFile = i % 2 == 0;
        slots.Take();
    }
    EXPECT_TRUE(slots.IsFull());
    // A full set answers with null, so callers must test the pointer before they write to it.
    EXPECT_EQ(nullptr, slots.Next());
    std::vector<std::wstring> toDelete;
    // Hands the names of owned files to the caller's list and empties the object slots. The player
    // keeps slot 0, so the count goes back to 1.
    slots.ReleaseObjects(toDelete);
    EXPECT_EQ(31u, toDelete.size()); // the even ones owned their copies
    EXPECT_EQ(1, slots.GetCount());
    EXPECT_TRUE(slots.At(2).kind.empty());
    EXPECT_TRUE(slots.At(2).file.empty());
}

TEST(MediaSlots, BackgroundMusicIsAnInvisiblePlayerThatOutlivesPages)
{
    CMediaSlots slots;
    std::vector<std::wstring> toDelete;
    slots.SetPlayerDefaults({10, 20});
    // Only a position is given, and the right edge at 10 + 100 shows the default width.
    EXPECT_EQ(110, slots.Player().rect.right);
    EXPECT_EQ(0, slots.Player().Parameter(PLAYER_LIFE));
    // The flag says the player owns this file, which is what puts the name on a deletion list
    // later.
    slots.SetBackgroundMusic(L"w\\1-a.mid", true, toDelete);
    const MediaSlot& player = slots.Player();
    EXPECT_EQ(-1, player.Parameter(PLAYER_DISPLAY_MODE));
    EXPECT_EQ(0, player.Parameter(PLAYER_CONTROL));
    EXPECT_EQ(255, player.Parameter(PLAYER_PLAY_COUNT));
    EXPECT_EQ(1, player.Parameter(PLAYER_LIFE));
    EXPECT_EQ(1, player.Parameter(PLAYER_AUTO));
    // Music has nothing to show, so the default rectangle set above must be gone.
    EXPECT_TRUE(IsRectEmpty(&player.rect));
    EXPECT_TRUE(toDelete.empty());
    // A second tag's music replaces the first, whose copy goes.
    slots.SetBackgroundMusic(L"w\\2-b.mid", true, toDelete);
    ASSERT_EQ(1u, toDelete.size());
    EXPECT_EQ(L"w\\1-a.mid", toDelete[0]);
    // Emptied so that the next check sees only what ReleasePlayer adds.
    toDelete.clear();
    slots.ReleasePlayer(toDelete);
    EXPECT_EQ(std::vector<std::wstring>{L"w\\2-b.mid"}, toDelete);
    // The slot is set up again as a player and not left without a kind.
    EXPECT_EQ(L"MEDIA", slots.Player().kind);
}

// ---------------------------------------------------------------- object tags

TagRecord Tag(const wchar_t* text)
{
    TagRecord record;
    ParseTag(text, record);
    return record;
}

TEST(ObjectTags, ImageOptionsReadInOrderLaterOnesWinning)
{
    // RECT sets position 10,20 and size 110 - 10 = 100 by 70 - 20 = 50; the later X then replaces
    // only the left edge. SCALE is merely recorded here and leaves the size at 100 x 50. The point
    // passed in is the position used when the tag names none.
    const ImageTagOptions a = ReadImageTag(
        Tag(L"IMAGE NAME=\"a-very-long-picture-name-of-forty-chars.jpg\" RECT=\"10,20,110,70\" X=15 "
            L"SRCRECT=\"1,2,11,22\" "
            L"SCALE=50 GRAY=1 TRUN=2 TRANS=30 TRANSCOLOR=\"255,255,255\" TRANSCM=8 EVENT=\"PAGE:\\\\3\" MESSAGE=hi"),
        POINT{5, 6});
    EXPECT_EQ(static_cast<size_t>(kObjectNameChars), a.name.size());
    EXPECT_EQ(15, a.position.x);
    EXPECT_EQ(20, a.position.y);
    EXPECT_EQ(100, a.size.cx);
    EXPECT_EQ(50, a.size.cy);
    EXPECT_TRUE(a.hasSource);
    // The source rectangle keeps width and height in right and bottom: 11 - 1 = 10 and 22 - 2 =
    // 20.
    EXPECT_EQ(10, a.source.right); // width
    EXPECT_EQ(20, a.source.bottom);
    EXPECT_EQ(50, a.scale);
    EXPECT_EQ(2, a.turn);
    EXPECT_EQ(30, a.translucent);
    EXPECT_TRUE(a.hasKey);
    EXPECT_EQ(RGB(255, 255, 255), a.key);
    EXPECT_EQ(8, a.tolerance);
    EXPECT_EQ(L"PAGE:\\\\3", a.event);
    EXPECT_EQ(L"hi", a.message);

    // FILE names the picture just as NAME does.
    const ImageTagOptions b = ReadImageTag(Tag(L"IMAGE FILE=b.bmp TRANSCOLOR=\"255,255\""), POINT{5, 6});
    EXPECT_EQ(L"b.bmp", b.name);
    EXPECT_EQ(5, b.position.x);
    EXPECT_FALSE(b.hasKey); // an incomplete colour sets none
}

TEST(ObjectTags, ObjectSlotsTakeKindPlaceFileAndArray)
{
    MediaSlot slot;
    // The caller sets the corner beforehand, and WIDTH and HEIGHT are added to it: 7 + 30 = 37 and
    // 8 + 40 = 48.
    slot.rect = {7, 8, 0, 0};
    // TEXT and FILE fill the same field and the later one wins. The result tells which it was:
    // true for a file name, false for plain text as in the second tag.
    EXPECT_TRUE(ReadObjectTag(Tag(L"OBJECT TYPE=AVERYLONGKINDNAME12 WIDTH=30 HEIGHT=40 TEXT=t FILE=f.swf "
                                  L"ARRAY=\"1, 2,-3,4\""),
                              slot));
    // Kinds are cut to 15 characters.
    EXPECT_EQ(L"AVERYLONGKINDNA", slot.kind);
    EXPECT_EQ(37, slot.rect.right);
    EXPECT_EQ(48, slot.rect.bottom);
    EXPECT_EQ(L"f.swf", slot.file);
    EXPECT_EQ((std::vector<int>{1, 2, -3, 4}), slot.parameters);

    MediaSlot text;
    EXPECT_FALSE(ReadObjectTag(Tag(L"OBJ TYPE=EDIT FILE=f.swf TEXT=\"a text\" RECT=\"1,2,3,4\""), text));
    EXPECT_EQ(L"a text", text.file);
    // RECT gives edges, so the fourth number is the bottom itself and not a height.
    EXPECT_EQ(4, text.rect.bottom);
}

TEST(ObjectTags, MediaTagsChangeThePlayerDefaults)
{
    CMediaSlots slots;
    // The defaults come first, because the tag then changes the parameters it names on the same
    // slot.
    slots.SetPlayerDefaults({0, 0});
    EXPECT_EQ(L"m.wav",
              ReadMediaTag(Tag(L"MEDIA MODE=2 CONTROL=0 PLAYCOUNT=3 LIFE=1 AUTO=0 FILE=m.wav"), slots.Player()));
    const MediaSlot& player = slots.Player();
    EXPECT_EQ(2, player.Parameter(PLAYER_DISPLAY_MODE));
    EXPECT_EQ(0, player.Parameter(PLAYER_CONTROL));
    EXPECT_EQ(3, player.Parameter(PLAYER_PLAY_COUNT));
    EXPECT_EQ(1, player.Parameter(PLAYER_LIFE));
    EXPECT_EQ(0, player.Parameter(PLAYER_AUTO));
}

TEST(ObjectTags, ExtensionsAreTheUpperCaseTextAfterTheLastDot)
{
    // Only the last dot counts, and a name that ends in a dot has no extension.
    EXPECT_EQ(L"GIF", FileExtension(L"a.b.gif"));
    EXPECT_EQ(L"", FileExtension(L"noext"));
    EXPECT_EQ(L"", FileExtension(L"dot."));
}

// ---------------------------------------------------------------- pictures

// A picture whose left half is red and right half white.
void HalfRed(CImageBuffer& picture, int width, int height)
{
    picture.Allocate(width, height);
    for (int y = 0; y < height; ++y)
    {
        // Steps by the buffer's own row size, as rows may be longer than three bytes per pixel.
        BYTE* row = picture.GetPixels() + static_cast<size_t>(y) * picture.GetRowBytes();
        for (int x = 0; x < width; ++x)
        {
            const bool red = x < width / 2;
            // Pixels are stored blue, green, red: the left half becomes 0, 0, 255 and the right
            // half 255 three times.
            row[3 * x] = red ? 0 : 255;
            row[3 * x + 1] = red ? 0 : 255;
            row[3 * x + 2] = 255;
        }
    }
}

TEST(ImagePictures, EachOptionDrawsWhatItSays)
{
    // Blue occurs in neither half of the picture, so untouched page can be told from drawn pixels.
    const COLORREF kPage = RGB(0, 0, 255);
    const COLORREF kRed = RGB(255, 0, 0);
    struct Case
    {
        const char* what;
        const wchar_t* tag;
        // The size expected in the options after drawing, which need not be the size the tag gave.
        SIZE drawn;
        RECT red;        // where the red half lands (its area is counted)
        int whitePixels; // -1: not checked
        COLORREF probe;  // colour at (probeX, 15)
        int probeX;
    };
    // The picture is 200 x 100, drawn at 10,10. SCALE=50 gives 100 x 50, so the red half covers 50
    // x 50. The source rectangle lies inside the red half, so its 40 x 40 result has no white.
    // Turning left swaps the sides and brings the red half to the bottom, so the probe near the
    // top meets white. Grey turns red into 0.299 * 255, about 76, and leaves no pure red to count.
    const Case cases[] = {
        {"own size", L"IMAGE", {200, 100}, {10, 10, 110, 110}, 100 * 100, kRed, 20},
        {"scale 50", L"IMAGE SCALE=50", {100, 50}, {10, 10, 60, 60}, 50 * 50, kRed, 20},
        {"stretched", L"IMAGE WIDTH=100 HEIGHT=20", {100, 20}, {10, 10, 60, 30}, 50 * 20, kRed, 20},
        {"source rectangle",
         L"IMAGE WIDTH=40 HEIGHT=40 SRCRECT=\"0,0,50,50\"",
         {40, 40},
         {10, 10, 50, 50},
         0,
         kRed,
         45},
        {"white transparent", L"IMAGE TRANSCOLOR=\"255,255,255\"", {200, 100}, {10, 10, 110, 110}, 0, kPage, 150},
        {"turned left", L"IMAGE TRUN=1", {100, 200}, {10, 110, 110, 210}, 100 * 100, RGB(255, 255, 255), 20},
        {"grey", L"IMAGE GRAY=1", {200, 100}, {0, 0, 0, 0}, 100 * 100, RGB(76, 76, 76), 20},
    };
    for (const Case& c : cases)
    {
        testkit::Canvas canvas(300, 250, 32, kPage);
        CImageBuffer picture;
        HalfRed(picture, 200, 100);
        ImageTagOptions options = ReadImageTag(Tag(c.tag), POINT{10, 10});
        // Also writes the final size back into options, so the checks must come after this call.
        DrawImageTagPicture(canvas.Dc(), picture, options);
        EXPECT_EQ(c.drawn.cx, options.size.cx) << c.what;
        EXPECT_EQ(c.drawn.cy, options.size.cy) << c.what;
        int reds = 0;
        // Counts exact red over the whole canvas, so paint outside the intended area raises the
        // number too. The count does not show where the red lies; the probe below does that.
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x)
                reds += canvas.At(x, y) == kRed;
        EXPECT_EQ((c.red.right - c.red.left) * (c.red.bottom - c.red.top), reds) << c.what;
        if (c.whitePixels >= 0)
            EXPECT_EQ(c.whitePixels, canvas.Count(RGB(255, 255, 255))) << c.what;
        const COLORREF probe = canvas.At(c.probeX, 15);
        // Red and blue are enough to tell the page, red, white and grey apart; the margin allows
        // for rounding.
        EXPECT_NEAR(GetRValue(c.probe), GetRValue(probe), 2) << c.what;
        EXPECT_NEAR(GetBValue(c.probe), GetBValue(probe), 2) << c.what;
    }
}

TEST(ImagePictures, TranslucentKeepsThatShareOfThePage)
{
    testkit::Canvas canvas(300, 250, 32, RGB(0, 0, 200));
    CImageBuffer picture;
    HalfRed(picture, 200, 100);
    ImageTagOptions options = ReadImageTag(Tag(L"IMAGE TRANS=25 WIDTH=5 HEIGHT=5"), POINT{10, 10});
    DrawImageTagPicture(canvas.Dc(), picture, options);
    // A translucent picture ignores WIDTH and HEIGHT and keeps its own 200 pixels.
    EXPECT_EQ(200, options.size.cx); // the whole picture, whatever the tag said
    const COLORREF mixed = canvas.At(20, 20);
    // 0.75 * 255 is about 191 for red, and 0.25 * 200 is 50 for the page's blue.
    EXPECT_NEAR(191, GetRValue(mixed), 3); // 75 % of the red
    EXPECT_NEAR(50, GetBValue(mixed), 3);  // 25 % of the page
    // The picture covers x 10 to 209, so this point must still be plain page.
    EXPECT_EQ(RGB(0, 0, 200), canvas.At(215, 20));
}

// ---------------------------------------------------------------- GIF survey

TEST(GifSurvey, CountsFramesWithoutDecodingThem)
{
    const std::vector<uint32_t> colours = {0xFF0000, 0x00FF00};
    GifFrameSpec frame;
    // Smaller than the 30 x 20 screen, so the size checks below tell the screen's size from the
    // frame's.
    frame.nWidth = 4;
    frame.nHeight = 2;
    frame.indices.assign(8, 1);
    const std::vector<uint8_t> one = GifWriter(30, 20, colours).Frame(frame).Finish();
    const std::vector<uint8_t> two = GifWriter(30, 20, colours).Frame(frame).Frame(frame).Finish();
    GifSurvey survey;
    ASSERT_TRUE(GifDecoder::Survey(one.data(), one.size(), survey));
    EXPECT_EQ(30, survey.nWidth);
    EXPECT_EQ(20, survey.nHeight);
    EXPECT_EQ(1u, survey.nFrames);
    ASSERT_TRUE(GifDecoder::Survey(two.data(), two.size(), survey));
    EXPECT_EQ(2u, survey.nFrames);
    // The second frame cut short: one frame, as decoding would show.
    ASSERT_TRUE(GifDecoder::Survey(two.data(), two.size() - 6, survey));
    EXPECT_EQ(1u, survey.nFrames);
    // Screens beyond the picture limits, and no GIF at all.
    std::vector<uint8_t> huge = one;
    // Sets the screen's width and height to 65535 each.
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
    EXPECT_FALSE(GifDecoder::Survey(huge.data(), huge.size(), survey));
    // Starting one byte late drops the G, so the signature no longer matches.
    EXPECT_FALSE(GifDecoder::Survey(one.data() + 1, one.size() - 1, survey));
}

} // namespace
