// Reading a container in the caller's process: one entry into memory, and
// the container's soundness checked as a whole. Programs that read many
// entries (the bookshelf's full-text search) take them this way rather than
// through a file of the temporary folder.
#pragma once

#include <string>

namespace dozaz {

// The codes of DozazExtract.
enum ReadEntryResult
{
    READ_ENTRY_OK = 0,
    READ_ENTRY_CANNOT_OPEN = 1,
    READ_ENTRY_NOT_CONTAINER = 2,
    READ_ENTRY_BAD_VERSION = 3,
    READ_ENTRY_NO_MEMORY = 5,
    READ_ENTRY_BAD_CHECKSUM = 6,
    READ_ENTRY_BAD_STREAM = 7,
    READ_ENTRY_NO_MATCH = 8,
};

// The entry of that name (any letter case) as its file's bytes.
int readEntry(const wchar_t* container, const wchar_t* entryName, std::string& bytes);

// Whether the file is a whole container: a container's header, every entry's
// stored bytes inside the file and the first entry's checksum right
// (READ_ENTRY_BAD_CHECKSUM for a container cut short).
int checkContainer(const wchar_t* container);

} // namespace dozaz
