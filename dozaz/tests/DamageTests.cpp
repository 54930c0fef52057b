// Damaged and hostile containers: codes, never a crash, a hang, a huge
// allocation or a file outside the output folder.
#include "BareName.h"
#include "Dozaz.h"
#include "TestSupport.h"

#include <set>

using namespace dztest;

namespace {

// Builds one good container with a packed and an unpacked entry and keeps its bytes in original_.
// Each test damages a copy, which is written to box_, so good_ stays intact.
class Damage : public DozazTest
{
protected:
    void SetUp() override
    {
        DozazTest::SetUp();
        std::wstring src = makeFolder(L"src");
        writeFile(src + L"\\a.txt", textBytes(3000, 1)); // packed
        writeFile(src + L"\\b.bin", noiseBytes(40, 2));  // stored as is
        good_ = path(L"good.ovk");
        ASSERT_EQ(0, DozazCreat(good_.c_str(), src.c_str(), "<i/>", 4, 1));
        original_ = readFile(good_);
        // The container under test has a folder of its own with the output folder inside, so a
        // listing of that folder shows a file written beside the container as well as one in the
        // output.
        box_ = makeFolder(L"case") + L"\\book.ovk";
        out_ = makeFolder(L"case\\out");
        newFile_ = path(L"new.txt");
        writeText(newFile_, "replacement");
    }

    // Runs every export on bytes; checks the codes and the file system.
    void tryAll(const Bytes& bytes, const std::string& what)
    {
        SCOPED_TRACE(what);
        const std::wstring caseFolder = path(L"case");
        writeFile(box_, bytes);
        // Taken after the damaged container is written, so that the container itself is part of
        // the expected state.
        const auto before = listTree(caseFolder);
        char info[64];
        unsigned len = DozazGetInfoLen(box_.c_str());
        (void)len;
        unsigned rc = DozazGetInfo(box_.c_str(), info, sizeof info);
        // Success returns the length and failure a code. The intact information is 4 bytes long
        // and the codes end at 7, so a larger value would mean that a false length was believed.
        EXPECT_LE(rc, 7u);
        // The result is not checked, as damage can change it; the call only has to return.
        DozazGetFileLen(box_.c_str(), L"A.TXT");
        int check = DozazExtract(box_.c_str(), nullptr, nullptr);
        // Narrower than the list for the full extraction below: codes 5 and 7 are not accepted
        // from a check that writes nothing.
        EXPECT_TRUE(check == 0 || check == 2 || check == 3 || check == 6 || check == 8) << check;
        EXPECT_EQ(before, listTree(caseFolder)) << "check-only extraction writes nothing";

        int x = DozazExtract(box_.c_str(), out_.c_str(), nullptr);
        EXPECT_TRUE(x == 0 || x == 2 || x == 3 || x == 5 || x == 6 || x == 7 || x == 8) << x;
        for (const std::wstring& p : listTree(caseFolder))
        {
            bool known = p == L"book.ovk" || p == L"out" || p.compare(0, 4, L"out\\") == 0;
            EXPECT_TRUE(known) << "unexpected file";
            if (p.compare(0, 4, L"out\\") == 0)
            {
                EXPECT_EQ(std::wstring::npos, p.find(L'\\', 4)) << "nothing below the output folder's top";
            }
        }

        // Runs last because a success rewrites the container that the calls above examine.
        int r = DozazReplace(box_.c_str(), L"c.txt", newFile_.c_str());
        EXPECT_TRUE(r == 0 || r == 3 || r == 4) << r;
        if (r != 0)
        {
            EXPECT_EQ(bytes, readFile(box_)) << "a failed replacement leaves the container alone";
        }
        EXPECT_TRUE(strayWorkFiles().empty());
        // Empties the output folder so that files from this case cannot appear in the next one's
        // listing.
        for (const std::wstring& name : listFolder(out_))
            DeleteFileW((out_ + L"\\" + name).c_str());
    }

    std::wstring good_, box_, out_, newFile_;
    Bytes original_;
};

TEST_F(Damage, TruncatedAtEveryOffset)
{
    // Starts with an empty file and stops one byte short of the whole container.
    for (size_t n = 0; n < original_.size(); ++n)
        tryAll(Bytes(original_.begin(), original_.begin() + n), "truncated to " + std::to_string(n));
}

TEST_F(Damage, EveryByteFlipped)
{
    for (size_t i = 0; i < original_.size(); ++i)
    {
        Bytes b = original_;
        // Inverting all eight bits guarantees a changed value, and the fresh copy keeps the damage
        // to one byte at a time.
        b[i] ^= 0xFF;
        tryAll(b, "byte " + std::to_string(i) + " flipped");
    }
}

TEST_F(Damage, LyingLengths)
{
    RawContainer c = parseContainer(original_);
    struct Lie
    {
        const char* what;
        size_t at;
        uint32_t value;
    };
    // The information section follows the 32-byte header and the table; with two records of 80
    // bytes it starts at 32 + 160 = 192. Within a record, the stored size is at offset 64 and the
    // compressed flag at 68.
    const size_t info = 32 + c.tableLength;
    const Lie lies[] = {
        {"table 0xFFFFFFF0", 8, 0xFFFFFFF0u},
        {"table not a multiple of 80", 8, 81},
        {"table one record more", 8, c.tableLength + 80},
        {"info section 0xFFFFFFFF", 4, 0xFFFFFFFFu},
        {"info section 0", 4, 0},
        {"info section 7", 4, 7},
        {"info section one more", 4, c.infoSection + 1},
        {"info length 0xFFFFFFFF", info, 0xFFFFFFFFu},
        {"info length 0", info, 0},
        {"first stored size 0xFFFFFFFF", c.entries[0].recordOffset + 64, 0xFFFFFFFFu},
        {"second stored size one more", c.entries[1].recordOffset + 64, c.entries[1].storedSize + 1},
        {"first stored size one less", c.entries[0].recordOffset + 64, c.entries[0].storedSize - 1},
        {"compressed flag 2", c.entries[0].recordOffset + 68, 2},
        {"unpacked entry flagged packed", c.entries[1].recordOffset + 68, 1},
    };
    for (const Lie& lie : lies)
    {
        Bytes b = original_;
        putLe32(b, lie.at, lie.value);
        tryAll(b, lie.what);
    }
    Bytes mode = original_;
    mode[12] = 7;
    tryAll(mode, "mode 7");
    tryAll(original_, "untouched");
    writeFile(box_, original_);
    // tryAll accepts failure codes too, so the intact container is extracted once more and must
    // give 0. This shows that the cases above fail from their damage and not from the setup.
    EXPECT_EQ(0, DozazExtract(box_.c_str(), out_.c_str(), nullptr));
}

TEST_F(Damage, NamesThatLeaveTheFolderAreRefused)
{
    RawContainer c = parseContainer(original_);
    // The name with a control character is split into two literals because the b would otherwise
    // be read as another hex digit of the escape.
    const wchar_t* const names[] = {
        L"..\\x.txt",
        L"../x.txt",
        L"C:\\x.txt",
        L"C:x.txt",
        L"\\\\srv\\s\\x",
        L"..",
        L".",
        L"a.txt:stream",
        L"NUL",
        L"nul.txt",
        L"Com1.log",
        L"LPT9",
        L"CON .txt",
        L"x.txt.",
        L"x.txt ",
        L"a\x01"
        L"b",
        L"",
        L"sub\\x.txt",
        L"*.txt",
    };
    for (const wchar_t* name : names)
    {
        Bytes b = original_;
        // Fills the whole name field, 32 little-endian UTF-16 units or 64 bytes, with zeros after
        // the name. No remainder of the old name survives, and the stored size behind it is
        // untouched.
        for (size_t i = 0; i < 32; ++i)
        {
            wchar_t u = i < wcslen(name) ? name[i] : 0;
            b[c.entries[0].recordOffset + 2 * i] = uint8_t(u);
            b[c.entries[0].recordOffset + 2 * i + 1] = uint8_t(u >> 8);
        }
        writeFile(box_, b);
        const auto before = listTree(root_);
        EXPECT_EQ(5, DozazExtract(box_.c_str(), out_.c_str(), nullptr));
        EXPECT_EQ(before, listTree(root_));
        // The last text names the entry refused and why.
        wchar_t text[256] = {};
        GetLastErrorMsg(text, 255);
        const std::wstring refusal(text);
        EXPECT_EQ(0u, refusal.find(L"Entry \"")) << refusal;
        // The expected reason comes from BareNameFault itself, so a reworded reason needs no
        // change here.
        EXPECT_NE(std::wstring::npos,
                  refusal.find(L"\" was not written: " + std::wstring(BareNameFault(name, wcslen(name))) + L"."))
            << refusal;
        if (name[0])
        {
            EXPECT_EQ(5, DozazExtract(box_.c_str(), out_.c_str(), name));
        }
        EXPECT_EQ(0, DozazExtract(box_.c_str(), nullptr, nullptr)) << "checking reads no name";
        // Replacement refuses such a name as a bad argument with code 1, where extraction gives 5.
        EXPECT_EQ(1, DozazReplace(box_.c_str(), name, newFile_.c_str()));
        EXPECT_EQ(before, listTree(root_));
        // The other entry still comes out.
        EXPECT_EQ(0, DozazExtract(box_.c_str(), out_.c_str(), c.entries[1].name.c_str()));
        EXPECT_EQ(std::vector<std::wstring>{c.entries[1].name}, listFolder(out_));
        // Removed so that the next round has to produce this file again to pass.
        DeleteFileW((out_ + L"\\" + c.entries[1].name).c_str());
    }
}

} // namespace
