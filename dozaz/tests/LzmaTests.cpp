// LZMA streams through Compress / UnCompress and the stream decoder.
#include "Dozaz.h"
#include "LzmaCodec.h"
#include "Sinks.h"
#include "TestSupport.h"

#include <lzma.h>

using namespace dztest;

namespace {

// Fixture that runs the file-based exports on byte vectors: each helper writes its input into the
// test folder, makes the call and reads the result file back. Both compare the returned count with
// the size of that file, so the tests need only look at contents.
class Lzma : public DozazTest
{
protected:
    Bytes compressed(const Bytes& data)
    {
        // in.lzma stays in the folder after the call. The round-trip test opens it again by name
        // for the empty input.
        std::wstring in = path(L"in.bin"), out = path(L"in.lzma");
        writeFile(in, data);
        int n = Compress(in.c_str(), out.c_str());
        Bytes b = readFile(out);
        EXPECT_EQ(b.size(), size_t(n));
        return b;
    }

    // UnCompress of stream; nullopt-like: ok false when it reports failure.
    bool uncompressed(const Bytes& stream, Bytes& out)
    {
        std::wstring in = path(L"s.lzma"), res = path(L"s.out");
        // Several tests call this helper in a loop. A result left by the previous round would
        // otherwise be read as the output of this one.
        DeleteFileW(res.c_str());
        writeFile(in, stream);
        int n = UnCompress(in.c_str(), res.c_str());
        out = readFile(res);
        // Zero stands for failure here, but an empty stream that decodes well returns zero too, so
        // an empty payload must not be tested through this helper.
        if (n == 0)
        {
            // Passes when the result file is absent and also when it is there but empty.
            EXPECT_FALSE(exists(res) && !out.empty()) << "no partial output on failure";
            return false;
        }
        EXPECT_EQ(out.size(), size_t(n));
        return true;
    }
};

uint64_t headerSize(const Bytes& b)
{
    // Reads the eight size bytes, 5 to 12, lowest first in the stream, by starting at the top one.
    // For 2048 only b[6] = 8 is set: v becomes 8, then 8 << 8 = 2048. The caller must have checked
    // that 13 bytes are there.
    uint64_t v = 0;
    for (int i = 12; i >= 5; --i)
        v = v << 8 | b[size_t(i)];
    return v;
}

// An end-marked raw LZMA1 stream from liblzma itself, with our header.
Bytes withEndMarker(const Bytes& data, uint64_t sizeField)
{
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    // Must agree with the dictionary bytes of the header below, because a raw stream carries no
    // properties of its own.
    opt.dict_size = 1u << 23;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    Bytes out(data.size() + data.size() / 2 + 1024);
    size_t outPos = 0;
    EXPECT_EQ(LZMA_OK,
              lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data(), &outPos, out.size()));
    out.resize(outPos);
    // 0x5D packs the preset's lc 3, lp 0 and pb 2 as (2 * 5 + 0) * 9 + 3 = 93; the next four bytes
    // are 2^23, lowest byte first.
    Bytes header = {0x5D, 0, 0, 0x80, 0};
    // The size is written as given, not taken from data, so a test can claim a false one.
    for (int i = 0; i < 8; ++i)
        header.push_back(uint8_t(sizeField >> (8 * i)));
    header.insert(header.end(), out.begin(), out.end());
    return header;
}

TEST_F(Lzma, RoundTripsAndWritesTheLegacyHeader)
{
    const Bytes inputs[] = {
        {}, {'x'}, textBytes(2048), noiseBytes(5000), textBytes(3 << 20, 4), noiseBytes((1 << 20) + 7, 5)};
    for (const Bytes& data : inputs)
    {
        SCOPED_TRACE(data.size());
        Bytes s = compressed(data);
        // Fatal, since the lines below index into the 13-byte header.
        ASSERT_GE(s.size(), 13u);
        EXPECT_EQ(0x5D, s[0]);
        EXPECT_EQ(Bytes({0x00, 0x00, 0x80, 0x00}), Bytes(s.begin() + 1, s.begin() + 5)) << "dictionary 2^23";
        EXPECT_EQ(data.size(), headerSize(s));
        Bytes back;
        if (data.empty())
        {
            // The result is the decoded size, so an empty file reads 0 too.
            EXPECT_EQ(0, UnCompress(path(L"in.lzma").c_str(), path(L"empty.out").c_str()));
            EXPECT_TRUE(exists(path(L"empty.out")));
            continue;
        }
        ASSERT_TRUE(uncompressed(s, back));
        EXPECT_EQ(data, back);
    }
}

TEST_F(Lzma, AcceptsAnEndMarkerWhenTheSizeIsKnown)
{
    // The same sound payload is used four times and only the size field changes. All ones is the
    // format's mark for an unknown size. With one less, the data runs past the claim; with one
    // more, the end marker comes while a byte is still owed.
    Bytes data = textBytes(100000, 3);
    Bytes back;
    ASSERT_TRUE(uncompressed(withEndMarker(data, data.size()), back));
    EXPECT_EQ(data, back);
    EXPECT_FALSE(uncompressed(withEndMarker(data, UINT64_MAX), back)) << "unknown size";
    EXPECT_FALSE(uncompressed(withEndMarker(data, data.size() - 1), back));
    EXPECT_FALSE(uncompressed(withEndMarker(data, data.size() + 1), back));
}

TEST_F(Lzma, DamagedStreamsFail)
{
    Bytes data = textBytes(20000, 8);
    const Bytes good = compressed(data);
    Bytes back;
    // Tries each length from 0 to 40, which covers the header and the first coded bytes, then goes
    // on in strides of 97. The full length is never reached, so every cut must fail.
    for (size_t n = 0; n < good.size(); n += (n < 40 ? 1 : 97))
        EXPECT_FALSE(uncompressed(Bytes(good.begin(), good.begin() + n), back)) << "truncated to " << n;
    Bytes trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(uncompressed(trailing, back)) << "bytes after the stream";

    struct HeaderLie
    {
        size_t at;
        uint8_t value;
    };
    // 225 is the first properties value out of range, as 4 * 45 + 4 * 9 + 8 = 224 is the largest.
    // The size 20000 is 0x4E20, so 0x21 at byte 5 claims 20001. A 1 at byte 9 adds 2^32, which a
    // size cut to 32 bits would miss.
    const HeaderLie lies[] = {{0, 225},   {0, 0xFF}, {0, 9 * 5 * 4 + 9 * 4 + 1} /* lc+lp > 4 */, {5, 0x21}, {6, 0xFF},
                              {12, 0xFF}, {9, 0x01} /* 4 GiB + size */};
    for (const HeaderLie& lie : lies)
    {
        Bytes b = good;
        b[lie.at] = lie.value;
        EXPECT_FALSE(uncompressed(b, back)) << "header byte " << lie.at;
    }
}

TEST_F(Lzma, HugeClaimsAllocateNothingLarge)
{
    // Dictionary 4 GiB and a size just below 4 GiB over a few bytes of data:
    // refused or failed quickly, never a giant allocation.
    Bytes b = {0x5D, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes back;
    EXPECT_FALSE(uncompressed(b, back));
    // A huge dictionary over a small, sound stream still decodes.
    Bytes data = textBytes(5000);
    Bytes s = compressed(data);
    // Only the dictionary field changes. Matches in a 5000-byte text cannot reach back further
    // than 5000 bytes, so the claim has no effect on the decoded data.
    s[1] = s[2] = s[3] = s[4] = 0xFF;
    ASSERT_TRUE(uncompressed(s, back));
    EXPECT_EQ(data, back);
}

TEST(LzmaDecoder, ExpectedSizeMustMatch)
{
    Bytes data = textBytes(3000);
    Bytes stream;
    struct VecSink : dozaz::ByteSink
    {
        Bytes* v;
        bool put(uint8_t* p, size_t n) override
        {
            v->insert(v->end(), p, p + n);
            return true;
        }
    } sink;
    sink.v = &stream;
    dozaz::LzmaEncoder enc(sink, data.size());
    ASSERT_TRUE(enc.feed(data.data(), data.size()));
    ASSERT_TRUE(enc.finish());
    // The stream is the same in each round and its header says 3000; only the size the caller
    // expects differs. The buffer holds 4000, so 3001 is not refused for want of room.
    for (uint64_t expected : {uint64_t(3000), uint64_t(2999), uint64_t(3001)})
    {
        Bytes out(4000);
        dozaz::MemorySink mem(out.data(), out.size());
        dozaz::LzmaDecoder dec(mem, expected, 4000);
        // Fed in uneven pieces, across the header.
        bool ok = true;
        // The pieces are 5, 16, 49 and so on. The first ends inside the 13-byte header and the
        // second crosses into the coded data, so the decoder has to keep a partial header between
        // calls.
        for (size_t at = 0, step = 5; at < stream.size() && ok; at += step, step = step * 3 + 1)
            ok = dec.feed(stream.data() + at, std::min(step, stream.size() - at));
        ok = ok && dec.finish();
        EXPECT_EQ(expected == 3000, ok) << expected;
        if (ok)
        {
            EXPECT_EQ(data, Bytes(out.begin(), out.begin() + mem.size()));
        }
    }
}

TEST_F(Lzma, EncoderStopsAtTheOutputLimit)
{
    Bytes noise = noiseBytes(50000);
    Bytes stream;
    struct CountSink : dozaz::ByteSink
    {
        size_t n = 0;
        bool put(uint8_t*, size_t k) override
        {
            n += k;
            return true;
        }
    } sink;
    dozaz::LzmaEncoder enc(sink, noise.size(), 1000);
    // Either call may be the one that reports the stop, so the two results are joined.
    bool ok = enc.feed(noise.data(), noise.size()) && enc.finish();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(enc.overLimit());
    EXPECT_LE(sink.n, 1000u);
}

} // namespace

namespace {

TEST(LzmaDecoder, RefusesDictionariesItNeedNotAllocate)
{
    struct NullSink : dozaz::ByteSink
    {
        bool put(uint8_t*, size_t) override { return true; }
    } sink;
    // Just the header, with no coded data after it: the refusal has to come from these 13 bytes.
    // The claimed size 0xFFFFFFFE is below the 0xFFFFFFFF passed to the decoder, and the sink
    // accepts whatever it gets.
    uint8_t header[13] = {0x5D, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    dozaz::LzmaDecoder dec(sink, dozaz::LzmaDecoder::kAnySize, 0xFFFFFFFFull);
    EXPECT_FALSE(dec.feed(header, sizeof header));
}

} // namespace
