/*
 * Turns container headers and entry records into their raw form and back, and checks that the
 * sizes they claim fit the file. Reading goes in order: readLayout fills a Layout, RecordReader
 * walks the table by its entry count, and dataFits runs such a reader to add up the stored sizes.
 * Callers need to look at the Layout's flags first, since the later steps do not test them.
 */
#include "ContainerFormat.h"

#include <windows.h>

#include <cstring>

namespace dozaz {

namespace {

uint64_t mix(uint64_t x)
{
    // The added constant keeps a zero seed from staying zero through the shifts and
    // multiplications.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

RawRecord encodeRecord(const Record& r)
{
    RawRecord raw;
    std::memset(&raw, 0, sizeof raw);
    // A longer name is cut to 32 units, and one of exactly 32 is stored without a terminating
    // zero.
    size_t n = r.name.size() < 32 ? r.name.size() : 32;
    std::memcpy(raw.name, r.name.data(), n * sizeof(wchar_t));
    raw.storedSize = r.storedSize;
    raw.compressed = r.compressed;
    raw.checksum = r.checksum;
    return raw;
}

RawHeader newHeader(uint8_t mode, uint32_t tableLength, uint32_t infoSection)
{
    RawHeader h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.magic, "FBF", 4);
    h.infoSection = infoSection;
    h.tableLength = tableLength;
    h.mode = mode;
    h.version = kVersion;
    LARGE_INTEGER qpc;
    QueryPerformanceCounter(&qpc);
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    uint64_t seed = uint64_t(qpc.QuadPart) ^ (uint64_t(ft.dwHighDateTime) << 32 | ft.dwLowDateTime) ^
                    (uint64_t(GetCurrentProcessId()) << 17);
    for (char& c : h.stamp)
    {
        seed = mix(seed);
        // Maps to 0-9 and A-Z: 9 gives '9', 10 gives 'A', 35 gives 'Z'.
        unsigned v = unsigned(seed % 36);
        c = char(v < 10 ? '0' + v : 'A' + (v - 10));
    }
    return h;
}

bool readLayout(File& f, Layout& out)
{
    out = Layout();
    if (!f.size(out.fileLength) || !f.seek(0))
        return false;
    size_t got = 0;
    std::memset(&out.header, 0, sizeof out.header);
    if (!f.read(&out.header, sizeof out.header, got))
        return false;
    // Only the three letters count; the fourth byte is not compared.
    out.magicOk = got == sizeof out.header && std::memcmp(out.header.magic, "FBF", 3) == 0;
    // A file that is too short or of another kind is still a successful read; the flags stay false
    // and the offsets zero.
    if (!out.magicOk)
        return true;
    out.versionOk = out.header.version == kVersion;
    out.tableLength = out.header.tableLength;
    out.infoSection = out.header.infoSection;
    // The sums are 64-bit, so two large 32-bit lengths cannot wrap past the file length check. A
    // table of 160 bytes and an info section of 8 give infoStart 192 and dataStart 200.
    out.infoStart = kHeaderSize + out.tableLength;
    out.dataStart = out.infoStart + out.infoSection;
    out.layoutOk = out.header.mode <= 1 && out.tableLength % kRecordSize == 0 && out.infoSection >= kInfoFieldsSize &&
                   out.dataStart <= out.fileLength;
    return true;
}

bool RecordReader::next(Record& r)
{
    if (failed_ || next_ >= layout_.entries())
        return false;
    // Both counters start at zero, so the first call loads a block. With 300 entries, the first
    // holds 256 and the second, read at index 256, holds 44.
    if (next_ >= blockFirst_ + blockCount_)
    {
        uint64_t left = layout_.entries() - next_;
        size_t count = left < 256 ? size_t(left) : 256;
        if (!file_.readAt(kHeaderSize + next_ * kRecordSize, block_, count * sizeof(RawRecord)))
        {
            // The failure sticks: later calls return false without reading again.
            failed_ = true;
            return false;
        }
        blockFirst_ = next_;
        blockCount_ = count;
    }
    const RawRecord& raw = block_[next_ - blockFirst_];
    size_t len = 0;
    while (len < 32 && raw.name[len] != 0)
        ++len;
    r.name.assign(raw.name, len);
    r.storedSize = raw.storedSize;
    r.compressed = raw.compressed;
    r.checksum = raw.checksum;
    ++next_;
    return true;
}

bool dataFits(File& f, const Layout& layout, uint64_t& dataLength)
{
    dataLength = 0;
    RecordReader records(f, layout);
    Record r;
    while (records.next(r))
    {
        dataLength += r.storedSize;
        // Checked after each record, so a bad table stops early with a partial sum. With data at
        // 200 in a 250-byte file, two records of 30 reach 260 and fail; ending exactly at 250
        // would pass.
        if (layout.dataStart + dataLength > layout.fileLength)
            return false;
    }
    // next() also returns false on a read error, which must not pass for the end of the table.
    return !records.failed();
}

} // namespace dozaz
