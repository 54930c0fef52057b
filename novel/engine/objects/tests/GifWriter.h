// A small GIF encoder for test fixtures.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

// One frame as GifWriter::Frame takes it. Nothing checks the fields: indices must really hold
// nWidth * nHeight entries, because interlacing copies whole rows by those sizes.
struct GifFrameSpec
{
    int nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    std::vector<uint8_t> indices; // nWidth x nHeight, rows top to bottom
    bool bControl = true;         // write a graphic control extension
    // Delay is in hundredths of a second; a transparent index below 0 means none.
    int nDelay = 0, nDisposal = 0, nTransparent = -1;
    bool bInterlace = false;
    std::vector<uint32_t> localPalette; // 0xRRGGBB, 2 to 256 entries, a power of 2
};

// The constructor writes the header, each Frame call appends a picture, and Finish closes the
// stream. Finish also appends, so call it once and last.
class GifWriter
{
public:
    // palette: the global colour table (0xRRGGBB), empty for none.
    GifWriter(int nWidth, int nHeight, const std::vector<uint32_t>& palette, int nBackground = 0, bool b89a = true)
    {
        Put(b89a ? "GIF89a" : "GIF87a");
        Word(nWidth);
        Word(nHeight);
        // Bit 7 says a table follows and the low three bits give its size: four colours make 0x81.
        bytes.push_back(palette.empty() ? 0 : static_cast<uint8_t>(0x80 | TableBits(palette)));
        bytes.push_back(static_cast<uint8_t>(nBackground));
        bytes.push_back(0);
        Table(palette);
    }

    GifWriter& Frame(const GifFrameSpec& f)
    {
        if (f.bControl)
        {
            // Put stops at a zero byte, so only the extension's non-zero start goes through it:
            // introducer, label and the length 4.
            Put("\x21\xF9\x04");
            // Disposal sits above bit 1 and the transparency flag is bit 0: disposal 3 with a
            // transparent index gives 0x0D.
            bytes.push_back(static_cast<uint8_t>((f.nDisposal << 2) | (f.nTransparent >= 0 ? 1 : 0)));
            Word(f.nDelay);
            bytes.push_back(static_cast<uint8_t>(f.nTransparent >= 0 ? f.nTransparent : 0));
            bytes.push_back(0);
        }
        bytes.push_back(0x2C);
        Word(f.nLeft);
        Word(f.nTop);
        Word(f.nWidth);
        Word(f.nHeight);
        bytes.push_back(static_cast<uint8_t>((f.localPalette.empty() ? 0 : 0x80 | TableBits(f.localPalette)) |
                                             (f.bInterlace ? 0x40 : 0)));
        Table(f.localPalette);
        Codes(f.bInterlace ? Interlaced(f) : f.indices);
        return *this;
    }

    std::vector<uint8_t> Finish()
    {
        bytes.push_back(0x3B);
        return bytes;
    }

    // Public so that tests can take a stream that has no trailer yet.
    std::vector<uint8_t> bytes;

private:
    void Put(const char* s)
    {
        while (*s)
            bytes.push_back(static_cast<uint8_t>(*s++));
    }
    // Low byte first, keeping 16 bits: 10000 becomes 0x10, 0x27.
    void Word(int n)
    {
        bytes.push_back(static_cast<uint8_t>(n));
        bytes.push_back(static_cast<uint8_t>(n >> 8));
    }
    // Finds the smallest n for which 2 << n colours are enough: 2 gives 0, 4 gives 1, 256 gives 7.
    static int TableBits(const std::vector<uint32_t>& palette)
    {
        int n = 0;
        while ((2u << n) < palette.size())
            ++n;
        return n;
    }
    void Table(const std::vector<uint32_t>& palette)
    {
        if (palette.empty())
            return;
        for (size_t i = 0; i < (2u << TableBits(palette)); ++i)
        {
            // Pads with black up to the announced size, or the reader would take the bytes after
            // the table for colours.
            const uint32_t c = i < palette.size() ? palette[i] : 0;
            bytes.push_back(static_cast<uint8_t>(c >> 16));
            bytes.push_back(static_cast<uint8_t>(c >> 8));
            bytes.push_back(static_cast<uint8_t>(c));
        }
    }
    // Reorders rows into the four GIF passes; 13 rows come out as 0, 8, 4, 12, 2, 6, 10, then 1,
    // 3, 5 and on to 11.
    static std::vector<uint8_t> Interlaced(const GifFrameSpec& f)
    {
        std::vector<uint8_t> out;
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = kStart[p]; y < f.nHeight; y += kStep[p])
                out.insert(out.end(), f.indices.begin() + y * f.nWidth, f.indices.begin() + (y + 1) * f.nWidth);
        return out;
    }
    // LZW as encoders write it: the table grows to 4096 codes, then a clear
    // code starts it again; the code size is the smallest for the indices.
    void Codes(const std::vector<uint8_t>& indices)
    {
        // GIF allows no code size below 2, even for two colours.
        int nMin = 2;
        for (uint8_t i : indices)
            while (i >= (1 << nMin))
                ++nMin;
        const int nClear = 1 << nMin;
        std::vector<uint8_t> packed;
        uint32_t acc = 0;
        // The codes nClear and nClear + 1 are reserved for clear and end, so new entries start
        // after them.
        int nBits = 0, nSize = nMin + 1, nNext = nClear + 2;
        auto emit = [&](int code) {
            // Codes are packed from the lowest bit up. Fewer than 8 bits wait here and at most 12
            // join them, so 32 bits suffice.
            acc |= static_cast<uint32_t>(code) << nBits;
            nBits += nSize;
            while (nBits >= 8)
            {
                packed.push_back(static_cast<uint8_t>(acc));
                acc >>= 8;
                nBits -= 8;
            }
        };
        // Maps a string's code and the index that follows it to the longer string's code.
        std::map<std::pair<int, int>, int> table;
        emit(nClear);
        int nCurrent = indices.empty() ? -1 : indices[0];
        for (size_t i = 1; i < indices.size(); ++i)
        {
            auto it = table.find({nCurrent, indices[i]});
            if (it != table.end())
            {
                nCurrent = it->second;
                continue;
            }
            emit(nCurrent);
            table[{nCurrent, indices[i]}] = nNext++;
            // The decoder makes each entry one code later, so the width grows only once code 1 <<
            // nSize is assigned: from 3 to 4 bits after code 8.
            if (nNext > (1 << nSize) && nSize < 12)
                ++nSize;
            if (nNext == 4096)
            {
                // The clear code must go out before nSize is reset, since the decoder still reads
                // at the old width.
                emit(nClear);
                table.clear();
                nNext = nClear + 2;
                nSize = nMin + 1;
            }
            // Also runs after a clear, so the pending index is not lost.
            nCurrent = indices[i];
        }
        if (nCurrent >= 0)
            emit(nCurrent);
        emit(nClear + 1);
        // Writes the last partial byte, its upper bits zero.
        if (nBits > 0)
            packed.push_back(static_cast<uint8_t>(acc));
        bytes.push_back(static_cast<uint8_t>(nMin));
        // A sub-block's count is one byte: 300 code bytes are split into 255 and 45.
        for (size_t i = 0; i < packed.size(); i += 255)
        {
            const size_t n = packed.size() - i < 255 ? packed.size() - i : 255;
            bytes.push_back(static_cast<uint8_t>(n));
            bytes.insert(bytes.end(), packed.begin() + i, packed.begin() + i + n);
        }
        bytes.push_back(0);
    }
};
