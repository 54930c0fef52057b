/*
 * Runs liblzma's raw LZMA1 coders and handles the 13-byte header itself. Callers feed input in
 * pieces of any size and then call finish once; both coders gather output in a kChunk buffer that
 * flush passes to the sink when it is full or the stream ends. A failure clears ok_, after which
 * feed and finish keep failing. The byte counts grow only in flush, so they are complete only
 * after a successful finish.
 */
#include "LzmaCodec.h"

#include "File.h"

#include <cstring>
#include <new>

namespace dozaz {

namespace {

// Largest dictionary a decoder will allocate for a foreign stream.
constexpr uint32_t kMaxDecoderDict = uint32_t(1) << 27;

// Lowest byte first, whatever the host's order: 2^23 in four bytes becomes 00 00 80 00.
void putLE(uint8_t* p, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}

uint64_t getLE(const uint8_t* p, int bytes)
{
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// The encoder never needs a window larger than its input: a smaller one
// finds the same matches and spares allocating and clearing the tables.
uint32_t encoderDict(uint64_t size)
{
    // Doubles from 4096 until the input fits: 10000 bytes get 16384, while anything above 4 MiB
    // gets the full 2^23.
    uint32_t dict = LZMA_DICT_SIZE_MIN;
    while (dict < size && dict < kLzmaDictSize)
        dict <<= 1;
    return dict;
}

} // namespace

LzmaEncoder::LzmaEncoder(ByteSink& sink, uint64_t size, uint64_t maxOutput)
    : sink_(sink), out_(new (std::nothrow) uint8_t[kChunk]), size_(size), maxOutput_(maxOutput)
{
    // Every early return here leaves ok_ false, so a failed setup shows up as a failure of the
    // first feed or finish.
    if (!out_)
        return;
    lzma_options_lzma opt;
    if (lzma_lzma_preset(&opt, 6))
        return;
    opt.dict_size = encoderDict(size);
    // lc, lp and pb must agree with kLzmaProperties, which packs them as (pb * 5 + lp) * 9 + lc:
    // (2 * 5 + 0) * 9 + 3 = 93 = 0x5D.
    opt.lc = 3;
    opt.lp = 0;
    opt.pb = 2;
    opt.mode = LZMA_MODE_NORMAL;
    opt.nice_len = 128;
    opt.mf = LZMA_MF_BT4;
    opt.depth = 0;
    opt.ext_flags = 0; // no end marker
    lzma_set_ext_size(opt, size);
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_raw_encoder(&strm_, filters) != LZMA_OK)
        return;
    uint8_t header[kLzmaHeaderSize];
    header[0] = kLzmaProperties;
    // The header states the full dictionary even when the encoder used a smaller window; a decoder
    // with a larger window reads the same data.
    putLE(header + 1, kLzmaDictSize, 4);
    putLE(header + 5, size, 8);
    std::memcpy(out_.get(), header, kLzmaHeaderSize);
    // The header takes the front of the output buffer, so the first flush writes it and it counts
    // towards maxOutput_.
    strm_.next_out = out_.get() + kLzmaHeaderSize;
    strm_.avail_out = kChunk - kLzmaHeaderSize;
    ok_ = true;
}

LzmaEncoder::~LzmaEncoder()
{
    lzma_end(&strm_);
}

bool LzmaEncoder::flush()
{
    size_t n = kChunk - strm_.avail_out;
    if (n > 0)
    {
        // Checked before the sink is called, so the sink never receives a byte beyond the limit.
        if (written_ + n > maxOutput_)
        {
            overLimit_ = true;
            return ok_ = false;
        }
        if (!sink_.put(out_.get(), n))
            return ok_ = false;
        written_ += n;
    }
    strm_.next_out = out_.get();
    strm_.avail_out = kChunk;
    return true;
}

bool LzmaEncoder::run(lzma_action action)
{
    for (;;)
    {
        lzma_ret ret = lzma_code(&strm_, action);
        if (ret != LZMA_OK && ret != LZMA_STREAM_END)
            return ok_ = false;
        if (ret == LZMA_STREAM_END)
            return flush();
        // A full buffer is handled before the input is looked at: liblzma may still hold output
        // although it has taken all input.
        if (strm_.avail_out == 0)
        {
            if (!flush())
                return false;
        }
        else if (action == LZMA_RUN && strm_.avail_in == 0)
        {
            return true;
        }
    }
}

bool LzmaEncoder::feed(const uint8_t* p, size_t n)
{
    // fed_ never exceeds size_, so the subtraction cannot wrap.
    if (!ok_ || n > size_ - fed_)
        return ok_ = false;
    fed_ += n;
    strm_.next_in = p;
    strm_.avail_in = n;
    return run(LZMA_RUN);
}

bool LzmaEncoder::finish()
{
    // The header already promises size_ bytes, so a shorter input must fail.
    if (!ok_ || fed_ != size_)
        return ok_ = false;
    strm_.next_in = nullptr;
    strm_.avail_in = 0;
    return run(LZMA_FINISH);
}

LzmaDecoder::LzmaDecoder(ByteSink& sink, uint64_t expectedSize, uint64_t maxSize)
    : sink_(sink), out_(new (std::nothrow) uint8_t[kChunk]), expected_(expectedSize), maxSize_(maxSize)
{
    ok_ = out_ != nullptr;
}

LzmaDecoder::~LzmaDecoder()
{
    lzma_end(&strm_);
}

bool LzmaDecoder::start()
{
    unsigned props = header_[0];
    uint32_t dict = uint32_t(getLE(header_ + 1, 4));
    uint64_t size = getLE(header_ + 5, 8);
    // UINT64_MAX is the format's mark for an unknown size; such streams are refused, whatever
    // expected_ is.
    if (size == UINT64_MAX || size > maxSize_ || (expected_ != kAnySize && size != expected_))
        return false;
    if (props >= 9 * 5 * 5)
        return false;
    lzma_options_lzma opt;
    std::memset(&opt, 0, sizeof opt);
    // Undoes the packing of the properties byte: 93 gives lc 93 % 9 = 3, lp 10 % 5 = 0 and pb 93 /
    // 45 = 2.
    opt.lc = props % 9;
    opt.lp = (props / 9) % 5;
    opt.pb = props / 45;
    if (opt.lc + opt.lp > LZMA_LCLP_MAX)
        return false;
    // Distances never exceed the output, so the window need not either.
    if (dict > size)
        dict = size < LZMA_DICT_SIZE_MIN ? LZMA_DICT_SIZE_MIN : uint32_t(size);
    if (dict < LZMA_DICT_SIZE_MIN)
        dict = LZMA_DICT_SIZE_MIN;
    // Tested after the window was cut to the output size, so a short stream that states a huge
    // dictionary still decodes.
    if (dict > kMaxDecoderDict)
        return false;
    opt.dict_size = dict;
    size_ = size;
    // Streams that carry an end marker besides the stated size are accepted too, though the
    // encoder writes none.
    opt.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(opt, size);
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    if (lzma_raw_decoder(&strm_, filters) != LZMA_OK)
        return false;
    strm_.next_out = out_.get();
    strm_.avail_out = kChunk;
    started_ = true;
    return true;
}

bool LzmaDecoder::flush()
{
    size_t n = kChunk - strm_.avail_out;
    if (n > 0)
    {
        if (!sink_.put(out_.get(), n))
            return false;
        written_ += n;
    }
    strm_.next_out = out_.get();
    strm_.avail_out = kChunk;
    return true;
}

bool LzmaDecoder::feed(const uint8_t* p, size_t n)
{
    if (!ok_)
        return false;
    if (!started_)
    {
        // The header may arrive in pieces: after 5 bytes, a feed of 20 gives 8 to the header and
        // leaves 12 for the decoder.
        size_t take = kLzmaHeaderSize - headerGot_;
        if (take > n)
            take = n;
        std::memcpy(header_ + headerGot_, p, take);
        headerGot_ += take;
        p += take;
        n -= take;
        if (headerGot_ < kLzmaHeaderSize)
            return true;
        if (!start())
            return ok_ = false;
    }
    if (n == 0)
        return true;
    // Nothing may follow the end of the stream.
    if (ended_)
        return ok_ = false;
    strm_.next_in = p;
    strm_.avail_in = n;
    for (;;)
    {
        lzma_ret ret = lzma_code(&strm_, LZMA_RUN);
        if (ret == LZMA_STREAM_END)
        {
            ended_ = true;
            if (!flush() || strm_.avail_in != 0)
                return ok_ = false;
            return true;
        }
        if (ret != LZMA_OK)
            return ok_ = false;
        // With the buffer full, the loop goes on even when no input is left, since more output may
        // be waiting.
        if (strm_.avail_out == 0)
        {
            if (!flush())
                return ok_ = false;
        }
        else if (strm_.avail_in == 0)
        {
            return true;
        }
    }
}

bool LzmaDecoder::finish()
{
    if (!ok_ || !started_)
        return ok_ = false;
    if (!ended_)
    {
        strm_.next_in = nullptr;
        strm_.avail_in = 0;
        for (;;)
        {
            lzma_ret ret = lzma_code(&strm_, LZMA_FINISH);
            if (ret == LZMA_STREAM_END)
                break;
            // No input remains, so LZMA_OK with room left in the buffer means the decoder wants
            // more data: the stream was cut short.
            if (ret != LZMA_OK || strm_.avail_out != 0)
                return ok_ = false;
            if (!flush())
                return ok_ = false;
        }
        ended_ = true;
        if (!flush())
            return ok_ = false;
    }
    if (written_ != size_)
        return ok_ = false;
    return true;
}

} // namespace dozaz
