// DozazCreat: packs the files of one folder into a new container.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "EntryName.h"
#include "EntryStore.h"
#include "LzmaCodec.h"
#include "Path.h"
#include "Scramble.h"
#include "SourceFolder.h"
#include "TempFile.h"

#include <windows.h>

#include <vector>

using namespace dozaz;

namespace {

enum : int
{
    kOk = 0,
    kBadArgument = 9,
    kNoContainer = 5,
    kCannotOpenFile = 11,
};

// Scrambles the packed info block on its way into the container.
class InfoSink : public ByteSink
{
public:
    // The file is only borrowed and must outlive the sink. Bytes land at its current position, so
    // writeInfo has to write the plain fields first.
    explicit InfoSink(File& f) : file_(f) {}
    bool put(uint8_t* p, size_t n) override
    {
        scrambleInfo(p, n);
        if (!file_.write(p, n))
            writeFailed_ = true;
        // The flag stays set after one failed write, so later calls answer false too, and
        // writeInfo can tell a write failure from a packing failure.
        return !writeFailed_;
    }
    bool writeFailed() const { return writeFailed_; }

private:
    File& file_;
    bool writeFailed_ = false;
};

// Writes the info section at the file's position; returns its length or 0.
int writeInfo(File& out, const char* info, int infoLen, uint64_t& sectionLength)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(info);
    // The sum is taken over the plain bytes before packing, and both fields go out unscrambled
    // ahead of the packed stream.
    uint32_t fields[2] = {uint32_t(infoLen), infoSum(bytes, size_t(infoLen))};
    if (!out.write(fields, sizeof fields))
        return kNoContainer;
    InfoSink sink(out);
    LzmaEncoder encoder(sink, uint64_t(infoLen));
    // An empty block skips feed, since info may then be null, but finish still runs and whatever
    // it emits counts in the section length.
    bool ok = (infoLen == 0 || encoder.feed(bytes, size_t(infoLen))) && encoder.finish();
    // Tested before ok, because a refused write can also make the encoder fail and would then be
    // reported as DOZAZ_CREAT_INFO_FAILED.
    if (sink.writeFailed())
        return kNoContainer;
    if (!ok)
        return DOZAZ_CREAT_INFO_FAILED;
    sectionLength = kInfoFieldsSize + encoder.outputSize();
    return kOk;
}

} // namespace

// Fills a work file out of order: info section, then entries, then the header and table in the gap
// left at the front. The target name is taken only by the commit at the end, so each earlier
// return leaves that step undone.
extern "C" int __cdecl DozazCreat(const wchar_t* container, const wchar_t* folder, const char* info, int infoLen,
                                  int mode)
{
    if (!container || !*container || !folder || !*folder || (mode != 0 && mode != 1) || infoLen < 0 ||
        (infoLen > 0 && !info))
        return kBadArgument;
    if (!isFolder(folder))
        return DOZAZ_CREAT_NO_FOLDER;
    const std::wstring target = fullPath(container);
    const std::wstring sourceFolder = fullPath(folder);
    if (target.empty() || sourceFolder.empty())
        return kNoContainer;

    std::vector<std::wstring> names;
    if (!listSources(sourceFolder, target, names))
        return DOZAZ_CREAT_NO_FOLDER;
    // Lookups take the first entry of a name, so a second file stored under
    // the same name could never be read again: the container is not made.
    if (!sharedEntryNames(names).empty())
        return DOZAZ_CREAT_DUPLICATE_NAME;
    const uint64_t tableLength = names.size() * kRecordSize;
    if (tableLength > kSizeLimit)
        return DOZAZ_CREAT_TOO_LARGE;

    TempFile tmp(folderOf(target), 5);
    if (!tmp.valid())
        return kNoContainer;
    File& out = tmp.file();
    uint64_t infoSection = 0;
    // Records are complete only after their entries are stored, so their room is skipped now. With
    // 3 files the info section starts at kHeaderSize + 3 * kRecordSize.
    if (!out.seek(kHeaderSize + tableLength))
        return kNoContainer;
    if (int rc = writeInfo(out, info, infoLen, infoSection))
        return rc;

    std::vector<RawRecord> table;
    table.reserve(names.size());
    uint64_t total = kHeaderSize + tableLength + infoSection;
    // Tested before the loop as well, so that the limit also holds for a folder without files.
    if (total > kSizeLimit)
        return DOZAZ_CREAT_TOO_LARGE;
    for (const std::wstring& name : names)
    {
        File src = File::openRead(joinPath(sourceFolder, name).c_str());
        uint64_t size = 0;
        // The size is taken once and storeEntry reads exactly that many bytes. A file that shrinks
        // meanwhile ends as kCannotOpenFile.
        if (!src.valid() || !src.size(size))
            return kCannotOpenFile;
        if (size > kSizeLimit)
            return DOZAZ_CREAT_TOO_LARGE;
        Record rec;
        // The record gets the capital, shortened name, while storeEntry is given the full file
        // name for its packing rule.
        rec.name = createdEntryName(name);
        switch (storeEntry(src, size, name, unsigned(mode), out, rec))
        {
        case StoreResult::Ok:
            break;
        case StoreResult::ReadFailed:
            return kCannotOpenFile;
        case StoreResult::WriteFailed:
            return kNoContainer;
        }
        // Counts the stored size, not the file size, because packing may have made the entry
        // smaller.
        total += rec.storedSize;
        if (total > kSizeLimit)
            return DOZAZ_CREAT_TOO_LARGE;
        // Records must follow the order of the stored bytes: readers find an entry by adding up
        // the stored sizes before it.
        table.push_back(encodeRecord(rec));
    }

    RawHeader header = newHeader(uint8_t(mode), uint32_t(tableLength), uint32_t(infoSection));
    // The table write names no position: it relies on writeAt leaving the file just behind the
    // header.
    if (!out.writeAt(0, &header, sizeof header) || (!table.empty() && !out.write(table.data(), tableLength)))
        return kNoContainer;
    if (!tmp.commit(target))
        return kNoContainer;
    return kOk;
}
