/*
 * Opens containers, walks their entry tables and decodes or verifies single entries. openContainer
 * must succeed first, as it fills the Layout that the walk and the decoding depend on. EntryWalk
 * then pairs each record with the offset of its bytes, and decodeEntry checks that range before
 * handing the work to loadEntry. readEntry and checkContainer are built from these steps and share
 * their result codes.
 */
#include "EntryRead.h"

#include "EntryName.h"
#include "EntryStore.h"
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
        // The exception must not leave put, so a lack of memory becomes a refusal, which loadEntry
        // reports as WriteFailed and loadResultCode turns into READ_ENTRY_NO_MEMORY.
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
    // Takes in ReadFailed, which also stands for a work buffer that could not be allocated.
    default:
        return READ_ENTRY_CANNOT_OPEN;
    }
}

} // namespace

int openContainer(const wchar_t* container, File& src, Layout& layout, int badLayout)
{
    if (!container || !*container)
        return READ_ENTRY_CANNOT_OPEN;
    src = File::openRead(container);
    // The checks run from general to specific: an unreadable header, then magic, version and
    // layout, so the first fault found decides the code.
    if (!src.valid() || !readLayout(src, layout))
        return READ_ENTRY_CANNOT_OPEN;
    if (!layout.magicOk)
        return READ_ENTRY_NOT_CONTAINER;
    if (!layout.versionOk)
        return READ_ENTRY_BAD_VERSION;
    if (!layout.layoutOk)
        return badLayout;
    return READ_ENTRY_OK;
}

bool EntryWalk::next(Record& rec, uint64_t& offset)
{
    if (!records_.next(rec))
        return false;
    offset = offset_;
    // The table holds no offsets, so skipped entries must be walked too. With data starting at 100
    // and stored sizes 40 and 25, the offsets are 100 and 140.
    offset_ += rec.storedSize;
    return true;
}

bool entryInside(const Layout& layout, const Record& rec, uint64_t offset)
{
    // An entry that ends exactly at the end of the file counts as inside.
    return offset + rec.storedSize <= layout.fileLength;
}

int decodeEntry(File& src, const Layout& layout, const Record& rec, uint64_t offset, ByteSink* sink)
{
    if (!entryInside(layout, rec, offset))
        return READ_ENTRY_BAD_CHECKSUM;
    if (!src.seek(offset))
        return READ_ENTRY_CANNOT_OPEN;
    return loadResultCode(loadEntry(src, rec, layout.header.mode, sink));
}

int readEntry(const wchar_t* container, const wchar_t* entryName, std::string& bytes)
{
    bytes.clear();
    File src;
    Layout layout;
    if (int rc = openContainer(container, src, layout, READ_ENTRY_BAD_CHECKSUM))
        return rc;
    // The wanted name is cut like a stored one, so a longer name still finds the entry holding its
    // first 32 units.
    const std::wstring wanted = storedName(entryName ? entryName : L"");
    if (wanted.empty())
        return READ_ENTRY_NO_MATCH;
    EntryWalk entries(src, layout);
    Record rec;
    uint64_t at = 0;
    while (entries.next(rec, at))
    {
        if (!sameText(rec.name, wanted))
            continue;
        // Only an unpacked entry's stored size is its final size. The range test keeps a damaged
        // record from reserving memory for bytes the file does not hold.
        if (rec.compressed == 0 && entryInside(layout, rec, at))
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
        const int rc = decodeEntry(src, layout, rec, at, &sink);
        // The sink may have received bytes before the fault showed, so a failed read hands back an
        // empty string.
        if (rc != READ_ENTRY_OK)
            bytes.clear();
        return rc;
    }
    return entries.failed() ? READ_ENTRY_CANNOT_OPEN : READ_ENTRY_NO_MATCH;
}

int checkContainer(const wchar_t* container)
{
    File src;
    Layout layout;
    if (int rc = openContainer(container, src, layout, READ_ENTRY_BAD_CHECKSUM))
        return rc;
    uint64_t dataLength = 0;
    // Looks at the extent of the data as a whole, since only the first entry is decoded below.
    if (!dataFits(src, layout, dataLength))
        return READ_ENTRY_BAD_CHECKSUM;
    EntryWalk entries(src, layout);
    Record rec;
    uint64_t at = 0;
    // A container without entries passes the check.
    if (!entries.next(rec, at))
        return entries.failed() ? READ_ENTRY_CANNOT_OPEN : READ_ENTRY_OK;
    return decodeEntry(src, layout, rec, at, nullptr);
}

} // namespace dozaz
