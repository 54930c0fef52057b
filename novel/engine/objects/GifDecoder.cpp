/*
 * Parses GIF bytes through a bounds-checked reader whose failure is sticky, so several fields can
 * be read and failure tested once. Decode walks the blocks in file order, lets a control extension
 * set up the next image, and expands each image's LZW codes into palette indices before reordering
 * interlaced rows. A pixel budget, drawn down frame by frame, limits the indices of all frames
 * together. Survey follows the same block structure but skips the pixel data and stops at two
 * frames.
 */
#include "GifDecoder.h"

#include "ImageLimits.h"

#include <cstring>

namespace {

// Reads the file with bounds checks; every failed read leaves ok() false.
class Reader
{
public:
    Reader(const uint8_t* pData, size_t nSize) : m_p(pData), m_n(nSize) {}

    bool ok() const { return m_bOk; }
    size_t Pos() const { return m_nPos; }
    bool AtEnd() const { return m_nPos >= m_n; }

    int Byte()
    {
        if (m_nPos >= m_n)
            return Fail();
        return m_p[m_nPos++];
    }
    int Word()
    {
        // The low byte is read in its own statement because the operands of | may be evaluated in
        // either order. Bytes 0x2C 0x01 give 300.
        const int nLow = Byte();
        return nLow | (Byte() << 8);
    }
    const uint8_t* Take(size_t nCount)
    {
        // Compared against the bytes left rather than as a sum, so a huge nCount cannot overflow.
        if (nCount > m_n - m_nPos || m_nPos > m_n)
        {
            Fail();
            return nullptr;
        }
        const uint8_t* p = m_p + m_nPos;
        m_nPos += nCount;
        return p;
    }
    // Appends a chain of sub-blocks (with out) or skips it (out null).
    bool SubBlocks(std::vector<uint8_t>* pOut)
    {
        for (;;)
        {
            const int nLength = Byte();
            // A failed Byte also returns 0, the same as the terminator, so failure is tested
            // first.
            if (!m_bOk)
                return false;
            if (nLength == 0)
                return true;
            const uint8_t* p = Take(static_cast<size_t>(nLength));
            if (!p)
                return false;
            if (pOut)
                pOut->insert(pOut->end(), p, p + nLength);
        }
    }

private:
    int Fail()
    {
        m_bOk = false;
        // Moving to the end makes each later Byte fail too, so a damaged file is not picked up
        // again midway.
        m_nPos = m_n;
        return 0;
    }

    const uint8_t* m_p;
    size_t m_n;
    size_t m_nPos = 0;
    bool m_bOk = true;
};

bool ReadPalette(Reader& reader, int nPacked, std::vector<uint32_t>& palette)
{
    // The low three bits give 2 to 256 entries: a value of 1 gives 4. The palette is still padded
    // to 256 with black, so an index byte is in range whatever the table's size.
    const int nEntries = 2 << (nPacked & 7);
    const uint8_t* p = reader.Take(static_cast<size_t>(nEntries) * 3);
    if (!p)
        return false;
    palette.assign(256, 0);
    for (int i = 0; i < nEntries; ++i)
        palette[i] = (uint32_t(p[3 * i]) << 16) | (uint32_t(p[3 * i + 1]) << 8) | p[3 * i + 2];
    return true;
}

// Expands LZW codes into out (already sized); a stream that ends early or
// holds an impossible code leaves the rest of out as it was.
void DecodeLzw(const std::vector<uint8_t>& codes, int nMinSize, std::vector<uint8_t>& out)
{
    // nMinSize must be 1 to 11, which ReadFrame checks, so that codes start at no more than 12
    // bits. For 2, the clear code is 4, the end code 5, the first free entry 6 and the first code
    // width 3 bits.
    const int nClear = 1 << nMinSize, nEnd = nClear + 1;
    uint16_t prefix[4096];
    uint8_t suffix[4096];
    uint8_t stack[4097];
    int nCodeSize = nMinSize + 1, nNext = nClear + 2, nPrev = -1;
    uint8_t first = 0;
    size_t nOut = 0, nByte = 0;
    uint32_t acc = 0;
    int nHeld = 0;
    while (nOut < out.size())
    {
        while (nHeld < nCodeSize && nByte < codes.size())
        {
            acc |= static_cast<uint32_t>(codes[nByte++]) << nHeld;
            nHeld += 8;
        }
        if (nHeld < nCodeSize)
            return;
        // Codes are packed from the low bit up. With 3-bit codes, byte 0x8C gives 4, then 1, and
        // leaves two bits for the next code.
        int nCode = static_cast<int>(acc & ((1u << nCodeSize) - 1));
        acc >>= nCodeSize;
        nHeld -= nCodeSize;
        if (nCode == nClear)
        {
            nCodeSize = nMinSize + 1;
            nNext = nClear + 2;
            nPrev = -1;
            continue;
        }
        if (nCode == nEnd)
            return;
        if (nPrev < 0)
        {
            // After a clear there is no earlier string to extend, so the first code must be a
            // literal and adds no entry.
            if (nCode > nClear)
                return;
            first = static_cast<uint8_t>(nCode);
            out[nOut++] = first;
            nPrev = nCode;
            continue;
        }
        if (nCode > nNext)
            return;
        const int nIn = nCode;
        int nDepth = 0;
        // This code names the entry about to be added: the previous string plus its own first
        // byte. With nMinSize 2, a first code 1 followed by code 6 adds 1, 1 to the output.
        if (nCode == nNext)
        {
            stack[nDepth++] = first;
            nCode = nPrev;
        }
        // An entry's prefix is a lower code, so the walk ends at a literal; it meets the last byte
        // first, hence the stack.
        while (nCode > nEnd)
        {
            stack[nDepth++] = suffix[nCode];
            nCode = prefix[nCode];
        }
        first = static_cast<uint8_t>(nCode);
        stack[nDepth++] = first;
        if (nNext < 4096)
        {
            prefix[nNext] = static_cast<uint16_t>(nPrev);
            suffix[nNext] = first;
            // Codes widen once the next entry needs another bit: when nNext reaches 8, 3 bits
            // become 4. At 4096 entries the table stays as it is until a clear.
            if (++nNext == (1 << nCodeSize) && nCodeSize < 12)
                ++nCodeSize;
        }
        while (nDepth > 0 && nOut < out.size())
            out[nOut++] = stack[--nDepth];
        nPrev = nIn;
    }
}

// Rows of an interlaced image come in four passes; puts them in screen order.
void Deinterlace(std::vector<uint8_t>& indices, int nWidth, int nHeight)
{
    // For eight rows the file order is 0, 4, 2, 6, 1, 3, 5, 7.
    std::vector<uint8_t> rows(indices.size());
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    size_t nSource = 0;
    for (int nPass = 0; nPass < 4; ++nPass)
        for (int y = kStart[nPass]; y < nHeight; y += kStep[nPass], nSource += nWidth)
            memcpy(&rows[static_cast<size_t>(y) * nWidth], &indices[nSource], nWidth);
    indices.swap(rows);
}

struct Control
{
    bool bSeen = false;
    int nDelay = 0, nDisposal = 0, nTransparent = -1;
};

bool ReadControl(Reader& reader, Control& control)
{
    std::vector<uint8_t> data;
    if (!reader.SubBlocks(&data))
        return false;
    // A shorter block is passed over and the earlier values stay. A first byte of 0x09 means
    // disposal 2 with a transparent index.
    if (data.size() >= 4)
    {
        control.bSeen = true;
        control.nDisposal = (data[0] >> 2) & 7;
        control.nDelay = data[1] | (data[2] << 8);
        control.nTransparent = (data[0] & 1) ? data[3] : -1;
    }
    return true;
}

// One image descriptor onwards; false when the file is damaged or a cap is
// reached, so the walk stops with the frames it has.
bool ReadFrame(Reader& reader, const std::vector<uint32_t>& globalPalette, const Control& control,
               unsigned long long& nBudget, GifFrame& frame)
{
    frame.nLeft = reader.Word();
    frame.nTop = reader.Word();
    frame.nWidth = reader.Word();
    frame.nHeight = reader.Word();
    const int nPacked = reader.Byte();
    if (!reader.ok())
        return false;
    if (nPacked & 0x80)
    {
        if (!ReadPalette(reader, nPacked, frame.palette))
            return false;
    }
    else
        frame.palette = globalPalette.empty() ? std::vector<uint32_t>(256, 0) : globalPalette;
    const int nMinSize = reader.Byte();
    std::vector<uint8_t> codes;
    if (!reader.SubBlocks(&codes) || nMinSize < 1 || nMinSize > 11)
        return false;
    const unsigned long long nPixels = static_cast<unsigned long long>(frame.nWidth) * frame.nHeight;
    // Checked before the indices are allocated, so an oversized frame costs no pixel memory.
    if (nPixels > nBudget)
        return false;
    nBudget -= nPixels;
    frame.nDelay = control.nDelay;
    frame.nDisposal = control.nDisposal;
    frame.nTransparent = control.nTransparent;
    // Pixels the data leaves out show what is below when there is a
    // transparent index, else the first colour.
    frame.indices.assign(nPixels, static_cast<uint8_t>(frame.nTransparent >= 0 ? frame.nTransparent : 0));
    DecodeLzw(codes, nMinSize, frame.indices);
    if (nPacked & 0x40)
        Deinterlace(frame.indices, frame.nWidth, frame.nHeight);
    return true;
}

} // namespace

bool GifDecoder::IsGif(const uint8_t* pData, size_t nSize)
{
    return nSize >= 6 && memcmp(pData, "GIF", 3) == 0 &&
           (memcmp(pData + 3, "87a", 3) == 0 || memcmp(pData + 3, "89a", 3) == 0);
}

bool GifDecoder::Decode(const uint8_t* pData, size_t nSize, GifImage& image)
{
    image = GifImage();
    if (!IsGif(pData, nSize))
        return false;
    Reader reader(pData, nSize);
    reader.Take(6);
    image.nWidth = reader.Word();
    image.nHeight = reader.Word();
    const int nPacked = reader.Byte();
    const int nBackground = reader.Byte();
    reader.Byte();
    // The composed screen is held at 32 bits a pixel.
    if (!reader.ok() || image.nWidth == 0 || image.nHeight == 0 ||
        ImageBlockBytes(4ll * image.nWidth, image.nHeight) == 0)
        return false;
    std::vector<uint32_t> globalPalette;
    if (nPacked & 0x80)
    {
        if (!ReadPalette(reader, nPacked, globalPalette))
            return false;
        image.bGlobalTable = true;
        // In range for any file: nBackground is a byte and the palette has 256 entries.
        image.background = globalPalette[nBackground];
    }
    // The composed screen's four bytes a pixel come off first; each frame then takes one byte a
    // pixel.
    unsigned long long nBudget = kMaxImageBytes - 4ull * image.nWidth * image.nHeight;
    Control control;
    while (reader.ok() && image.frames.size() < kMaxGifFrames)
    {
        const int nBlock = reader.Byte();
        if (nBlock == 0x21)
        {
            const int nLabel = reader.Byte();
            if (nLabel == 0xF9 ? !ReadControl(reader, control) : !reader.SubBlocks(nullptr))
                break;
            if (nLabel == 0x01)
                control = Control(); // a text frame, which is not drawn, used it
        }
        else if (nBlock == 0x2C)
        {
            GifFrame frame;
            if (!ReadFrame(reader, globalPalette, control, nBudget, frame))
                break;
            image.frames.push_back(std::move(frame));
            // A control extension covers one image only, so the next starts from the defaults.
            control = Control();
        }
        else
            break; // the trailer, or a block this walk does not know
    }
    return !image.frames.empty();
}

bool GifDecoder::Survey(const uint8_t* pData, size_t nSize, GifSurvey& survey)
{
    survey = GifSurvey();
    if (!IsGif(pData, nSize))
        return false;
    Reader reader(pData, nSize);
    reader.Take(6);
    survey.nWidth = reader.Word();
    survey.nHeight = reader.Word();
    const int nPacked = reader.Byte();
    reader.Take(2);
    if (!reader.ok() || survey.nWidth == 0 || survey.nHeight == 0 ||
        ImageBlockBytes(4ll * survey.nWidth, survey.nHeight) == 0)
        return false;
    // Table bytes at three an entry: size bits of 1 give 3 << 2 = 12 bytes, four entries.
    if (nPacked & 0x80)
        reader.Take(3u << ((nPacked & 7) + 1));
    while (reader.ok() && survey.nFrames < 2)
    {
        const int nBlock = reader.Byte();
        if (nBlock == 0x21)
        {
            reader.Byte();
            if (!reader.SubBlocks(nullptr))
                break;
        }
        else if (nBlock == 0x2C)
        {
            reader.Take(8);
            const int nLocal = reader.Byte();
            if (nLocal & 0x80)
                reader.Take(3u << ((nLocal & 7) + 1));
            const int nMinSize = reader.Byte();
            // A failed skip above surfaces here, because the reader stays failed and SubBlocks
            // then returns false.
            if (!reader.SubBlocks(nullptr) || nMinSize < 1 || nMinSize > 11)
                break;
            ++survey.nFrames;
        }
        else
            break;
    }
    return survey.nFrames > 0;
}
