// Byte sinks that the coders and the entry copy write through.
#pragma once

#include "File.h"
#include "LzmaCodec.h"
#include "Scramble.h"

namespace dozaz {

// Writes to a file at its current position.
class FileSink : public ByteSink
{
public:
    explicit FileSink(File& f) : file_(f) {}
    bool put(uint8_t* p, size_t n) override;
    bool writeFailed() const { return writeFailed_; }

private:
    File& file_;
    bool writeFailed_ = false;
};

// Scrambles entry bytes and writes them to a file, summing the plain bytes.
class ScrambleSink : public ByteSink
{
public:
    ScrambleSink(File& f, unsigned mode) : file_(f), scrambler_(mode) {}
    bool put(uint8_t* p, size_t n) override;
    bool writeFailed() const { return writeFailed_; }
    uint8_t checksum() const { return scrambler_.checksum(); }

private:
    File& file_;
    EntryScrambler scrambler_;
    bool writeFailed_ = false;
};

// Fills a caller's buffer; refuses anything beyond its capacity.
class MemorySink : public ByteSink
{
public:
    MemorySink(uint8_t* buf, size_t capacity) : buf_(buf), capacity_(capacity) {}
    bool put(uint8_t* p, size_t n) override;
    size_t size() const { return size_; }

private:
    uint8_t* buf_;
    size_t capacity_;
    size_t size_ = 0;
};

} // namespace dozaz
