// File compression exports, the last text and the library's entry point.
#include "Dozaz.h"

#include "ContainerFormat.h"
#include "LastText.h"
#include "LzmaCodec.h"
#include "Path.h"
#include "Sinks.h"
#include "TempFile.h"

#include <windows.h>

#include <climits>
#include <memory>
#include <new>

using namespace dozaz;

namespace {

// The exports return the output length as an int, with 0 for failure, so the output must not pass
// INT_MAX.
constexpr uint64_t kIntLimit = INT_MAX;

// Runs the input file through a coder into a work file beside the output,
// which takes the output's name only when the coder succeeded.
template <typename MakeCoder>
int transform(const wchar_t* inPath, const wchar_t* outPath, int role, MakeCoder makeCoder)
{
    // Returns the output's length, or 0 as soon as a step fails. The commit comes last, so no
    // failure before it gives the work file the output's name.
    File in = File::openRead(inPath);
    uint64_t inSize = 0;
    if (!in.valid() || !in.size(inSize) || inSize > kSizeLimit)
        return 0;
    const std::wstring target = fullPath(outPath);
    if (target.empty())
        return 0;
    TempFile tmp(folderOf(target), role);
    std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[kChunk]);
    if (!tmp.valid() || !buf)
        return 0;
    FileSink sink(tmp.file());
    // The coder keeps writing to the sink while it runs, so the sink is declared first and
    // outlives it.
    auto coder = makeCoder(sink, inSize);
    if (!coder)
        return 0;
    // An empty input skips the loop and goes straight to finish.
    for (uint64_t left = inSize; left > 0;)
    {
        size_t want = left > kChunk ? kChunk : size_t(left);
        if (!in.readExact(buf.get(), want) || !coder->feed(buf.get(), want))
            return 0;
        left -= want;
    }
    uint64_t outSize = 0;
    // finish may still write bytes, so the sink and the size are looked at only after it.
    if (!coder->finish() || sink.writeFailed() || !tmp.file().size(outSize) || outSize > kIntLimit)
        return 0;
    // Closed before the commit because openRead does not share deletion: with one path for input
    // and output, the open handle would block the replacement.
    in.close();
    return tmp.commit(target) ? int(outSize) : 0;
}

} // namespace

extern "C" int __cdecl Compress(const wchar_t* inPath, const wchar_t* outPath)
{
    return transform(inPath, outPath, 3, [](ByteSink& sink, uint64_t size) {
        return std::unique_ptr<LzmaEncoder>(new (std::nothrow) LzmaEncoder(sink, size, kIntLimit));
    });
}

extern "C" int __cdecl UnCompress(const wchar_t* inPath, const wchar_t* outPath)
{
    return transform(inPath, outPath, 2, [](ByteSink& sink, uint64_t) {
        // The packed size says nothing certain about the unpacked one, so the size argument is
        // ignored and only the upper limit applies.
        return std::unique_ptr<LzmaDecoder>(new (std::nothrow) LzmaDecoder(sink, LzmaDecoder::kAnySize, kIntLimit));
    });
}

extern "C" wchar_t* __cdecl GetLastErrorMsg(wchar_t* buffer, int maxUnits)
{
    if (buffer && maxUnits > 0)
        copyLastText(buffer, size_t(maxUnits));
    return buffer;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        // The library does nothing on thread start or end, so those notifications are turned off.
        DisableThreadLibraryCalls(instance);
        clearLastText();
    }
    return TRUE;
}
