/*
 * Builds RIFF sound and video files as byte strings in memory, leaving it to the caller to store
 * them. The little-endian writers fill the header bodies, and the chunk helpers wrap each finished
 * body with its id and length. Nesting therefore goes from the inside out, since a length is known
 * only once its body is complete.
 */
#include "MediaFiles.h"

#include <cmath>

namespace mediatest {
namespace {

void Put32(std::string& s, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// The length field leaves out the eight header bytes and the padding: a 3-byte body records 3 but
// yields 12 bytes. `id` must have at least four characters.
std::string Chunk(const char* id, const std::string& body)
{
    std::string s(id, 4);
    Put32(s, static_cast<unsigned>(body.size()));
    s += body;
    if (body.size() % 2)
        s += '\0';
    return s;
}

std::string List(const char* type, const std::string& body)
{
    return Chunk("LIST", std::string(type, 4) + body);
}

} // namespace

std::string MakeWave(double seconds, int amplitude, int rate)
{
    const unsigned samples = static_cast<unsigned>(seconds * rate);
    std::string fmt;
    Put16(fmt, 1); // PCM
    Put16(fmt, 1);
    Put32(fmt, rate);
    Put32(fmt, rate * 2);
    Put16(fmt, 2);
    Put16(fmt, 16);
    std::string data;
    for (unsigned i = 0; i < samples; ++i)
        Put16(data, static_cast<unsigned>(static_cast<int>(amplitude * std::sin(i * 2 * 3.14159265 * 440 / rate))));
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", fmt) + Chunk("data", data));
}

std::string MakeAvi(int width, int height, int framesPerSecond, const std::vector<COLORREF>& frames)
{
    // Bitmap rows are padded to four bytes: a width of 33 needs 99 and takes 100.
    const unsigned stride = (static_cast<unsigned>(width) * 3 + 3) & ~3u;
    const unsigned frameBytes = stride * static_cast<unsigned>(height);
    const unsigned count = static_cast<unsigned>(frames.size());

    std::string avih;
    // Microseconds per frame, so 10 frames per second give 100000; a rate of zero would divide by
    // zero.
    Put32(avih, 1000000 / framesPerSecond);
    Put32(avih, frameBytes * framesPerSecond);
    Put32(avih, 0);
    Put32(avih, 0x10); // has an index
    Put32(avih, count);
    Put32(avih, 0);
    Put32(avih, 1); // streams
    Put32(avih, frameBytes);
    Put32(avih, width);
    Put32(avih, height);
    for (int i = 0; i < 4; ++i)
        Put32(avih, 0);

    std::string strh = "vidsDIB ";
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put32(strh, 0);
    Put32(strh, 1); // scale
    Put32(strh, framesPerSecond);
    Put32(strh, 0);
    Put32(strh, count);
    Put32(strh, frameBytes);
    Put32(strh, 0xFFFFFFFF);
    Put32(strh, 0);
    Put16(strh, 0);
    Put16(strh, 0);
    Put16(strh, width);
    Put16(strh, height);

    std::string strf;
    Put32(strf, 40);
    Put32(strf, width);
    Put32(strf, height); // rows bottom-up
    Put16(strf, 1);
    Put16(strf, 24);
    Put32(strf, 0); // uncompressed
    Put32(strf, frameBytes);
    for (int i = 0; i < 4; ++i)
        Put32(strf, 0);

    std::string movi, index;
    for (COLORREF c : frames)
    {
        std::string pixels(frameBytes, '\0');
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                size_t at = y * stride + x * 3;
                pixels[at] = static_cast<char>(GetBValue(c));
                pixels[at + 1] = static_cast<char>(GetGValue(c));
                pixels[at + 2] = static_cast<char>(GetRValue(c));
            }
        }
        index += "00db";
        Put32(index, 0x10);                                   // key frame
        // Taken before the frame is appended, so it points at that frame's chunk header. With 64 x
        // 48 frames of 9216 bytes, the first offset is 4 and the second 9228.
        Put32(index, static_cast<unsigned>(movi.size() + 4)); // from the list type
        Put32(index, frameBytes);
        movi += Chunk("00db", pixels);
    }
    std::string hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    return Chunk("RIFF", "AVI " + hdrl + List("movi", movi) + Chunk("idx1", index));
}

} // namespace mediatest
