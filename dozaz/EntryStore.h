// Writing one file as an entry's stored bytes and reading them back.
#pragma once

#include "ContainerFormat.h"
#include "File.h"
#include "LzmaCodec.h"

#include <string>

namespace dozaz {

enum class StoreResult
{
    Ok,
    ReadFailed,
    WriteFailed
};

// Stores size bytes of src (from its start) at out's current position,
// packed when the compression rule accepts it; fills the record's size,
// compressed flag and checksum.
StoreResult storeEntry(File& src, uint64_t size, const std::wstring& fileName, unsigned mode, File& out, Record& rec);

enum class LoadResult
{
    Ok,
    ReadFailed,
    WriteFailed,
    BadChecksum,
    BadStream
};

// Reads a record's stored bytes from src's current position and unscrambles
// them. With out set the file itself is written to it (decoded when packed);
// without, only the checksum is verified.
LoadResult loadEntry(File& src, const Record& rec, unsigned mode, File* out);

// The same into any sink (the file itself, decoded when packed); without a
// sink only the checksum is verified. A sink that refuses bytes gives
// WriteFailed.
LoadResult loadEntry(File& src, const Record& rec, unsigned mode, ByteSink* out);

} // namespace dozaz
