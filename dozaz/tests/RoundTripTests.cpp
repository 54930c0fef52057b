// Containers made, read back, extended and replaced through the exports.
#include "Dozaz.h"
#include "TestSupport.h"

#include <algorithm>
#include <thread>

using namespace dztest;

namespace {

// The name is one character in three UTF-8 bytes, so the lengths compared in these tests count
// bytes, not characters.
const std::string kInfo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n\r\n<BookName>\xE5\xB1\xB1</BookName>\r\n"
    "<Type>NOVBOOK</Type>\r\n</BookMessage>\r\n";

// Runs each test once per container mode; the parameter is passed straight to DozazCreat.
// makeSource fills files_, which then serves as the expected contents.
class RoundTrip : public DozazTest, public ::testing::WithParamInterface<int>
{
protected:
    // Source files of every kind: packed, unpacked by size, by extension, by ratio.
    std::wstring makeSource()
    {
        std::wstring src = makeFolder(L"src");
        // Order and kinds matter to the tests: page1.txt has to stay first, since it is the one
        // extracted by name and replaced, and exactly three of these files may qualify for
        // packing. The 2049-byte page is the smallest size that does.
        files_ = {
            {L"page1.txt", textBytes(300000, 1)},
            {L"small.txt", textBytes(100, 2)},
            {L"cover.jpg", textBytes(5000, 3)},
            {L"noise.dat", noiseBytes(70000, 4)},
            {L"empty.txt", {}},
            {L"\x9875.htm", textBytes(2049, 5)},
            {L"big.xml", textBytes(2500000, 6)},
        };
        for (auto& f : files_)
            EXPECT_TRUE(writeFile(src + L"\\" + f.first, f.second));
        return src;
    }

    // Names as written to the source folder, not as stored, with their contents. Empty until
    // makeSource has run.
    std::vector<std::pair<std::wstring, Bytes>> files_;
};

TEST_P(RoundTrip, EveryFileComesBackUnderItsCapitalName)
{
    const int mode = GetParam();
    std::wstring src = makeSource();
    std::wstring box = path(L"book.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), kInfo.data(), int(kInfo.size()), mode));

    // parseContainer gives the test its own view of the raw records, so the answers of the exports
    // can be held against it.
    RawContainer c = parseContainer(readFile(box));
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(4, c.version);
    ASSERT_EQ(files_.size(), c.entries.size());
    int packed = 0;
    // The flag is 0 or 1, so the sum counts the packed entries.
    for (const RawEntry& e : c.entries)
        packed += e.compressed;
    EXPECT_EQ(3, packed) << "page1.txt, big.xml and the 2049-byte page are packed";

    EXPECT_EQ(kInfo.size(), DozazGetInfoLen(box.c_str()));
    // Sized to the info exactly: the whole text has to fit with no spare unit offered for a
    // terminator.
    std::string info(kInfo.size(), '\0');
    EXPECT_EQ(kInfo.size(), DozazGetInfo(box.c_str(), &info[0], unsigned(info.size())));
    EXPECT_EQ(kInfo, info);

    std::wstring out = makeFolder(L"out");
    ASSERT_EQ(0, DozazExtract(box.c_str(), out.c_str(), nullptr));
    for (auto& f : files_)
    {
        // Opens the file by its source spelling although it was extracted in capitals; Windows
        // file names ignore case.
        EXPECT_EQ(f.second, readFile(out + L"\\" + f.first));
        const RawEntry* e = nullptr;
        for (const RawEntry& r : c.entries)
            if (sameLetters(r.name, f.first))
                e = &r;
        ASSERT_TRUE(e);
        EXPECT_EQ(capitals(f.first), e->name);
        // The length reported is that of the stored data, which for a packed entry is not the size
        // of the file it came from.
        EXPECT_EQ(e->storedSize, DozazGetFileLen(box.c_str(), f.first.c_str()));
        if (!e->compressed)
        {
            EXPECT_EQ(f.second.size(), e->storedSize);
        }
    }
    // The stored names: Latin letters in capitals, the Chinese name as it was.
    std::vector<std::wstring> names;
    for (auto& f : files_)
        names.push_back(capitals(f.first));
    // Comparing the whole sorted listing, and not just looking for each file, also catches an
    // extra file. Sorting is needed because neither the listing nor files_ promises a common
    // order.
    std::vector<std::wstring> unpacked = listFolder(out);
    std::sort(names.begin(), names.end());
    std::sort(unpacked.begin(), unpacked.end());
    EXPECT_EQ(names, unpacked);
    // An empty folder name asks for the check only, which has to succeed on a sound container.
    EXPECT_EQ(0, DozazExtract(box.c_str(), L"", nullptr));
}

TEST_P(RoundTrip, OneEntryByNameWithoutRegardToCase)
{
    std::wstring src = makeSource();
    std::wstring box = path(L"book.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), kInfo.data(), int(kInfo.size()), GetParam()));
    std::wstring out = makeFolder(L"out");
    ASSERT_EQ(0, DozazExtract(box.c_str(), out.c_str(), L"Page1.TXT"));
    // The file takes the stored name, not the spelling the caller asked with, and the other
    // entries stay out of the folder.
    EXPECT_EQ(std::vector<std::wstring>{L"PAGE1.TXT"}, listFolder(out));
    EXPECT_EQ(files_[0].second, readFile(out + L"\\PAGE1.TXT"));
    // 8 is the result for a name the container lacks.
    EXPECT_EQ(8, DozazExtract(box.c_str(), out.c_str(), L"missing.txt"));
}

TEST_P(RoundTrip, ReplaceKeepsTheOthersAndAppendAddsOne)
{
    std::wstring src = makeSource();
    std::wstring box = path(L"book.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), kInfo.data(), int(kInfo.size()), GetParam()));

    // Replace the first entry with a small unpacked file.
    Bytes fresh = textBytes(777, 9);
    std::wstring freshPath = path(L"fresh.rmk");
    writeFile(freshPath, fresh);
    // The lookup ignores case and finds PAGE1.TXT, but the entry then takes the caller's spelling.
    // Creation turns names into capitals; replacing does not.
    ASSERT_EQ(0, DozazReplace(box.c_str(), L"page1.TXT", freshPath.c_str()));
    RawContainer c = parseContainer(readFile(box));
    ASSERT_EQ(files_.size(), c.entries.size());
    size_t replaced = 0;
    // Exact comparison on purpose: it proves the new spelling was stored. If it is not found, the
    // index ends at the entry count and the assertion stops the test before the entry is used.
    while (replaced < c.entries.size() && c.entries[replaced].name != L"page1.TXT")
        ++replaced;
    ASSERT_LT(replaced, c.entries.size()) << "stored as the caller gave it";
    // 777 bytes is under the packing threshold, so the stored size equals the file size and the
    // earlier packed flag has to be cleared.
    EXPECT_EQ(0u, c.entries[replaced].compressed);
    EXPECT_EQ(777u, c.entries[replaced].storedSize);

    // Append a packed one; the container grows by a record and the stored size.
    Bytes added = textBytes(40000, 10);
    std::wstring addedPath = path(L"remarks.rmk");
    writeFile(addedPath, added);
    // Taken after the replacement, so that the growth measured below belongs to the append alone.
    const size_t mid = readFile(box).size();
    ASSERT_EQ(0, DozazReplace(box.c_str(), L"book.rmk", addedPath.c_str()));
    c = parseContainer(readFile(box));
    ASSERT_EQ(files_.size() + 1, c.entries.size());
    EXPECT_EQ(L"book.rmk", c.entries.back().name);
    EXPECT_EQ(1u, c.entries.back().compressed);
    // An append costs one 80-byte record plus the stored data, nothing more. The record goes in
    // ahead of no other change in size, so the info and the other entries must keep theirs.
    EXPECT_EQ(mid + 80 + c.entries.back().storedSize, c.bytes.size());

    std::string info(kInfo.size(), '\0');
    EXPECT_EQ(kInfo.size(), DozazGetInfo(box.c_str(), &info[0], unsigned(info.size())));
    EXPECT_EQ(kInfo, info);

    std::wstring out = makeFolder(L"out");
    ASSERT_EQ(0, DozazExtract(box.c_str(), out.c_str(), nullptr));
    EXPECT_EQ(fresh, readFile(out + L"\\page1.TXT"));
    EXPECT_EQ(added, readFile(out + L"\\book.rmk"));
    // Starts at 1 because the first file was replaced and has been checked above.
    for (size_t i = 1; i < files_.size(); ++i)
        EXPECT_EQ(files_[i].second, readFile(out + L"\\" + files_[i].first));

    // Replacing again (any case) changes the entry, not the count.
    ASSERT_EQ(0, DozazReplace(box.c_str(), L"BOOK.RMK", freshPath.c_str()));
    c = parseContainer(readFile(box));
    EXPECT_EQ(files_.size() + 1, c.entries.size());
    EXPECT_EQ(777u, DozazGetFileLen(box.c_str(), L"book.rmk"));
}

// Each TEST_P above runs twice, with mode 0 and with mode 1.
INSTANTIATE_TEST_SUITE_P(Modes, RoundTrip, ::testing::Values(0, 1));

TEST_F(DozazTest, EmptyFolderMakesAContainerWithoutEntries)
{
    std::wstring src = makeFolder(L"src");
    // The subfolder holds a file, so an entry count above zero would show that creation had gone
    // into it.
    CreateDirectoryW((src + L"\\sub").c_str(), nullptr);
    writeText(src + L"\\sub\\inner.txt", "not packed: subfolders are not entered");
    std::wstring box = path(L"empty.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "", 0, 0));
    RawContainer c = parseContainer(readFile(box));
    EXPECT_EQ(0u, c.tableLength);
    EXPECT_EQ(0u, c.infoLength);
    std::wstring out = makeFolder(L"out");
    // A container with nothing to extract gives 8, the same as a missing name, and the check-only
    // call agrees.
    EXPECT_EQ(8, DozazExtract(box.c_str(), out.c_str(), nullptr));
    EXPECT_EQ(8, DozazExtract(box.c_str(), nullptr, nullptr));
    // A null buffer is accepted when the length is 0.
    EXPECT_EQ(0u, DozazGetInfo(box.c_str(), nullptr, 0));
}

TEST_F(DozazTest, ContainerInsideItsSourceFolderAndThumbsDbAreSkipped)
{
    std::wstring src = makeFolder(L"src");
    writeText(src + L"\\a.txt", "alpha");
    writeText(src + L"\\THUMBS.DB", "cache");
    std::wstring box = src + L"\\self.ovk";
    // Put there before creation so that the folder scan really meets a file at the container's own
    // path.
    writeText(box, "an older container");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    RawContainer c = parseContainer(readFile(box));
    ASSERT_EQ(1u, c.entries.size());
    EXPECT_EQ(L"A.TXT", c.entries[0].name);
    // Made again over itself, it still skips itself.
    ASSERT_EQ(0, DozazCreat((src + L"\\SELF.OVK").c_str(), src.c_str(), "i", 1, 1));
    EXPECT_EQ(1u, parseContainer(readFile(box)).entries.size());
}

TEST_F(DozazTest, CreatStoresEveryLetterInCapitalsAndLookupsIgnoreCase)
{
    struct NameCase
    {
        const wchar_t* file;
        const wchar_t* stored;
    } cases[] = {
        {L"Mixed Case-1.Txt", L"MIXED CASE-1.TXT"},
        {L"caf\x00E9.htm", L"CAF\x00C9.HTM"},                               // accented Latin
        {L"\x03B1\x03B2\x03B3.txt", L"\x0391\x0392\x0393.TXT"},             // Greek
        {L"\x0434\x043E\x043C.txt", L"\x0414\x041E\x041C.TXT"},             // Cyrillic
        {L"\xFF42\xFF4F\xFF4F\xFF4B.txt", L"\xFF22\xFF2F\xFF2F\xFF2B.TXT"}, // full-width letters
        {L"stra\x00DFe.txt", L"STRA\x00DFE.TXT"},                           // no one-unit capital: kept
        {L"\x6625\x6653 (b)_2.txt", L"\x6625\x6653 (B)_2.TXT"},             // Chinese has no case
        {L"a-long-chapter-name-of-this-book-1.txt", L"A-LONG-CHAPTER-NAME-OF-THIS-BOOK"},
    };
    std::wstring src = makeFolder(L"src");
    for (const NameCase& c : cases)
        ASSERT_TRUE(writeText(src + L"\\" + c.file, "x")) << c.stored;
    std::wstring box = path(L"names.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    std::vector<std::wstring> stored;
    for (const RawEntry& e : parseContainer(readFile(box)).entries)
        stored.push_back(e.name);
    // Both lists are sorted before they are compared, so the order of the records does not matter.
    std::sort(stored.begin(), stored.end());
    std::vector<std::wstring> expected;
    for (const NameCase& c : cases)
        expected.push_back(c.stored);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, stored);

    // Each entry is found by the name the folder gave it.
    std::wstring out = makeFolder(L"out");
    for (const NameCase& c : cases)
    {
        // Each file is the single byte "x" and too small to pack, hence a length of 1. The long
        // name is asked for with all its 38 units, so a lookup has to cut it to 32 just as
        // creation did.
        EXPECT_EQ(1u, DozazGetFileLen(box.c_str(), c.file)) << c.stored;
        EXPECT_EQ(0, DozazExtract(box.c_str(), out.c_str(), c.file)) << c.stored;
        // The extracted file has the stored name; for the long one that means no extension.
        EXPECT_TRUE(exists(out + L"\\" + c.stored)) << c.stored;
    }
}

TEST_F(DozazTest, CreatRefusesFilesThatWouldShareAnEntryName)
{
    // Names agree in their first 32 units, or agree there without regard to case.
    const std::pair<const wchar_t*, const wchar_t*> pairs[] = {
        {L"a-long-chapter-name-of-this-book-1.txt", L"a-long-chapter-name-of-this-book-2.txt"},
        {L"a-long-chapter-name-of-this-book-1.txt", L"A-Long-Chapter-Name-Of-This-Book.htm"},
    };
    for (const auto& p : pairs)
    {
        std::wstring src = makeFolder(L"src");
        writeText(src + L"\\page.txt", "page");
        writeText(src + L"\\" + p.first, "first");
        writeText(src + L"\\" + p.second, "second");
        std::wstring box = path(L"shared.ovk");
        // Stands in the target's place, so the test can see that a refused creation neither
        // overwrites nor removes what was there.
        writeText(box, "an older book");
        const Bytes before = readFile(box);
        EXPECT_EQ(DOZAZ_CREAT_DUPLICATE_NAME, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
        EXPECT_EQ(before, readFile(box)) << "the book there is kept";
        // Without this the second pair would share the folder with the files of the first, and the
        // refusal could come from those.
        removeTree(src);
    }
}

TEST_F(DozazTest, StampsDifferAndDoNotMatterForReading)
{
    std::wstring src = makeFolder(L"src");
    writeText(src + L"\\a.txt", "alpha");
    std::wstring one = path(L"one.ovk"), two = path(L"two.ovk");
    ASSERT_EQ(0, DozazCreat(one.c_str(), src.c_str(), "i", 1, 0));
    ASSERT_EQ(0, DozazCreat(two.c_str(), src.c_str(), "i", 1, 0));
    Bytes a = readFile(one), b = readFile(two);
    ASSERT_EQ(a.size(), b.size());
    // Bytes 24 to 31 differ between two containers made from the same input, while everything from
    // byte 32 on is equal. Code that compares containers therefore cannot compare whole files.
    EXPECT_NE(Bytes(a.begin() + 24, a.begin() + 32), Bytes(b.begin() + 24, b.begin() + 32));
    EXPECT_EQ(Bytes(a.begin() + 32, a.end()), Bytes(b.begin() + 32, b.end()));
}

TEST_F(DozazTest, CheckOnlyExtractionVerifiesTheFirstEntryAndWritesNothing)
{
    std::wstring src = makeFolder(L"src");
    writeFile(src + L"\\a.txt", textBytes(5000));
    std::wstring box = path(L"book.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    // Taken once the container exists, so whatever a check leaves behind shows as a difference.
    const auto before = listTree(root_);
    // Without a target folder the name is not looked up: "whatever" is no entry, yet the result is
    // 0 and not 8.
    EXPECT_EQ(0, DozazExtract(box.c_str(), nullptr, L"whatever"));
    EXPECT_EQ(0, DozazExtract(box.c_str(), L"", nullptr));
    EXPECT_EQ(before, listTree(root_));

    Bytes damaged = readFile(box);
    RawContainer c = parseContainer(damaged);
    // Within the last 16 stored bytes a change reaches one plain byte only,
    // so the sum always notices it.
    damaged[c.entries[0].dataOffset + c.entries[0].storedSize - 1] ^= 0x40;
    writeFile(box, damaged);
    // The same call gave 0 before the change to the last stored byte; now the sum no longer fits
    // and the result is 6.
    EXPECT_EQ(6, DozazExtract(box.c_str(), nullptr, nullptr));
    EXPECT_EQ(before, listTree(root_));
}

// Two entries of one name, or of names that differ only in capitals, are one
// file in the folder: the first is written, the later one is left out and
// named in the last text, whichever way the entries are asked for.
TEST_F(DozazTest, EntriesOfOneNameKeepTheFirstAndNameTheOneLeftOut)
{
    std::wstring src = makeFolder(L"src");
    writeText(src + L"\\same.txt", "first");
    std::wstring box = path(L"book.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    std::wstring second = path(L"second.txt");
    writeText(second, "second");
    // Append under another name, then give the record a name that differs
    // from the first one's only in capitals.
    ASSERT_EQ(0, DozazReplace(box.c_str(), L"OTHER.TXT", second.c_str()));
    Bytes bytes = readFile(box);
    RawContainer c = parseContainer(bytes);
    const std::wstring other = L"Same.Txt";
    // Rewrites the whole 32-unit name field, low byte first, with zeros after the text. Zeroing
    // matters: OTHER.TXT has nine units and Same.Txt eight, so the old last T would otherwise stay
    // and make the name Same.TxtT.
    for (size_t i = 0; i < 32; ++i)
    {
        const wchar_t u = i < other.size() ? other[i] : 0;
        bytes[c.entries[1].recordOffset + 2 * i] = uint8_t(u);
        bytes[c.entries[1].recordOffset + 2 * i + 1] = uint8_t(u >> 8);
    }
    writeFile(box, bytes);
    // "first" has five bytes and "second" six, so the length tells which record was found.
    EXPECT_EQ(5u, DozazGetFileLen(box.c_str(), L"same.txt")) << "the first record of the name";
    const wchar_t* const asked[] = {nullptr, L"same.txt"};
    for (const wchar_t* name : asked)
    {
        // A folder of its own for each way of asking, so the listing below cannot include a file
        // from the other round.
        std::wstring out = makeFolder(name ? L"named" : L"all");
        ASSERT_EQ(0, DozazExtract(box.c_str(), out.c_str(), name));
        EXPECT_EQ(std::vector<std::wstring>{L"SAME.TXT"}, listFolder(out));
        EXPECT_EQ(Bytes({'f', 'i', 'r', 's', 't'}), readFile(out + L"\\SAME.TXT")) << "the first one stays";
        // Zeroed and one unit longer than the length passed, so the text is terminated whatever
        // the call writes.
        wchar_t text[256] = {};
        GetLastErrorMsg(text, 255);
        EXPECT_EQ(std::wstring(L"Entry \"Same.Txt\" was not written: entry \"SAME.TXT\" came first, and names that "
                               L"differ only in capitals are one file."),
                  text);
    }
    // A later extraction that leaves nothing out says nothing.
    std::wstring plainBox = path(L"plain.ovk");
    // Built from the source folder, which still holds only same.txt; the doubled name exists in
    // the patched container alone.
    ASSERT_EQ(0, DozazCreat(plainBox.c_str(), src.c_str(), "i", 1, 0));
    std::wstring plain = makeFolder(L"plain");
    ASSERT_EQ(0, DozazExtract(plainBox.c_str(), plain.c_str(), nullptr));
    // Starts with an x, so an empty result proves that the call wrote the terminator.
    wchar_t text[8] = {L'x'};
    GetLastErrorMsg(text, 8);
    EXPECT_EQ(0, text[0]);
}

// A file already in the folder under the entry's name in other capitals is
// replaced, not joined by a second file.
TEST_F(DozazTest, AFileOfTheSameNameInOtherCapitalsIsReplaced)
{
    std::wstring src = makeFolder(L"src");
    writeText(src + L"\\page.txt", "new");
    std::wstring box = path(L"book.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    std::wstring out = makeFolder(L"out");
    // Longer than the new contents, so an overwrite that did not cut the file would leave a tail
    // for the comparison below to find.
    writeText(out + L"\\page.txt", "old text");
    ASSERT_EQ(0, DozazExtract(box.c_str(), out.c_str(), nullptr));
    const std::vector<std::wstring> files = listFolder(out);
    ASSERT_EQ(1u, files.size());
    // Reads by the listed name because the test does not settle which spelling the replaced file
    // ends up with.
    EXPECT_EQ(Bytes({'n', 'e', 'w'}), readFile(out + L"\\" + files[0]));
}

TEST_F(DozazTest, ConcurrentOperationsInOneFolderDoNotCollide)
{
    std::wstring src = makeFolder(L"src");
    // All threads read this one folder, and it is complete before the first of them starts.
    for (int i = 0; i < 6; ++i)
        writeFile(src + L"\\f" + std::to_wstring(i) + L".txt", textBytes(20000 + i * 1000, unsigned(i)));
    std::vector<std::thread> threads;
    // Preset to -1, so that a thread that never stored its result counts as failed. Each thread
    // writes its own element only, which is why no lock is needed.
    int results[4] = {-1, -1, -1, -1};
    for (int t = 0; t < 4; ++t)
    {
        // t is copied because the loop changes it while the threads run. Everything else is
        // captured by reference and has to outlive them, which the joins below make sure of.
        threads.emplace_back([&, t] {
            std::wstring box = path(L"book" + std::to_wstring(t) + L".ovk");
            std::wstring out = makeFolder(L"out" + std::to_wstring(t));
            // Modes alternate 0, 1, 0, 1, so both are at work at the same time.
            int rc = DozazCreat(box.c_str(), src.c_str(), "i", 1, t & 1);
            // Extraction is skipped after a failed creation, so the first error is the one
            // reported.
            if (rc == 0)
                rc = DozazExtract(box.c_str(), out.c_str(), nullptr);
            results[t] = rc;
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ(0, results[t]);
        // File 5 was made with 20000 + 5 * 1000 = 25000 bytes and seed 5; it is extracted under
        // its capital name.
        EXPECT_EQ(textBytes(25000, 5), readFile(path(L"out" + std::to_wstring(t) + L"\\F5.TXT")));
    }
}

TEST_F(DozazTest, LastTextIsEmptyAndZeroFilled)
{
    // One unit longer than the length passed. The ninth is a guard: the call has to clear exactly
    // eight units and leave it an x.
    wchar_t buf[9];
    for (auto& c : buf)
        c = L'x';
    EXPECT_EQ(buf, GetLastErrorMsg(buf, 8));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0, buf[i]);
    EXPECT_EQ(L'x', buf[8]);
    // The result is the caller's own pointer, so a null buffer comes back as null.
    EXPECT_EQ(nullptr, GetLastErrorMsg(nullptr, 8));
}

} // namespace
