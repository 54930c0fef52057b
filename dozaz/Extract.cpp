// DozazExtract: writes entries into a folder, or verifies the first entry.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "BareName.h"
#include "EntryName.h"
#include "EntryStore.h"
#include "LastText.h"
#include "Path.h"
#include "TempFile.h"

using namespace dozaz;

namespace {

enum : int
{
    kOk = 0,
    kCannotOpen = 1,
    kNotContainer = 2,
    kBadVersion = 3,
    kCannotWrite = 5,
    kBadChecksum = 6,
    kBadStream = 7,
    kNoMatch = 8,
};

int checkFirst(File& src, const Layout& layout)
{
    RecordReader records(src, layout);
    Record rec;
    if (!records.next(rec))
        return records.failed() ? kCannotOpen : kNoMatch;
    if (layout.dataStart + rec.storedSize > layout.fileLength)
        return kBadChecksum;
    if (!src.seek(layout.dataStart))
        return kCannotOpen;
    switch (loadEntry(src, rec, layout.header.mode, nullptr))
    {
    case LoadResult::Ok:
        return kOk;
    case LoadResult::BadChecksum:
        return kBadChecksum;
    default:
        return kCannotOpen;
    }
}

int writeEntry(File& src, const Layout& layout, const Record& rec, uint64_t offset, const std::wstring& folder)
{
    if (!IsBareFileName(rec.name.data(), rec.name.size()))
        return kCannotWrite;
    if (offset + rec.storedSize > layout.fileLength)
        return kBadChecksum;
    // The entry takes its name only once it is complete and sound.
    TempFile tmp(folder, 2);
    if (!tmp.valid())
        return kCannotWrite;
    if (!src.seek(offset))
        return kCannotOpen;
    switch (loadEntry(src, rec, layout.header.mode, &tmp.file()))
    {
    case LoadResult::Ok:
        break;
    case LoadResult::ReadFailed:
        return kCannotOpen;
    case LoadResult::WriteFailed:
        return kCannotWrite;
    case LoadResult::BadChecksum:
        return kBadChecksum;
    case LoadResult::BadStream:
        return kBadStream;
    }
    return tmp.commit(joinPath(folder, rec.name)) ? kOk : kCannotWrite;
}

} // namespace

extern "C" int __cdecl DozazExtract(const wchar_t* container, const wchar_t* outFolder, const wchar_t* entryName)
{
    if (!container || !*container)
        return kCannotOpen;
    const bool checkOnly = !outFolder || !*outFolder;
    if (checkOnly)
        clearLastText();
    File src = File::openRead(container);
    Layout layout;
    if (!src.valid() || !readLayout(src, layout))
        return kCannotOpen;
    if (!layout.magicOk)
        return kNotContainer;
    if (!layout.versionOk)
        return kBadVersion;
    if (!layout.layoutOk)
        return kNotContainer;
    if (checkOnly)
        return checkFirst(src, layout);

    const std::wstring folder = fullPath(outFolder);
    if (folder.empty())
        return kCannotWrite;
    const std::wstring wanted = entryName ? storedName(entryName) : std::wstring();
    int result = kNoMatch;
    RecordReader records(src, layout);
    Record rec;
    uint64_t offset = layout.dataStart;
    while (records.next(rec))
    {
        const uint64_t at = offset;
        offset += rec.storedSize;
        if (!wanted.empty() && !sameText(rec.name, wanted))
            continue;
        if (int rc = writeEntry(src, layout, rec, at, folder))
            return rc;
        result = kOk;
    }
    return records.failed() ? kCannotOpen : result;
}
