// The entry and info scrambles as they appear in container bytes.
#include "Dozaz.h"
#include "Scramble.h"
#include "TestSupport.h"

#include <numeric>

using namespace dztest;

namespace {

class Scramble : public DozazTest
{
protected:
    // Stored bytes of a single unpacked entry holding data.
    Bytes storedForm(const Bytes& data, int mode, uint8_t* checksum = nullptr)
    {
        std::wstring src = makeFolder(L"s" + std::to_wstring(++n_));
        writeFile(src + L"\\e.bin", data);
        std::wstring box = path(L"b" + std::to_wstring(n_) + L".ovk");
        EXPECT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, mode));
        RawContainer c = parseContainer(readFile(box));
        EXPECT_EQ(1u, c.entries.size());
        // The expectation above records a failure but does not leave the function, so this return
        // keeps the indexing below from touching an empty vector.
        if (c.entries.empty())
            return {};
        if (checksum)
            *checksum = c.entries[0].checksum;
        // The range is copied out here because c, which owns the bytes, ends with this function.
        auto at = c.bytes.begin() + c.entries[0].dataOffset;
        return Bytes(at, at + c.entries[0].storedSize);
    }

    int n_ = 0;
};

// Only the common length is compared, so a difference in size alone gives an empty result.
std::vector<size_t> differences(const Bytes& a, const Bytes& b)
{
    std::vector<size_t> d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            d.push_back(i);
    return d;
}

TEST_F(Scramble, SixteenBytesUseTheKeyAloneAndTheSeventeenthFeedsBack)
{
    // With 17 bytes, index 16 is the only one past the first sixteen. A change at index 5 stays at
    // 5, while a change at index 0 also shows at 16, because that byte depends on the first one.
    Bytes a = textBytes(17), b = a;
    b[5] ^= 0x21;
    EXPECT_EQ((std::vector<size_t>{5}), differences(storedForm(a, 0), storedForm(b, 0)));
    Bytes c = a;
    c[0] ^= 0x01;
    EXPECT_EQ((std::vector<size_t>{0, 16}), differences(storedForm(a, 0), storedForm(c, 0)));
    Bytes shortA(16, 'x'), shortB = shortA;
    shortB[15] = 'y';
    EXPECT_EQ((std::vector<size_t>{15}), differences(storedForm(shortA, 1), storedForm(shortB, 1)));
}

TEST_F(Scramble, ModesGiveDifferentBytesAndTheSameChecksum)
{
    Bytes data = noiseBytes(1000, 3);
    uint8_t sum0 = 0, sum1 = 0;
    Bytes s0 = storedForm(data, 0, &sum0), s1 = storedForm(data, 1, &sum1);
    EXPECT_NE(s0, s1);
    EXPECT_EQ(sum0, sum1);
    // The checksum is the sum of the plain bytes cut to its low eight bits, for example a sum of
    // 600 is kept as 88. It is taken before scrambling, so the mode has no effect on it.
    EXPECT_EQ(uint8_t(std::accumulate(data.begin(), data.end(), 0u)), sum0);
}

// The constants are part of the file format: containers made by any build
// must read in every other.
TEST_F(Scramble, ConstantsAreFixed)
{
    // Eighteen bytes take the expected values past the first sixteen, so the last two pin the
    // feedback as well as the key.
    const Bytes plain = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R'};
    EXPECT_EQ(Bytes({0x6B, 0x8A, 0xCF, 0xC2, 0x8E, 0x6F, 0xD0, 0x7E, 0xC3, 0x79, 0x8C, 0xD0, 0xC4, 0x5D, 0x9A, 0xBF,
                     0x95, 0x33}),
              storedForm(plain, 0));
    EXPECT_EQ(Bytes({0x7F, 0xD5, 0x6F, 0x5F, 0x86, 0x5F, 0xCF, 0x8B, 0xCA, 0x5D, 0x93, 0xD5, 0x6E, 0x76, 0x86, 0xBC,
                     0x89, 0xE2}),
              storedForm(plain, 1));

    // An empty folder gives an empty entry table. The information section then starts at 32, and
    // its length and sum take eight bytes, so the scrambled information begins at 40.
    std::wstring src = makeFolder(L"info");
    std::wstring box = path(L"info.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    RawContainer c = parseContainer(readFile(box));
    Bytes header(c.bytes.begin() + 40, c.bytes.begin() + 53);
    EXPECT_EQ(Bytes({0x3D, 0x9E, 0x9E, 0x1E, 0x9E, 0x91, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E, 0x9E}), header);
}

TEST(EntryScrambler, ChunksAndInverse)
{
    Bytes data = noiseBytes(100, 7);
    Bytes whole = data, pieces = data;
    dozaz::EntryScrambler a(1), b(1);
    a.scramble(whole.data(), whole.size());
    // The pieces grow as 1, 4, 7, 10 and so on, and start at 0, 1, 5, 12 and 22. The last starts
    // at 92 and is cut to 8 bytes. Equal results show that the scrambler carries its position and
    // feedback from one call to the next.
    for (size_t at = 0, step = 1; at < pieces.size(); at += step, step += 3)
        b.scramble(pieces.data() + at, std::min(step, pieces.size() - at));
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(a.checksum(), b.checksum());
    // Undoing needs a fresh object, since a and b already stand at the end of their data.
    dozaz::EntryScrambler back(1);
    back.unscramble(pieces.data(), pieces.size());
    EXPECT_EQ(data, pieces);
    EXPECT_EQ(a.checksum(), back.checksum());

    Bytes info = data;
    dozaz::scrambleInfo(info.data(), info.size());
    EXPECT_NE(data, info);
    dozaz::unscrambleInfo(info.data(), info.size());
    EXPECT_EQ(data, info);
}

} // namespace
