// Loading a long animation, and stopping one in the middle of a long frame.
#include "GifPicture.h"
#include "GifWriter.h"

#include <chrono>
#include <cstdio>

namespace {

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// 100 frames of 320 x 240 over 256 colours, each a shifted pattern.
std::vector<uint8_t> LongAnimation(int nFrames, int nDelay)
{
    std::vector<uint32_t> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[i] = (i * 0x010101u) ^ (i << 16);
    GifWriter writer(320, 240, palette);
    for (int n = 0; n < nFrames; ++n)
    {
        GifFrameSpec f;
        f.nWidth = 320;
        f.nHeight = 240;
        f.nDelay = nDelay;
        f.nDisposal = n % 3;
        f.indices.resize(320 * 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                f.indices[y * 320 + x] = static_cast<uint8_t>((x + n) / 8 + (y / 8) * 40 + ((x ^ y) & 3));
        writer.Frame(f);
    }
    return writer.Finish();
}

HGLOBAL ToGlobal(const std::vector<uint8_t>& bytes)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(hMem), bytes.data(), bytes.size());
    GlobalUnlock(hMem);
    return hMem;
}

} // namespace

int main()
{
    const std::vector<uint8_t> bytes = LongAnimation(100, 500);
    HGLOBAL hMem = ToGlobal(bytes);
    CGifPicture picture;
    // The best of a few runs: the machine is shared.
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!picture.LoadFromMemory(hMem, static_cast<DWORD>(bytes.size())))
            return 1;
        const double ms = Milliseconds(start);
        best = ms < best ? ms : best;
    }
    printf("gif_file_size: %.2f MB\n", bytes.size() / 1048576.0);
    printf("gif_load_100_frames_320x240: %.1f ms\n", best);

    // Frames of 5 s: Stop comes while the player waits in the first one.
    picture.Draw();
    Sleep(100);
    const auto start = std::chrono::steady_clock::now();
    picture.Stop();
    printf("gif_stop_in_long_delay: %.2f ms\n", Milliseconds(start));
    GlobalFree(hMem);
    return 0;
}
