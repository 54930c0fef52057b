// Reading a container's entries: the one way every reader of the library
// opens a container, walks its entry table and decodes an entry, whether
// into a file (DozazExtract), into memory (readEntry, for programs that read
// many entries, such as the bookshelf's full-text search) or nowhere, only
// its checksum verified (the checks).
#pragma once

#include "ContainerFormat.h"
#include "File.h"
#include "LzmaCodec.h"

#include <string>

namespace dozaz {

// The codes of DozazExtract.
enum ReadEntryResult
{
    READ_ENTRY_OK = 0,
    READ_ENTRY_CANNOT_OPEN = 1,
    READ_ENTRY_NOT_CONTAINER = 2,
    READ_ENTRY_BAD_VERSION = 3,
    READ_ENTRY_NO_MEMORY = 5, // the sink refused the bytes: memory or the output file
    READ_ENTRY_BAD_CHECKSUM = 6,
    READ_ENTRY_BAD_STREAM = 7,
    READ_ENTRY_NO_MATCH = 8,
};

// Opens a container and reads its header. A header whose entry table or
// information section lies outside the file gives badLayout: DozazExtract
// answers such a file as no container, the checks as a damaged one.
int openContainer(const wchar_t* container, File& src, Layout& layout, int badLayout);

// The entries of an open container in table order, each with the offset
// of its stored bytes.
class EntryWalk
{
public:
    EntryWalk(File& src, const Layout& layout) : records_(src, layout), offset_(layout.dataStart) {}
    // False at the end of the table or on a read error (see failed()).
    bool next(Record& rec, uint64_t& offset);
    bool failed() const { return records_.failed(); }

private:
    RecordReader records_;
    uint64_t offset_;
};

// Whether an entry's stored bytes from offset lie inside the file.
bool entryInside(const Layout& layout, const Record& rec, uint64_t offset);

// One entry's stored bytes from offset: checked to lie inside the file,
// unscrambled and written to sink (decoded when packed); without a sink
// only the checksum is verified.
int decodeEntry(File& src, const Layout& layout, const Record& rec, uint64_t offset, ByteSink* sink);

// The entry of that name (any letter case) as its file's bytes.
int readEntry(const wchar_t* container, const wchar_t* entryName, std::string& bytes);

// Whether the file is a whole container: a container's header, every entry's
// stored bytes inside the file and the first entry's checksum right
// (READ_ENTRY_BAD_CHECKSUM for a container cut short).
int checkContainer(const wchar_t* container);

} // namespace dozaz
