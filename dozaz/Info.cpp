// The info block and length queries.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "EntryName.h"
#include "LzmaCodec.h"
#include "Path.h"
#include "Scramble.h"
#include "Sinks.h"

#include <memory>
#include <new>

using namespace dozaz;

namespace {

enum : unsigned
{
    kCannotOpen = 0,
    kNotContainer = 1,
    kBadVersion = 2,
    kBufferTooSmall = 3,
    kBadStream = 5,
    kBadSum = 7,
};

// Opens a container whose table and info section lie inside the file.
bool openLaidOut(const wchar_t* path, File& f, Layout& layout)
{
    f = File::openRead(path);
    return f.valid() && readLayout(f, layout) && layout.magicOk && layout.layoutOk;
}

} // namespace

extern "C" unsigned __cdecl DozazGetInfo(const wchar_t* container, char* buffer, unsigned bufferSize)
{
    File src = File::openRead(container);
    Layout layout;
    if (!src.valid() || !readLayout(src, layout))
        return kCannotOpen;
    // The magic is tested first, then the version, then the layout, so a container of another
    // version is reported as such even when its layout does not check out.
    if (!layout.magicOk)
        return kNotContainer;
    if (!layout.versionOk)
        return kBadVersion;
    if (!layout.layoutOk)
        return kNotContainer;
    uint32_t fields[2];
    if (!src.readAt(layout.infoStart, fields, sizeof fields))
        return kCannotOpen;
    const uint32_t infoLength = fields[0];
    // A null buffer is accepted only when the info block is empty.
    if (infoLength > bufferSize || (infoLength > 0 && !buffer))
        return kBufferTooSmall;

    auto* out = reinterpret_cast<uint8_t*>(buffer);
    MemorySink sink(out, infoLength);
    // Given as both expected and largest size, infoLength makes the decoder refuse a stream whose
    // header states any other length.
    LzmaDecoder decoder(sink, infoLength, infoLength);
    std::unique_ptr<uint8_t[]> chunk(new (std::nothrow) uint8_t[kChunk]);
    if (!chunk)
        return kBadStream;
    // infoSection counts the leading fields too; reading them left the file position at the packed
    // data.
    uint64_t left = layout.infoSection - kInfoFieldsSize;
    while (left > 0)
    {
        size_t want = left > kChunk ? kChunk : size_t(left);
        if (!src.readExact(chunk.get(), want))
            return kCannotOpen;
        // Each byte is unscrambled on its own, so the chunk borders need not match those used in
        // writing.
        unscrambleInfo(chunk.get(), want);
        if (!decoder.feed(chunk.get(), want))
            return kBadStream;
        left -= want;
    }
    if (!decoder.finish())
        return kBadStream;
    // The sum covers the unpacked bytes, so it can be checked only once they are in the caller's
    // buffer; on a mismatch the first byte is zeroed, which makes the text read as empty.
    if (infoSum(out, infoLength) != fields[1])
    {
        if (buffer && bufferSize > 0)
            buffer[0] = 0;
        return kBadSum;
    }
    return infoLength;
}

extern "C" unsigned __cdecl DozazGetInfoLen(const wchar_t* container)
{
    File src;
    Layout layout;
    uint32_t infoLength = 0;
    // Every failure gives 0, the same result as an empty info block.
    if (!openLaidOut(container, src, layout) || !src.readAt(layout.infoStart, &infoLength, sizeof infoLength))
        return 0;
    return infoLength;
}

extern "C" unsigned __cdecl DozazGetFileLen(const wchar_t* container, const wchar_t* entryName)
{
    File src;
    Layout layout;
    if (!entryName || !*entryName || !openLaidOut(container, src, layout))
        return 0;
    const std::wstring wanted = storedName(entryName);
    RecordReader records(src, layout);
    Record rec;
    // The first match in table order wins. A read error ends the loop like the end of the table
    // does, so it also returns 0.
    while (records.next(rec))
        if (sameText(rec.name, wanted))
            return rec.storedSize;
    return 0;
}
