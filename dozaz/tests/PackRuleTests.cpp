// Which files a container stores packed.
#include "Dozaz.h"
#include "PackRule.h"
#include "TestSupport.h"

using namespace dztest;

namespace {

// One source file to create and the outcome expected for it. The noise flag picks contents that
// hardly shrink instead of text, so that the ratio and not the name or size decides.
struct RuleCase
{
    const wchar_t* name;
    size_t size;
    bool noise;
    bool packed;
};

TEST_F(DozazTest, CompressionRuleDecidesPerFile)
{
    const RuleCase cases[] = {
        {L"exact.txt", 2048, false, false},                                     // not larger than 2048
        {L"over.txt", 2049, false, true},   {L"cover.JPG", 9000, false, false}, // excluded extensions, any case
        {L"song.Mp3", 9000, false, false},  {L"clip.mpg", 9000, false, false},
        {L"anim.GIF", 9000, false, false},  {L"real.rm", 9000, false, false},
        {L"film.avi", 9000, false, false},  {L"real.rmvb", 9000, false, true}, // only the whole extension counts
        {L"a.jpg.txt", 9000, false, true},                                     // the last extension wins
        {L"a.txt.jpg", 9000, false, false}, {L"README", 9000, false, false},   // no dot, never packed
        {L"noise.txt", 9000, true, false},                                     // does not pack below 95 %
    };
    std::wstring src = makeFolder(L"src");
    // A new seed for each file gives each its own contents.
    unsigned seed = 1;
    for (const RuleCase& c : cases)
    {
        std::wstring file = src + L"\\" + c.name;
        ASSERT_TRUE(writeFile(file, c.noise ? noiseBytes(c.size, seed) : textBytes(c.size, seed))) << c.name;
        ++seed;
    }
    std::wstring box = path(L"rule.ovk");
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    RawContainer raw = parseContainer(readFile(box));
    // With the counts equal, a file that was dropped or stored twice shows up here and not as a
    // puzzling miss in the search below.
    ASSERT_EQ(std::size(cases), raw.entries.size());
    for (const RuleCase& c : cases)
    {
        // Searches by the capital form of the name because creation stores names that way; the
        // order of the entries is not relied on.
        const RawEntry* e = nullptr;
        for (const RawEntry& r : raw.entries)
            if (r.name == capitals(c.name))
                e = &r;
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(c.packed ? 1u : 0u, e->compressed) << c.name;
        // The division rounds down, yet the test is exact: 1946 of 2049 gives 94 and passes, 1947
        // gives 95 and would not. An entry that is not packed must keep its source size to the
        // byte.
        if (c.packed)
            EXPECT_LT(uint64_t(e->storedSize) * 100 / c.size, 95u) << c.name;
        else
            EXPECT_EQ(c.size, e->storedSize) << c.name;
    }
}

TEST(PackRule, NinetyFivePercentBoundary)
{
    struct Case
    {
        uint64_t packed, size;
        bool accepted;
    };
    // Accepted means strictly below 95 %: 2850 * 100 equals 3000 * 95 and is refused, 2849 * 100 =
    // 284900 is under 285000. A packed size of 0 is refused although it is below the limit. In the
    // rows near UINT64_MAX a plain product by 95 or 100 would wrap in 64 bits. The last two rows
    // differ by one byte: 4294967295 * 95 = 408021893025 lies between 408021893000 and
    // 408021893100.
    const Case cases[] = {
        {2900, 3000, false}, // 96 %
        {2850, 3000, false}, // exactly 95 %
        {2849, 3000, true},  // 94.96 %
        {1946, 2049, true},  // 94.97 %
        {1947, 2049, false}, // 95.02 %
        {0, 3000, false},    // the packer failed
        {3100, 3000, false},
        {UINT64_MAX / 100 * 95, UINT64_MAX, true}, // no overflow for any size
        {UINT64_MAX - 1, UINT64_MAX, false},
        {4080218930ull, 4294967295ull, true},
        {4080218931ull, 4294967295ull, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, dozaz::packedAccepted(c.packed, c.size)) << c.packed << " of " << c.size;
}

} // namespace
