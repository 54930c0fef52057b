// Every failure code a caller can provoke.
#include "Dozaz.h"
#include "TestSupport.h"

#include <cstring>
#include <functional>

using namespace dztest;

namespace {

// Gives the tests a valid container with a packed and an unpacked entry, a plain file that is no
// container, and a copy of the container with another version byte. The tests check exact codes,
// which differ between the exports: a file that is no container gives 2 from DozazExtract, 3 from
// DozazReplace and 1 from DozazGetInfo.
class Failures : public DozazTest
{
protected:
    void SetUp() override
    {
        DozazTest::SetUp();
        src_ = makeFolder(L"src");
        writeFile(src_ + L"\\page.txt", textBytes(9000));
        writeFile(src_ + L"\\note.txt", textBytes(50, 2));
        box_ = path(L"book.ovk");
        ASSERT_EQ(0, DozazCreat(box_.c_str(), src_.c_str(), "info", 4, 0));
        out_ = makeFolder(L"out");
        newFile_ = path(L"new.txt");
        writeText(newFile_, "new entry");
        notBox_ = path(L"plain.txt");
        // Longer than the 32-byte header, so it is refused for its content and not for being too
        // short.
        writeText(notBox_, "FBX: not a container at all, but long enough to have a header.");
        Bytes v5 = readFile(box_);
        // Byte 13 holds the version. Everything else stays valid, so a refusal can only come from
        // this byte.
        v5[13] = 5;
        v5Box_ = path(L"v5.ovk");
        writeFile(v5Box_, v5);
    }

    std::wstring src_, box_, out_, newFile_, notBox_, v5Box_;
};

struct CodeCase
{
    const char* what;
    // long long holds the signed codes of some exports and the unsigned lengths of others without
    // changing a value, so one table type serves them all. The calls capture test variables by
    // reference and must run while those still exist.
    std::function<long long()> call;
    long long code;
};

void runTable(const std::vector<CodeCase>& cases)
{
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the text names the row that
    // failed.
    for (const CodeCase& c : cases)
        EXPECT_EQ(c.code, c.call()) << c.what;
}

TEST_F(Failures, DozazCreat)
{
    std::wstring missing = path(L"missing");
    std::wstring noFolder = path(L"nowhere\\book.ovk");
    const char* info = "i";
    // Each row spoils one argument and keeps the others usable, so its code has a single cause: 9
    // for a bad argument, 10 for the source folder, 5 for the place of the container.
    runTable({
        {"null container", [&] { return DozazCreat(nullptr, src_.c_str(), info, 1, 0); }, 9},
        {"empty container", [&] { return DozazCreat(L"", src_.c_str(), info, 1, 0); }, 9},
        {"null folder", [&] { return DozazCreat(box_.c_str(), nullptr, info, 1, 0); }, 9},
        {"empty folder", [&] { return DozazCreat(box_.c_str(), L"", info, 1, 0); }, 9},
        {"mode 2", [&] { return DozazCreat(box_.c_str(), src_.c_str(), info, 1, 2); }, 9},
        {"mode -1", [&] { return DozazCreat(box_.c_str(), src_.c_str(), info, 1, -1); }, 9},
        {"negative info length", [&] { return DozazCreat(box_.c_str(), src_.c_str(), info, -1, 0); }, 9},
        {"null info with a length", [&] { return DozazCreat(box_.c_str(), src_.c_str(), nullptr, 5, 0); }, 9},
        {"missing source folder", [&] { return DozazCreat(box_.c_str(), missing.c_str(), info, 1, 0); }, 10},
        {"source is a file", [&] { return DozazCreat(box_.c_str(), newFile_.c_str(), info, 1, 0); }, 10},
        {"container folder missing", [&] { return DozazCreat(noFolder.c_str(), src_.c_str(), info, 1, 0); }, 5},
        {"container is a folder", [&] { return DozazCreat(out_.c_str(), src_.c_str(), info, 1, 0); }, 5},
    });
    // A source file that cannot be opened.
    HANDLE lock = CreateFileW((src_ + L"\\page.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares nothing, so any other attempt to open page.txt fails until it is closed.
    // Without this check a failed lock would let the creation succeed and hide the reason.
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    const Bytes before = readFile(box_);
    EXPECT_EQ(11, DozazCreat(box_.c_str(), src_.c_str(), info, 1, 0));
    CloseHandle(lock);
    EXPECT_EQ(before, readFile(box_)) << "a failed creation leaves the old container alone";
}

TEST_F(Failures, DozazExtract)
{
    std::wstring missing = path(L"missing.ovk");
    std::wstring noOut = path(L"nowhere");
    std::wstring empty = path(L"empty.ovk");
    // A folder without files still makes a valid container. Extracting from it gives 8, the same
    // code as asking for a name that is not there.
    ASSERT_EQ(0, DozazCreat(empty.c_str(), makeFolder(L"none").c_str(), "", 0, 0));
    runTable({
        {"null container", [&] { return DozazExtract(nullptr, out_.c_str(), nullptr); }, 1},
        {"empty container", [&] { return DozazExtract(L"", out_.c_str(), nullptr); }, 1},
        {"missing container", [&] { return DozazExtract(missing.c_str(), out_.c_str(), nullptr); }, 1},
        {"not a container", [&] { return DozazExtract(notBox_.c_str(), out_.c_str(), nullptr); }, 2},
        {"version 5", [&] { return DozazExtract(v5Box_.c_str(), out_.c_str(), nullptr); }, 3},
        {"version 5, check only", [&] { return DozazExtract(v5Box_.c_str(), nullptr, nullptr); }, 3},
        {"output folder missing", [&] { return DozazExtract(box_.c_str(), noOut.c_str(), nullptr); }, 5},
        {"no such entry", [&] { return DozazExtract(box_.c_str(), out_.c_str(), L"none.txt"); }, 8},
        {"no entries", [&] { return DozazExtract(empty.c_str(), out_.c_str(), nullptr); }, 8},
    });
    // Checks all rows together: none of the failed calls may leave a file in the output folder or
    // create the missing one.
    EXPECT_TRUE(listFolder(out_).empty());
    EXPECT_FALSE(exists(noOut));

    // An output name taken by a folder.
    CreateDirectoryW((out_ + L"\\NOTE.TXT").c_str(), nullptr);
    // Windows ignores case in names, so the folder NOTE.TXT blocks the output file note.txt.
    EXPECT_EQ(5, DozazExtract(box_.c_str(), out_.c_str(), L"note.txt"));
}

TEST_F(Failures, DamagedEntriesGiveChecksumOrStreamFailures)
{
    RawContainer c = parseContainer(readFile(box_));
    ASSERT_EQ(2u, c.entries.size());
    // The order of the entries follows the folder search, so the packed one is looked up and not
    // assumed. The next line confirms that there really is one.
    const size_t packed = c.entries[0].compressed ? 0 : 1;
    ASSERT_EQ(1u, c.entries[packed].compressed);

    // A flipped stored byte: checksum failure, and no output file.
    for (size_t e = 0; e < 2; ++e)
    {
        Bytes b = c.bytes;
        // Each round starts from the intact bytes and changes one bit in the last but one stored
        // byte, once for the packed and once for the unpacked entry. Both must give 6, as the sum
        // is checked whether or not an entry is packed.
        b[c.entries[e].dataOffset + c.entries[e].storedSize - 2] ^= 0x10;
        writeFile(box_, b);
        EXPECT_EQ(6, DozazExtract(box_.c_str(), out_.c_str(), c.entries[e].name.c_str())) << e;
        EXPECT_TRUE(listFolder(out_).empty());
    }

    // A packed stream whose size field lies, with the checksum made to match:
    // exactly one checksum value gets past the sum, and then decoding fails.
    Bytes b = c.bytes;
    b[c.entries[packed].dataOffset + 6] ^= 0x01;
    int passed = 0;
    // The sum is a single byte, so trying 256 values must hit the right one. Of these runs 255 end
    // with 6 and one gets through to the decoder, which reports 7.
    for (int sum = 0; sum < 256; ++sum)
    {
        // The checksum is at offset 72 of the record.
        b[c.entries[packed].recordOffset + 72] = uint8_t(sum);
        writeFile(box_, b);
        int rc = DozazExtract(box_.c_str(), out_.c_str(), c.entries[packed].name.c_str());
        if (rc != 6)
        {
            EXPECT_EQ(7, rc);
            ++passed;
        }
    }
    // A count of one also proves that the sum is checked before decoding: if the decoder ran
    // first, its failure would show for every value.
    EXPECT_EQ(1, passed);
    EXPECT_TRUE(listFolder(out_).empty());
}

TEST_F(Failures, DozazReplace)
{
    std::wstring missing = path(L"missing.ovk");
    // The codes are numbered differently from those of DozazExtract: a missing container is 2 here
    // and 1 there, and an unknown version is 4 here and 3 there. A name that may not be written to
    // a folder is refused before it can get into a container.
    runTable({
        {"null container", [&] { return DozazReplace(nullptr, L"a.txt", newFile_.c_str()); }, 1},
        {"empty name", [&] { return DozazReplace(box_.c_str(), L"", newFile_.c_str()); }, 1},
        {"null name", [&] { return DozazReplace(box_.c_str(), nullptr, newFile_.c_str()); }, 1},
        {"null new file", [&] { return DozazReplace(box_.c_str(), L"a.txt", nullptr); }, 1},
        {"empty new file", [&] { return DozazReplace(box_.c_str(), L"a.txt", L""); }, 1},
        {"path starting //", [&] { return DozazReplace(L"//server/book.ovk", L"a.txt", newFile_.c_str()); }, 1},
        {"name with a folder", [&] { return DozazReplace(box_.c_str(), L"..\\a.txt", newFile_.c_str()); }, 1},
        {"device name", [&] { return DozazReplace(box_.c_str(), L"nul.txt", newFile_.c_str()); }, 1},
        {"missing container", [&] { return DozazReplace(missing.c_str(), L"a.txt", newFile_.c_str()); }, 2},
        {"not a container", [&] { return DozazReplace(notBox_.c_str(), L"a.txt", newFile_.c_str()); }, 3},
        {"version 5", [&] { return DozazReplace(v5Box_.c_str(), L"a.txt", newFile_.c_str()); }, 4},
        {"new file missing", [&] { return DozazReplace(box_.c_str(), L"a.txt", missing.c_str()); }, 6},
    });
    // The container has no a.txt, so an entry added by one of the refused calls would show as a
    // third.
    EXPECT_EQ(2u, parseContainer(readFile(box_)).entries.size());
}

TEST_F(Failures, DozazReplaceOfABusyContainerLeavesItUnchanged)
{
    const Bytes before = readFile(box_);
    // Held open by another reader that does not allow deletion: the rebuilt
    // container cannot take its place.
    HANDLE reader =
        CreateFileW(box_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares reading and writing but not deletion. The container can therefore still be
    // opened and read, and the call fails only when the new file is to replace it.
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    EXPECT_EQ(11, DozazReplace(box_.c_str(), L"a.txt", newFile_.c_str()));
    CloseHandle(reader);
    EXPECT_EQ(before, readFile(box_));
}

TEST_F(Failures, DozazGetInfo)
{
    char buf[16] = {};
    std::wstring missing = path(L"missing.ovk");
    // The results mix failure codes and lengths. The information is 4 bytes long, so 4 is a
    // success here, while 3 means that the buffer is missing or too small. The length query still
    // answers 4 for a version that DozazGetInfo refuses with 2, and NOTE.txt finds note.txt
    // because entry names are compared without regard to case.
    runTable({
        {"missing container", [&] { return (long long)DozazGetInfo(missing.c_str(), buf, 16); }, 0},
        {"null path", [&] { return (long long)DozazGetInfo(nullptr, buf, 16); }, 0},
        {"not a container", [&] { return (long long)DozazGetInfo(notBox_.c_str(), buf, 16); }, 1},
        {"version 5", [&] { return (long long)DozazGetInfo(v5Box_.c_str(), buf, 16); }, 2},
        {"buffer one byte short", [&] { return (long long)DozazGetInfo(box_.c_str(), buf, 3); }, 3},
        {"no buffer", [&] { return (long long)DozazGetInfo(box_.c_str(), nullptr, 16); }, 3},
        {"exact buffer", [&] { return (long long)DozazGetInfo(box_.c_str(), buf, 4); }, 4},
        {"length of a version 5 container", [&] { return (long long)DozazGetInfoLen(v5Box_.c_str()); }, 4},
        {"length of no container", [&] { return (long long)DozazGetInfoLen(notBox_.c_str()); }, 0},
        {"length of a missing file", [&] { return (long long)DozazGetInfoLen(missing.c_str()); }, 0},
        {"entry size", [&] { return (long long)DozazGetFileLen(box_.c_str(), L"NOTE.txt"); }, 50},
        {"entry size of none", [&] { return (long long)DozazGetFileLen(box_.c_str(), L"other.txt"); }, 0},
        {"entry size, no container", [&] { return (long long)DozazGetFileLen(notBox_.c_str(), L"note.txt"); }, 0},
    });

    RawContainer c = parseContainer(readFile(box_));
    Bytes b = c.bytes;
    // The information section starts with its length, then the sum at offset 4 and the stream at
    // offset 8. Only the sum is changed, so the stream still decodes and the mismatch gives 7.
    putLe32(b, 32 + c.tableLength + 4, c.infoSum + 1);
    writeFile(box_, b);
    // Filled with a visible character so that the zero found below must come from the call:
    // information with a wrong sum is not left for the caller to use.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(7u, DozazGetInfo(box_.c_str(), buf, 16));
    EXPECT_EQ(0, buf[0]);

    // Restores the correct sum, so that the next failure comes from the stream alone and is
    // reported as 5 and not as 7.
    b = c.bytes;
    b[32 + c.tableLength + 8 + 5] ^= 0x02; // the stream's size field
    writeFile(box_, b);
    EXPECT_EQ(5u, DozazGetInfo(box_.c_str(), buf, 16));
}

} // namespace
