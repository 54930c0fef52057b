// DozazReplace: replaces the first entry of a name, or appends a new one.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "BareName.h"
#include "EntryName.h"
#include "EntryStore.h"
#include "Path.h"
#include "TempFile.h"

#include <cwchar>

using namespace dozaz;

namespace {

enum : int
{
    kOk = 0,
    kBadArgument = 1,
    kCannotOpen = 2,
    kNotContainer = 3,
    kBadVersion = 4,
    kCannotOpenNew = 6,
    kCannotCreateWork = 10,
};

bool copyRange(File& src, uint64_t from, uint64_t n, File& dst)
{
    // Reads from the given offset but writes wherever dst stands, so the calls must follow the
    // order of the output.
    return src.seek(from) && dst.copyFrom(src, n);
}

struct Match
{
    bool found = false;
    uint64_t index = 0;
    uint64_t dataBefore = 0; // stored bytes of the entries before it
    uint64_t oldSize = 0;
};

// Entry data lie in table order, so the sum of the stored sizes passed so far locates an entry:
// after entries of 100 and 50 bytes, dataBefore is 150. True with m.found unset means the name is
// absent, false that the table could not be read.
bool findEntry(File& src, const Layout& layout, const std::wstring& name, Match& m)
{
    RecordReader records(src, layout);
    Record rec;
    uint64_t before = 0;
    while (records.next(rec))
    {
        if (sameText(rec.name, name))
        {
            m.found = true;
            m.index = records.index();
            m.dataBefore = before;
            m.oldSize = rec.storedSize;
            return true;
        }
        before += rec.storedSize;
    }
    return !records.failed();
}

} // namespace

extern "C" int __cdecl DozazReplace(const wchar_t* container, const wchar_t* entryName, const wchar_t* newFile)
{
    if (!container || !*container || !entryName || !*entryName || !newFile || !*newFile ||
        std::wcsncmp(container, L"//", 2) == 0)
        return kBadArgument;
    const std::wstring name = storedName(entryName);
    if (!IsBareFileName(name.data(), name.size()))
        return kBadArgument;
    const std::wstring target = fullPath(container);
    File src = File::openRead(target.c_str());
    Layout layout;
    if (!src.valid() || !readLayout(src, layout))
        return kCannotOpen;
    if (!layout.magicOk)
        return kNotContainer;
    if (!layout.versionOk)
        return kBadVersion;
    uint64_t dataLength = 0;
    if (!layout.layoutOk || !dataFits(src, layout, dataLength))
        return kNotContainer;

    File data = File::openRead(newFile);
    uint64_t size = 0;
    if (!data.valid() || !data.size(size))
        return kCannotOpenNew;
    if (size > kSizeLimit)
        return DOZAZ_REPLACE_TOO_LARGE;

    Match m;
    if (!findEntry(src, layout, name, m))
        return kCannotOpen;
    // Only an appended entry lengthens the table; a replaced one reuses its record.
    const uint64_t tableLength = layout.tableLength + (m.found ? 0 : kRecordSize);
    if (tableLength > kSizeLimit)
        return DOZAZ_REPLACE_TOO_LARGE;

    // The new container is built in the target's own folder while the old one is only read, so
    // each return before commit leaves the container as it was.
    TempFile tmp(folderOf(target), 5);
    if (!tmp.valid())
        return kCannotCreateWork;
    File& out = tmp.file();
    RawHeader header = layout.header;
    header.tableLength = uint32_t(tableLength);
    // The record goes to its old slot, or right behind the last record when the entry is new.
    const uint64_t recordAt = kHeaderSize + (m.found ? m.index * kRecordSize : layout.tableLength);
    // Holds the record's place until storeEntry has filled in rec; the real record is written over
    // it at the end.
    const RawRecord blank{};
    bool ok = out.write(&header, sizeof header) && copyRange(src, kHeaderSize, recordAt - kHeaderSize, out) &&
              out.write(&blank, sizeof blank);
    if (m.found)
    {
        // Copies the later records and everything else up to the start of the old entry's data,
        // where the new data then go.
        const uint64_t after = recordAt + kRecordSize;
        ok = ok && copyRange(src, after, layout.dataStart + m.dataBefore - after, out);
    }
    else
    {
        // Everything behind the table moves back by one record, and the new entry's data follow
        // the last existing entry.
        ok = ok && copyRange(src, recordAt, layout.dataStart + dataLength - recordAt, out);
    }
    if (!ok)
        return DOZAZ_REPLACE_WRITE_FAILED;

    Record rec;
    rec.name = name;
    switch (storeEntry(data, size, newFile, layout.header.mode, out, rec))
    {
    case StoreResult::Ok:
        break;
    case StoreResult::ReadFailed:
        return kCannotOpenNew;
    case StoreResult::WriteFailed:
        return DOZAZ_REPLACE_WRITE_FAILED;
    }
    if (m.found)
    {
        // Skips the old entry's stored bytes and copies the data behind them; for the last entry
        // that length is zero.
        const uint64_t rest = layout.dataStart + m.dataBefore + m.oldSize;
        if (!copyRange(src, rest, layout.dataStart + dataLength - rest, out))
            return DOZAZ_REPLACE_WRITE_FAILED;
    }
    // The position is the total size only now, because writeAt below moves it back into the table.
    // The sum of all parts can pass the limit even though the new file alone did not.
    uint64_t total = 0;
    if (!out.tell(total))
        return DOZAZ_REPLACE_WRITE_FAILED;
    if (total > kSizeLimit)
        return DOZAZ_REPLACE_TOO_LARGE;
    const RawRecord raw = encodeRecord(rec);
    if (!out.writeAt(recordAt, &raw, sizeof raw))
        return DOZAZ_REPLACE_WRITE_FAILED;
    // src still has the target open, so it is closed before commit puts the new file in its place.
    src.close();
    data.close();
    return tmp.commit(target) ? kOk : DOZAZ_REPLACE_WRITE_FAILED;
}
