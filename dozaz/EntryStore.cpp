/*
 * Turns a file into an entry's scrambled bytes and back, a chunk at a time. storeEntry tries
 * packing when the rule suggests it and otherwise, or when the result is rejected, stores the file
 * unpacked from the same output position. Both ways fill the record's stored size, compressed flag
 * and checksum, which loadEntry later uses to read, decode and verify. Both directions work from
 * the current file positions, so the caller must seek first.
 */
#include "EntryStore.h"

#include "LzmaCodec.h"
#include "PackRule.h"
#include "Sinks.h"

#include <memory>
#include <new>

namespace dozaz {

namespace {

enum class PackResult
{
    Packed,
    Rejected,
    ReadFailed,
    WriteFailed
};

// Leaves the record untouched unless the result is Packed. After Rejected both files have moved
// on, and storeEntry must set them back.
PackResult tryPacking(File& src, uint64_t size, unsigned mode, File& out, uint8_t* buf, Record& rec)
{
    ScrambleSink sink(out, mode);
    // The encoder gets the largest acceptable output as its limit, so a file that packs badly can
    // be given up before it is read to the end.
    LzmaEncoder encoder(sink, size, maxPackedSize(size));
    uint64_t left = size;
    while (left > 0)
    {
        size_t want = left > kChunk ? kChunk : size_t(left);
        if (!src.readExact(buf, want))
            return PackResult::ReadFailed;
        // A refusal may mean the size limit or a failed write; leaving the loop with left above 0
        // lets the tests below tell them apart.
        if (!encoder.feed(buf, want))
            break;
        left -= want;
    }
    bool ok = left == 0 && encoder.finish();
    // A write failure must be told first: as Rejected it would send storeEntry into a second
    // attempt on the same output.
    if (sink.writeFailed())
        return PackResult::WriteFailed;
    if (!ok || !packedAccepted(encoder.outputSize(), size))
        return PackResult::Rejected;
    rec.storedSize = uint32_t(encoder.outputSize());
    rec.compressed = 1;
    rec.checksum = sink.checksum();
    return PackResult::Packed;
}

} // namespace

StoreResult storeEntry(File& src, uint64_t size, const std::wstring& fileName, unsigned mode, File& out, Record& rec)
{
    std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[kChunk]);
    if (!buf)
        return StoreResult::ReadFailed;
    if (worthPacking(fileName, size))
    {
        // The start is remembered because a rejected attempt has already moved the output forward.
        uint64_t start = 0;
        if (!out.tell(start))
            return StoreResult::WriteFailed;
        switch (tryPacking(src, size, mode, out, buf.get(), rec))
        {
        case PackResult::Packed:
            return StoreResult::Ok;
        case PackResult::ReadFailed:
            return StoreResult::ReadFailed;
        case PackResult::WriteFailed:
            return StoreResult::WriteFailed;
        case PackResult::Rejected:
            break;
        }
        // The partial packed bytes are shorter than the file: overwritten below.
        if (!src.seek(0))
            return StoreResult::ReadFailed;
        if (!out.seek(start))
            return StoreResult::WriteFailed;
    }
    // A new sink starts the scrambling and the checksum afresh, so nothing of a rejected attempt
    // enters them.
    ScrambleSink sink(out, mode);
    uint64_t left = size;
    while (left > 0)
    {
        size_t want = left > kChunk ? kChunk : size_t(left);
        if (!src.readExact(buf.get(), want))
            return StoreResult::ReadFailed;
        if (!sink.put(buf.get(), want))
            return StoreResult::WriteFailed;
        left -= want;
    }
    rec.storedSize = uint32_t(size);
    rec.compressed = 0;
    rec.checksum = sink.checksum();
    return StoreResult::Ok;
}

LoadResult loadEntry(File& src, const Record& rec, unsigned mode, File* out)
{
    if (!out)
        return loadEntry(src, rec, mode, static_cast<ByteSink*>(nullptr));
    FileSink sink(*out);
    const LoadResult result = loadEntry(src, rec, mode, &sink);
    // The file sink's own flag overrides the result, so a failed write is not taken for a broken
    // stream.
    return sink.writeFailed() ? LoadResult::WriteFailed : result;
}

namespace {

// Passes bytes on and remembers whether the sink behind refused any.
class WatchedSink : public ByteSink
{
public:
    explicit WatchedSink(ByteSink* out) : out_(out) {}
    bool put(uint8_t* p, size_t n) override
    {
        // The decoder can only report that feed failed. The flag lets loadEntry tell a refusing
        // sink from a broken stream.
        if (!out_->put(p, n))
            refused_ = true;
        return !refused_;
    }
    bool refused() const { return refused_; }

private:
    ByteSink* out_;
    bool refused_ = false;
};

} // namespace

LoadResult loadEntry(File& src, const Record& rec, unsigned mode, ByteSink* out)
{
    std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[kChunk]);
    if (!buf)
        return LoadResult::ReadFailed;
    std::unique_ptr<WatchedSink> sink(out ? new (std::nothrow) WatchedSink(out) : nullptr);
    if (out && !sink)
        return LoadResult::ReadFailed;
    EntryScrambler scrambler(mode);
    const bool decode = out && rec.compressed == 1;
    // Entries are below 4 GiB, and so is what they decode to.
    std::unique_ptr<LzmaDecoder> decoder;
    if (decode)
        decoder.reset(new (std::nothrow) LzmaDecoder(*sink, LzmaDecoder::kAnySize, kSizeLimit));
    // False when the decoder could not be made, which keeps feed and finish off a null pointer.
    bool streamOk = !decode || decoder;
    uint64_t left = rec.storedSize;
    while (left > 0)
    {
        size_t want = left > kChunk ? kChunk : size_t(left);
        if (!src.readExact(buf.get(), want))
            return LoadResult::ReadFailed;
        // Works in place and must see every stored byte in order, decoded or not, since the
        // checksum is compared after the last one.
        scrambler.unscramble(buf.get(), want);
        // A broken stream is still read to the end: a checksum failure ranks first.
        if (decode)
        {
            if (streamOk)
                streamOk = decoder->feed(buf.get(), want);
        }
        else if (out && !sink->put(buf.get(), want))
        {
            return LoadResult::WriteFailed;
        }
        left -= want;
    }
    if (decode && streamOk)
        streamOk = decoder->finish();
    // A refusal ranks above a wrong checksum, and both rank above a broken stream.
    if (sink && sink->refused())
        return LoadResult::WriteFailed;
    if (scrambler.checksum() != rec.checksum)
        return LoadResult::BadChecksum;
    // Flags other than 0 and 1 are unknown: their bytes were passed on undecoded, so the result is
    // BadStream. Without a sink the checksum alone decides.
    if (out && rec.compressed > 1)
        return LoadResult::BadStream;
    return streamOk ? LoadResult::Ok : LoadResult::BadStream;
}

} // namespace dozaz
