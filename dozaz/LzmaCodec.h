// Legacy .lzma streams: 13-byte header (properties 0x5D, dictionary 2^23,
// exact uncompressed size) and LZMA data without an end marker. Both coders
// are pushed input and hand their output to a ByteSink.
#pragma once

#include <lzma.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace dozaz {

constexpr size_t kLzmaHeaderSize = 13;
constexpr uint32_t kLzmaDictSize = uint32_t(1) << 23;
constexpr uint8_t kLzmaProperties = 0x5D;

class ByteSink
{
public:
    virtual ~ByteSink() = default;
    // The sink may change the bytes in place.
    virtual bool put(uint8_t* p, size_t n) = 0;
};

class LzmaEncoder
{
public:
    // size: the exact number of bytes that will be fed. The encoder fails as
    // soon as its output would exceed maxOutput bytes (header included).
    LzmaEncoder(ByteSink& sink, uint64_t size, uint64_t maxOutput = UINT64_MAX);
    ~LzmaEncoder();
    LzmaEncoder(const LzmaEncoder&) = delete;
    LzmaEncoder& operator=(const LzmaEncoder&) = delete;

    bool feed(const uint8_t* p, size_t n);
    bool finish();
    uint64_t outputSize() const { return written_; }
    // True when the failure was the output limit.
    bool overLimit() const { return overLimit_; }

private:
    bool run(lzma_action action);
    bool flush();

    ByteSink& sink_;
    lzma_stream strm_ = LZMA_STREAM_INIT;
    std::unique_ptr<uint8_t[]> out_;
    uint64_t size_;
    uint64_t maxOutput_;
    uint64_t fed_ = 0;
    uint64_t written_ = 0;
    bool ok_ = false;
    bool overLimit_ = false;
};

class LzmaDecoder
{
public:
    static constexpr uint64_t kAnySize = UINT64_MAX;
    // expectedSize: the size the header must state, or kAnySize; the stated
    // size must not exceed maxSize either.
    LzmaDecoder(ByteSink& sink, uint64_t expectedSize, uint64_t maxSize);
    ~LzmaDecoder();
    LzmaDecoder(const LzmaDecoder&) = delete;
    LzmaDecoder& operator=(const LzmaDecoder&) = delete;

    bool feed(const uint8_t* p, size_t n);
    // True when the stream ended exactly at the end of the input.
    bool finish();
    bool failed() const { return !ok_; }
    uint64_t decodedSize() const { return written_; }

private:
    bool start();
    bool flush();

    ByteSink& sink_;
    lzma_stream strm_ = LZMA_STREAM_INIT;
    std::unique_ptr<uint8_t[]> out_;
    uint8_t header_[kLzmaHeaderSize];
    size_t headerGot_ = 0;
    uint64_t expected_;
    uint64_t maxSize_;
    uint64_t size_ = 0;
    uint64_t written_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool ok_ = true;
};

} // namespace dozaz
