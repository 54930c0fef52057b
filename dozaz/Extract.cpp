// DozazExtract: writes entries into a folder, or verifies the first entry.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "BareName.h"
#include "EntryName.h"
#include "EntryStore.h"
#include "LastText.h"
#include "Path.h"
#include "TempFile.h"

#include <windows.h>

#include <unordered_map>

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
    switch (loadEntry(src, rec, layout.header.mode, static_cast<File*>(nullptr)))
    {
    case LoadResult::Ok:
        return kOk;
    case LoadResult::BadChecksum:
        return kBadChecksum;
    default:
        return kCannotOpen;
    }
}

// A name as it can stand in a message: control characters shown as "?".
std::wstring printable(const std::wstring& name)
{
    std::wstring out = name;
    for (wchar_t& c : out)
        if (c < 0x20 || c == 0x7F)
            c = L'?';
    return L"\"" + out + L"\"";
}

// The names of the output folder and of the entries written by this call,
// without regard to case: on the file systems of this system "same.txt"
// and "SAME.TXT" are one file. The folder is listed once, so that each
// entry costs the same however many files the folder holds.
class OutputNames
{
public:
    explicit OutputNames(const std::wstring& folder)
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileExW(joinPath(folder, L"*").c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE)
            return;
        do
            onDisk_.emplace(upperName(found.cFileName), found.cFileName);
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // The entry written earlier under the same name, or null.
    const std::wstring* earlier(const std::wstring& name) const
    {
        auto it = written_.find(upperName(name));
        return it == written_.end() ? nullptr : &it->second;
    }
    // The name to write an entry under: a file already there under the same
    // name in other capitals is replaced under its own spelling, as the
    // system would.
    std::wstring target(const std::wstring& name) const
    {
        auto it = onDisk_.find(upperName(name));
        return it == onDisk_.end() ? name : it->second;
    }
    void add(const std::wstring& name) { written_.emplace(upperName(name), name); }

private:
    std::unordered_map<std::wstring, std::wstring> onDisk_;
    std::unordered_map<std::wstring, std::wstring> written_;
};

int writeEntry(File& src, const Layout& layout, const Record& rec, uint64_t offset, const std::wstring& folder,
               const std::wstring& targetName)
{
    if (const wchar_t* fault = BareNameFault(rec.name.data(), rec.name.size()))
    {
        setLastText(L"Entry " + printable(rec.name) + L" was not written: " + fault + L".");
        return kCannotWrite;
    }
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
    return tmp.commit(joinPath(folder, targetName)) ? kOk : kCannotWrite;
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

    clearLastText();
    const std::wstring folder = fullPath(outFolder);
    if (folder.empty())
        return kCannotWrite;
    const std::wstring direct = directFolder(folder);
    OutputNames names(folder);
    const std::wstring wanted = entryName ? storedName(entryName) : std::wstring();
    int result = kNoMatch;
    // An entry whose name was written before by this call is left out and
    // named in the last text, so that neither is lost without a word.
    std::wstring leftOut;
    int leftOutCount = 0;
    RecordReader records(src, layout);
    Record rec;
    uint64_t offset = layout.dataStart;
    while (records.next(rec))
    {
        const uint64_t at = offset;
        offset += rec.storedSize;
        if (!wanted.empty() && !sameText(rec.name, wanted))
            continue;
        if (const std::wstring* first = names.earlier(rec.name))
        {
            if (leftOutCount++ == 0)
                leftOut = L"Entry " + printable(rec.name) + L" was not written: entry " + printable(*first) +
                          L" came first, and names that differ only in capitals are one file.";
            continue;
        }
        if (int rc = writeEntry(src, layout, rec, at, direct, names.target(rec.name)))
            return rc;
        names.add(rec.name);
        result = kOk;
    }
    if (leftOutCount > 1)
        leftOut += L" " + std::to_wstring(leftOutCount - 1) + L" more entries were left out for the same reason.";
    if (leftOutCount > 0)
        setLastText(leftOut);
    return records.failed() ? kCannotOpen : result;
}
