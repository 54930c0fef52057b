// DozazExtract: writes entries into a folder, or verifies the first entry.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "BareName.h"
#include "EntryName.h"
#include "EntryRead.h"
#include "FolderFiles.h"
#include "LastText.h"
#include "Path.h"
#include "Sinks.h"
#include "TempFile.h"

#include <windows.h>

#include <unordered_map>

using namespace dozaz;

namespace {

// The codes are the container reader's (EntryRead.h).
enum : int
{
    kOk = READ_ENTRY_OK,
    kCannotOpen = READ_ENTRY_CANNOT_OPEN,
    kNotContainer = READ_ENTRY_NOT_CONTAINER,
    kCannotWrite = READ_ENTRY_NO_MEMORY,
    kBadChecksum = READ_ENTRY_BAD_CHECKSUM,
    kNoMatch = READ_ENTRY_NO_MATCH,
};

int checkFirst(File& src, const Layout& layout)
{
    EntryWalk entries(src, layout);
    Record rec;
    uint64_t at = 0;
    if (!entries.next(rec, at))
        return entries.failed() ? kCannotOpen : kNoMatch;
    return decodeEntry(src, layout, rec, at, nullptr);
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
        std::vector<FolderFile> files;
        listFolder(folder, files);
        for (const FolderFile& file : files)
            onDisk_.emplace(upperName(file.name), file.name);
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
    if (!entryInside(layout, rec, offset))
        return kBadChecksum;
    // The entry takes its name only once it is complete and sound.
    TempFile tmp(folder, 2);
    if (!tmp.valid())
        return kCannotWrite;
    FileSink sink(tmp.file());
    if (int rc = decodeEntry(src, layout, rec, offset, &sink))
        return rc;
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
    File src;
    Layout layout;
    if (int rc = openContainer(container, src, layout, kNotContainer))
        return rc;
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
    EntryWalk entries(src, layout);
    Record rec;
    uint64_t at = 0;
    while (entries.next(rec, at))
    {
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
    return entries.failed() ? kCannotOpen : result;
}
