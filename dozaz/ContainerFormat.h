// On-disk layout of a book container: header, entry table, info section,
// entry data. All integers little-endian.
#pragma once

#include "File.h"

#include <cstdint>
#include <string>

namespace dozaz {

constexpr uint8_t kVersion = 4;
constexpr uint64_t kHeaderSize = 32;
constexpr uint64_t kRecordSize = 80;
constexpr uint64_t kInfoFieldsSize = 8;
// Sizes and offsets are 32-bit: nothing may reach 4 GiB.
constexpr uint64_t kSizeLimit = 0xFFFFFFFFull;

struct RawHeader
{
    char magic[4];
    uint32_t infoSection;
    uint32_t tableLength;
    uint8_t mode;
    uint8_t version;
    uint8_t reserved[10];
    char stamp[8];
};
static_assert(sizeof(RawHeader) == kHeaderSize, "container header is 32 bytes");

struct RawRecord
{
    wchar_t name[32];
    uint32_t storedSize;
    uint32_t compressed;
    uint8_t checksum;
    uint8_t reserved[7];
};
static_assert(sizeof(wchar_t) == 2, "names are UTF-16");
static_assert(sizeof(RawRecord) == kRecordSize, "entry record is 80 bytes");

struct Record
{
    std::wstring name; // up to the first zero unit, at most 32 units
    uint32_t storedSize = 0;
    uint32_t compressed = 0;
    uint8_t checksum = 0;
};

RawRecord encodeRecord(const Record& r);
RawHeader newHeader(uint8_t mode, uint32_t tableLength, uint32_t infoSection);

// What a container's header tells, checked against the file's length.
struct Layout
{
    RawHeader header{};
    uint64_t fileLength = 0;
    bool magicOk = false;   // "FBF" and a full header
    bool versionOk = false; // version byte is 4
    bool layoutOk = false;  // known mode; table and info section lie inside the file
    uint64_t tableLength = 0;
    uint64_t infoStart = 0;
    uint64_t infoSection = 0;
    uint64_t dataStart = 0;

    uint64_t entries() const { return tableLength / kRecordSize; }
};

// Reads the header; false only when the file cannot be read at all.
bool readLayout(File& f, Layout& out);

// Walks the entry table in order, reading it in blocks.
class RecordReader
{
public:
    RecordReader(File& f, const Layout& layout) : file_(f), layout_(layout) {}
    // False at the end of the table or on a read error (see failed()).
    bool next(Record& r);
    bool failed() const { return failed_; }
    // Index of the record last returned.
    uint64_t index() const { return next_ - 1; }

private:
    File& file_;
    const Layout& layout_;
    RawRecord block_[256];
    uint64_t next_ = 0;
    uint64_t blockFirst_ = 0;
    size_t blockCount_ = 0;
    bool failed_ = false;
};

// Sum of every record's stored size; false on a read error or when the
// data would not fit in the file.
bool dataFits(File& f, const Layout& layout, uint64_t& dataLength);

} // namespace dozaz
