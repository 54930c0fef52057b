/*
 * Remark files are built here as raw bytes, put in a temporary folder, read by a CRemarkList and
 * checked through its result codes, its records and the bytes it writes back. Tables of named
 * cases drive the parameterized tests: files that survive a read and a write, damaged files, and
 * files with a token error that also tell the text read last. Single tests cover decoded fields,
 * missing files, failed writes and long paths. Write takes no path: a list learns its target from
 * Read, so a test that saves must read first, even if the file is not there yet.
 */
#include "RemarkList.h"
#include "TempFiles.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using xmltest::Bytes;
using xmltest::MessageBoxRecorder;
using xmltest::ReadBytes;
using xmltest::TempFolder;
using xmltest::WriteBytes;

namespace {

// The round-trip cases compare whole files byte for byte, so the space before "?>" and the \r\n
// line ends have to match what the writer puts out.
const Bytes kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<remark>\r\n";
const Bytes kTail = "</remark>\r\n";

// A file as the writer lays it out: head, count, the records, tail.
Bytes RemarkFile(int nCount, const Bytes& records)
{
    // The count is passed apart from the records so that a case can make the two disagree, such as
    // a count of 5 over two records.
    return kHead + "<count>" + std::to_string(nCount) + "</count>\r\n" + records + kTail;
}

// Fills in the elements that kBareRecord leaves out. Colour 255 has its value in the low byte,
// which is red in a COLORREF. In the note, \x01 ends the part shown to the reader, and "&#13;"
// alone stands for a full \r\n in memory, so the writer has to turn that pair back into the one
// reference for the bytes to match.
const Bytes kFullRecord = "<UI>\r\n<page>4</page>\r\n<type>1</type>\r\n<subtype>772</subtype>\r\n<state>2</state>\r\n"
                          "<color>255</color>\r\n<rect>10,-20,300,400</rect>\r\n<time>1700000000</time>\r\n"
                          "<str>abc\x01\xE3\x80\x90lee\xE3\x80\x91 2026-01-02 10:00&#13;fine &amp; well</str>\r\n"
                          "<author>lee &amp; co</author>\r\n<fontface>Arial</fontface>\r\n"
                          "<maccode>0123456789ABCDEF</maccode>\r\n</UI>\r\n";
// The elements here are written even when they hold zero or nothing: the empty maccode and the
// time of 0 must come back, while the absent subtype, state, colour, rect, texts and font must
// stay absent.
const Bytes kBareRecord =
    "<UI>\r\n<page>0</page>\r\n<type>3</type>\r\n<time>0</time>\r\n<maccode></maccode>\r\n</UI>\r\n";
// The first character of the note takes four bytes in UTF-8 and lies above U+FFFF, so it becomes
// two UTF-16 units in memory, D83D and DE00. Writing has to join them into one sequence again
// instead of encoding each half.
const Bytes kWideRecord = "<UI>\r\n<page>1</page>\r\n<type>1</type>\r\n<rect>0,0,5,5</rect>\r\n<time>7</time>\r\n"
                          "<str>\xF0\x9F\x98\x80 \xE4\xB9\xA6</str>\r\n<maccode>FFFF</maccode>\r\n</UI>\r\n";
// A rect needs four numbers. With three, the record is kept but the rect is dropped, so no rect
// element is written back.
const Bytes kThreeNumberRect = "<UI>\r\n<page>0</page>\r\n<type>5</type>\r\n<rect>1,2,3</rect>\r\n<time>0</time>\r\n"
                               "<maccode></maccode>\r\n</UI>\r\n";

struct RoundTripCase
{
    const char* name;
    Bytes input;
    // An empty string can serve as the mark because no case expects an empty file: even a list
    // without records writes its head, count and tail.
    Bytes output; // empty: the input comes back unchanged
    int nCount;
};

// GoogleTest finds this overload through the namespace of the argument's type, so it must stay
// beside the struct. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemarkFileRoundTrip : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(RemarkFileRoundTrip, WritesBackWhatItRead)
{
    const RoundTripCase& c = GetParam();
    TempFolder folder;
    const std::wstring path = folder / L"book.rmk";
    WriteBytes(path, c.input);
    CRemarkList list(L"");
    ASSERT_EQ(CRemarkList::READ_OK, list.Read(path.c_str()));
    EXPECT_EQ(c.nCount, list.GetCount());
    // Nothing was changed since the read, yet Write still rewrites the file. The cases whose
    // output differs from their input depend on that, since a write skipped for an unmodified list
    // would leave the old bytes.
    ASSERT_EQ(CRemarkList::WRITE_OK, list.Write());
    EXPECT_EQ(c.output.empty() ? c.input : c.output, ReadBytes(path));
}

// The count is an upper limit when reading and is made true when writing. A count of 2 over three
// records drops the third, and a count of 5 over two records is written back as 2. A page value of
// 9 placed before the first UI element belongs to no record, so the record after it keeps its own
// page 0.
INSTANTIATE_TEST_SUITE_P(
    Files, RemarkFileRoundTrip,
    testing::Values(RoundTripCase{"Empty", RemarkFile(0, ""), "", 0},
                    RoundTripCase{"EveryField", RemarkFile(1, kFullRecord), "", 1},
                    RoundTripCase{"OmittedFields", RemarkFile(2, kBareRecord + kFullRecord), "", 2},
                    RoundTripCase{"BeyondTheBasicPlane", RemarkFile(1, kWideRecord), "", 1},
                    RoundTripCase{"MoreRecordsThanCounted", RemarkFile(2, kBareRecord + kFullRecord + kWideRecord),
                                  RemarkFile(2, kBareRecord + kFullRecord), 2},
                    RoundTripCase{"FewerRecordsThanCounted", RemarkFile(5, kFullRecord + kWideRecord),
                                  RemarkFile(2, kFullRecord + kWideRecord), 2},
                    RoundTripCase{"ThreeNumberRect", RemarkFile(1, kThreeNumberRect),
                                  RemarkFile(1, "<UI>\r\n<page>0</page>\r\n<type>5</type>\r\n<time>0</time>\r\n"
                                                "<maccode></maccode>\r\n</UI>\r\n"),
                                  1},
                    RoundTripCase{"ValuesBeforeTheFirstRecordIgnored",
                                  kHead + "<count>1</count>\r\n<page>9</page>\r\n" + kBareRecord + kTail,
                                  RemarkFile(1, kBareRecord), 1}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(RemarkFile, ReadsTheFieldsOfARecord)
{
    TempFolder folder;
    const std::wstring path = folder / L"book.rmk";
    // Two records are needed because the note of the first holds the \x01 mark and the note of the
    // second does not, which gives GetVisibleText one text to cut and one to return whole.
    WriteBytes(path, RemarkFile(2, kFullRecord + kWideRecord));
    CRemarkList list(L"");
    ASSERT_EQ(CRemarkList::READ_OK, list.Read(path.c_str()));
    const RemarkRecord* p = list.GetRecord(0);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(4, p->nPage);
    EXPECT_EQ(772, p->nSubtype);
    EXPECT_EQ(RGB(255, 0, 0), p->crColour);
    EXPECT_EQ(-20, p->nTop);
    EXPECT_EQ(400, p->nBottom);
    // The \x0001 stays in the stored note along with the name and time behind it. GetVisibleText
    // is what cuts there, leaving "abc", so code that shows a note should not take strNote as it
    // is.
    EXPECT_EQ(CString(L"abc\x0001\x3010lee\x3011 2026-01-02 10:00\r\nfine & well"), p->strNote);
    EXPECT_EQ(CString(L"lee & co"), p->strAuthor);
    EXPECT_EQ(CString(L"0123456789ABCDEF"), CString(p->szMacCode));
    CString strVisible;
    list.GetVisibleText(0, strVisible);
    EXPECT_EQ(CString(L"abc"), strVisible);
    list.GetVisibleText(1, strVisible);
    EXPECT_EQ(CString(L"\xD83D\xDE00 \x4E66"), strVisible);
}

struct DamagedCase
{
    const char* name;
    Bytes bytes;
    int nResult;
    // A record that was begun before the damage counts as kept, so this can be one more than the
    // number of closed UI elements.
    int nCount; // records kept
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemarkFileDamaged : public testing::TestWithParam<DamagedCase>
{
};

TEST_P(RemarkFileDamaged, IsRefusedOrCutWithoutACrash)
{
    const DamagedCase& c = GetParam();
    TempFolder folder;
    const std::wstring path = folder / L"book.rmk";
    WriteBytes(path, c.bytes);
    // Created before the read so that it is in place while the file is parsed.
    MessageBoxRecorder boxes;
    CRemarkList list(L"");
    EXPECT_EQ(c.nResult, list.Read(path.c_str()));
    EXPECT_EQ(c.nCount, list.GetCount());
    // Holds for the count of 2000000000 too: the number in the file is a claim, and the records
    // really found decide how far the store grows.
    EXPECT_LE(list.GetCount(), list.GetCapacity());
    EXPECT_EQ(c.bytes, ReadBytes(path)); // reading never touches the file
}

// Refusal and cutting are two outcomes. A wrong root, XML version or encoding gives
// READ_NOT_REMARKS and no records, even if a good record follows. Once the head is accepted the
// result is READ_OK and the damage shows in the count: a broken tag in the second record leaves 2,
// while a count of -5 or "many" admits none, although one whole record is there. Numbers too large
// for an int do not cost the record.
INSTANTIATE_TEST_SUITE_P(
    Files, RemarkFileDamaged,
    testing::Values(DamagedCase{"NotXml", "\x89PNG\r\n\x1a\n", CRemarkList::READ_NOT_REMARKS, 0},
                    DamagedCase{"OtherRoot", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup>\r\n</setup>\r\n",
                                CRemarkList::READ_NOT_REMARKS, 0},
                    DamagedCase{"OtherVersion",
                                "<?xml version=\"1.1\" encoding=\"UTF-8\"?>\r\n<remark>\r\n<count>1</count>\r\n" +
                                    kBareRecord + kTail,
                                CRemarkList::READ_NOT_REMARKS, 0},
                    DamagedCase{"OtherEncoding",
                                "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<remark>\r\n<count>1</count>\r\n" +
                                    kBareRecord + kTail,
                                CRemarkList::READ_NOT_REMARKS, 0},
                    DamagedCase{"CutInARecord", RemarkFile(2, kFullRecord + kBareRecord).substr(0, 500),
                                CRemarkList::READ_OK, 2},
                    DamagedCase{"BrokenTagKeepsRecordsBefore",
                                RemarkFile(3, kBareRecord + "<UI>\r\n<page x=>1</page>\r\n"), CRemarkList::READ_OK, 2},
                    DamagedCase{"HugeCountSizesNothing", RemarkFile(2000000000, kBareRecord), CRemarkList::READ_OK, 1},
                    DamagedCase{"NegativeCount", RemarkFile(-5, kBareRecord), CRemarkList::READ_OK, 0},
                    DamagedCase{"CountWithoutNumber", kHead + "<count>many</count>\r\n" + kBareRecord + kTail,
                                CRemarkList::READ_OK, 0},
                    DamagedCase{"HugeNumbers",
                                RemarkFile(1, "<UI>\r\n<page>99999999999999</page>\r\n<rect>2147483647,-2147483648,"
                                              "-2147483648,2147483647</rect>\r\n</UI>\r\n"),
                                CRemarkList::READ_OK, 1}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(RemarkFile, AMissingFileGivesAnEmptyStoreThatWritesThere)
{
    TempFolder folder;
    const std::wstring path = folder / L"new.rmk";
    CRemarkList list(L"");
    list.SetLocalCode(L"0123456789ABCDEF");
    // Gives the store something to lose, so that the count of 0 after the read shows the old
    // remark was cleared and not that the list was empty from the start.
    list.Add(0, REMARK_RECT, L"", 1, 1, 5, 5);
    EXPECT_EQ(CRemarkList::READ_NO_FILE, list.Read(path.c_str()));
    EXPECT_EQ(0, list.GetCount());
    // An empty store still has room for 64 records, so a capacity above zero does not mean that
    // there are remarks.
    EXPECT_EQ(64, list.GetCapacity());
    EXPECT_FALSE(xmltest::PathExists(path));
    // A missing file in an existing folder is a new book and gives READ_NO_FILE. If the folder
    // itself is missing the result is READ_NOT_REMARKS, so callers can't treat both as a fresh
    // start.
    EXPECT_EQ(CRemarkList::READ_NOT_REMARKS, list.Read((folder / L"no folder\\new.rmk").c_str()));
    EXPECT_EQ(CRemarkList::READ_NO_PATH, list.Read(L""));
}

// The danger covered is a failed read that leaves the old records or the old path behind, since
// the next save would then put one book's remarks into another book's file. The bytes of the first
// file are taken at the start and compared after the save in each case.
TEST(RemarkFile, ReadingAnotherBookKeepsNothingOfTheBookBefore)
{
    TempFolder folder;
    const std::wstring first = folder / L"first.rmk";
    WriteBytes(first, RemarkFile(1, kFullRecord));
    const std::string firstBytes = xmltest::ReadBytes(first);
    WriteBytes(folder / L"damaged.rmk", "not a remark file");
    struct Case
    {
        const char* what;
        std::wstring path;
        int nRead, nWrite;
    };
    // The damaged file keeps its path as the target, so the later write succeeds and replaces it.
    // With a missing folder or an empty path no target is left, and the write reports
    // WRITE_NO_NAME instead of falling back to the first book.
    const Case cases[] = {
        {"damaged file", folder / L"damaged.rmk", CRemarkList::READ_NOT_REMARKS, CRemarkList::WRITE_OK},
        {"no folder", folder / L"gone\\book.rmk", CRemarkList::READ_NOT_REMARKS, CRemarkList::WRITE_NO_NAME},
        {"no path", L"", CRemarkList::READ_NO_PATH, CRemarkList::WRITE_NO_NAME},
    };
    for (const Case& c : cases)
    {
        CRemarkList list(L"");
        list.SetLocalCode(L"0123456789ABCDEF");
        ASSERT_EQ(CRemarkList::READ_OK, list.Read(first.c_str()));
        // Leaves an unsaved change and a selection in the list, so the checks below show that the
        // second read drops both along with the records.
        list.Add(0, REMARK_RECT, L"", 1, 1, 5, 5);
        list.Select(0);
        EXPECT_EQ(c.nRead, list.Read(c.path.c_str())) << c.what;
        EXPECT_EQ(0, list.GetCount()) << c.what;
        EXPECT_EQ(-1, list.GetSelection()) << c.what;
        EXPECT_FALSE(list.IsModified()) << c.what;
        list.Add(0, REMARK_ICON, L"", 1, 1, 25, 25);
        EXPECT_EQ(c.nWrite, list.Write()) << c.what;
        EXPECT_EQ(firstBytes, xmltest::ReadBytes(first)) << c.what;
    }
}

TEST(RemarkFile, AFailedWriteIsReportedAndKeepsTheChanges)
{
    CRemarkList list(L"");
    list.SetLocalCode(L"0123456789ABCDEF");
    // No read has named a target yet, which is a different result from a target that can't be
    // written.
    EXPECT_EQ(CRemarkList::WRITE_NO_NAME, list.Write());
    {
        // The book's folder goes away between opening and saving.
        TempFolder folder;
        ASSERT_EQ(CRemarkList::READ_NO_FILE, list.Read((folder / L"book.rmk").c_str()));
    }
    // The modified flag has to survive the failed write, or closing the book would pass over a
    // remark that never reached the disk.
    list.Add(0, REMARK_RECT, L"", 1, 1, 5, 5);
    EXPECT_EQ(CRemarkList::WRITE_FAILED, list.Write());
    EXPECT_TRUE(list.IsModified());
}

TEST(RemarkFile, AWriteOverAnOldFileLeavesNoWorkFile)
{
    TempFolder folder;
    const std::wstring path = folder / L"book.rmk";
    WriteBytes(path, RemarkFile(1, kFullRecord));
    CRemarkList list(L"");
    ASSERT_EQ(CRemarkList::READ_OK, list.Read(path.c_str()));
    // Swapping a record with itself changes no content but sets the modified flag, which is enough
    // to see that a successful write clears it.
    list.Swap(0, 0);
    ASSERT_TRUE(list.IsModified());
    ASSERT_EQ(CRemarkList::WRITE_OK, list.Write());
    EXPECT_FALSE(list.IsModified());
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((folder / L"*").c_str(), &data);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFind);
    int nFiles = 0;
    do
        nFiles += (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    while (FindNextFileW(hFind, &data));
    FindClose(hFind);
    EXPECT_EQ(1, nFiles);
}

// A book in a folder longer than the system's temporary names take: its
// remarks are written beside it all the same, and read back.
TEST(RemarkFile, IsWrittenInAFolderOfAnyLength)
{
    TempFolder root;
    // Both lengths are past the classic Windows limit of 260 characters for a path.
    for (const size_t length : {300u, 1000u})
    {
        const std::wstring folder = testkit::LongFolder(root.Path(), length);
        // The name is appended without a separator, so the folder string has to end with one.
        const std::wstring path = folder + L"book.rmk";
        WriteBytes(path, RemarkFile(1, kFullRecord));
        CRemarkList list(L"");
        list.SetLocalCode(L"0123456789ABCDEF");
        ASSERT_EQ(CRemarkList::READ_OK, list.Read(path.c_str())) << length;
        list.Add(0, REMARK_RECT, L"", 1, 1, 5, 5);
        EXPECT_EQ(CRemarkList::WRITE_OK, list.Write()) << length;
        EXPECT_EQ(std::vector<std::wstring>{L"book.rmk"}, testkit::FileNamesIn(folder)) << length;
        CRemarkList again(L"");
        ASSERT_EQ(CRemarkList::READ_OK, again.Read(path.c_str())) << length;
        // The record from the file and the one added make 2, read by a second list so that the
        // result comes from the disk and not from memory.
        EXPECT_EQ(2, again.GetCount()) << length;
    }
}

} // namespace

namespace {

struct CutCase
{
    const char* name;
    Bytes bytes;
    int nCount;        // records kept
    // Tags count as tokens with their brackets, as in "<UI>", and a value counts as its bare text,
    // as in "3".
    std::wstring last; // the token read last before the error
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemarkFileCut : public testing::TestWithParam<CutCase>
{
};

} // namespace

// A token error keeps the remarks before it and tells what came last, with
// no box of the tokenizer's own: the overlay names the file in one message.
TEST_P(RemarkFileCut, KeepsTheRemarksBeforeTheErrorAndTellsTheTextReadLast)
{
    const CutCase& c = GetParam();
    TempFolder folder;
    const std::wstring path = folder / L"book.rmk";
    WriteBytes(path, c.bytes);
    MessageBoxRecorder boxes;
    CRemarkList list(L"");
    // A cut file still reads as READ_OK, so the result code alone doesn't tell a whole file from a
    // cut one. Callers have to ask WasCut as well.
    EXPECT_EQ(CRemarkList::READ_OK, list.Read(path.c_str()));
    EXPECT_EQ(c.nCount, list.GetCount());
    EXPECT_TRUE(list.WasCut());
    EXPECT_EQ(CString(c.last.c_str()), list.GetCutAfter());
    EXPECT_TRUE(boxes.Texts().empty());
    // The next file read whole is no longer cut.
    WriteBytes(path, RemarkFile(1, kBareRecord));
    EXPECT_EQ(CRemarkList::READ_OK, list.Read(path.c_str()));
    EXPECT_FALSE(list.WasCut());
    EXPECT_EQ(CString(), list.GetCutAfter());
}

// The text told is the last good token, not the broken one: for "<page x=>" right after "<UI>" it
// is "<UI>". A cut at 300 bytes falls six bytes into the author value, and as that value never
// ended, "<author>" is told. Long text is limited to 60 characters and three dots, so 100 times x
// comes back as 60 times x and "...".
INSTANTIATE_TEST_SUITE_P(
    Files, RemarkFileCut,
    testing::Values(
        CutCase{"BrokenTag", RemarkFile(3, kBareRecord + "<UI>\r\n<page x=>1</page>\r\n"), 2, L"<UI>"},
        CutCase{"BrokenTagAfterAValue", RemarkFile(2, kBareRecord + "<UI>\r\n<page>7</page>\r\n<type x=>"), 2,
                L"</page>"},
        CutCase{"BrokenTagInPlaceOfAValue", RemarkFile(2, kBareRecord + "<UI>\r\n<str><a b=></str>"), 2, L"<str>"},
        CutCase{"EndTagOfAnotherElement", RemarkFile(1, "<UI>\r\n<page>3</type>\r\n</UI>\r\n"), 1, L"3"},
        CutCase{"CutShortInAValue", RemarkFile(2, kFullRecord + kBareRecord).substr(0, 300), 1, L"<author>"},
        CutCase{"LongTextIsShortened", kHead + "<count>1</count>\r\n<UI>\r\n<str>" + std::string(100, 'x') + "<a b=>",
                1, std::wstring(60, L'x') + L"..."}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });
