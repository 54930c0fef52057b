#include "EntryRead.h"

#include "ContainerFormat.h"
#include "EntryName.h"
#include "EntryStore.h"
#include "File.h"
#include "Path.h"

#include <new>

namespace dozaz {

namespace {

// Appends to a string; refuses what does not fit in memory.
class StringSink : public ByteSink
{
public:
    explicit StringSink(std::string& out) : out_(out) {}
    bool put(uint8_t* p, size_t n) override
    {
        try
        {
            out_.append(reinterpret_cast<const char*>(p), n);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        return true;
    }

private:
    std::string& out_;
};

int openContainer(const wchar_t* container, File& src, Layout& layout)
{
    if (!container || !*container)
        return READ_ENTRY_CANNOT_OPEN;
    src = File::openRead(container);
    if (!src.valid() || !readLayout(src, layout))
        return READ_ENTRY_CANNOT_OPEN;
    if (!layout.magicOk)
        return READ_ENTRY_NOT_CONTAINER;
    if (!layout.versionOk)
        return READ_ENTRY_BAD_VERSION;
    if (!layout.layoutOk)
        return READ_ENTRY_BAD_CHECKSUM;
    return READ_ENTRY_OK;
}

int loadResultCode(LoadResult result)
{
    switch (result)
    {
    case LoadResult::Ok:
        return READ_ENTRY_OK;
    case LoadResult::WriteFailed:
        return READ_ENTRY_NO_MEMORY;
    case LoadResult::BadChecksum:
        return READ_ENTRY_BAD_CHECKSUM;
    case LoadResult::BadStream:
        return READ_ENTRY_BAD_STREAM;
    default:
        return READ_ENTRY_CANNOT_OPEN;
    }
}

} // namespace

int readEntry(const wchar_t* container, const wchar_t* entryName, std::string& bytes)
{
    bytes.clear();
    File src;
    Layout layout;
    if (int rc = openContainer(container, src, layout))
        return rc;
    const std::wstring wanted = storedName(entryName ? entryName : L"");
    if (wanted.empty())
        return READ_ENTRY_NO_MATCH;
    RecordReader records(src, layout);
    Record rec;
    uint64_t offset = layout.dataStart;
    while (records.next(rec))
    {
        const uint64_t at = offset;
        offset += rec.storedSize;
        if (!sameText(rec.name, wanted))
            continue;
        if (at + rec.storedSize > layout.fileLength)
            return READ_ENTRY_BAD_CHECKSUM;
        if (!src.seek(at))
            return READ_ENTRY_CANNOT_OPEN;
        if (rec.compressed == 0)
        {
            try
            {
                bytes.reserve(rec.storedSize);
            }
            catch (const std::bad_alloc&)
            {
                return READ_ENTRY_NO_MEMORY;
            }
        }
        StringSink sink(bytes);
        const int rc = loadResultCode(loadEntry(src, rec, layout.header.mode, &sink));
        if (rc != READ_ENTRY_OK)
            bytes.clear();
        return rc;
    }
    return records.failed() ? READ_ENTRY_CANNOT_OPEN : READ_ENTRY_NO_MATCH;
}

int checkContainer(const wchar_t* container)
{
    File src;
    Layout layout;
    if (int rc = openContainer(container, src, layout))
        return rc;
    uint64_t dataLength = 0;
    if (!dataFits(src, layout, dataLength))
        return READ_ENTRY_BAD_CHECKSUM;
    RecordReader records(src, layout);
    Record rec;
    if (!records.next(rec))
        return records.failed() ? READ_ENTRY_CANNOT_OPEN : READ_ENTRY_OK;
    if (!src.seek(layout.dataStart))
        return READ_ENTRY_CANNOT_OPEN;
    return loadResultCode(loadEntry(src, rec, layout.header.mode, static_cast<ByteSink*>(nullptr)));
}

} // namespace dozaz
