/*
 * Turns the bytes of a Flash movie into shapes, bitmaps and a list of frames. Load checks the
 * fixed header, inflates the body if needed and gives it to ReadBody, which cuts it into tags;
 * ReadTag passes the known ones to readers that store a definition under its id or add placements
 * and actions to the frame being built. Nothing is drawn or run here: a frame holds changes to the
 * display, not a finished picture. A reader that returns false ends the load, and Load then clears
 * the movie, so no half-read movie is left behind.
 */
#include <windows.h>

#include "SwfMovie.h"

#include "SwfBits.h"
#include "SwfCodecs.h"

#include <cstring>

namespace {
// These codes are the upper ten bits of the word that opens a tag. A code not listed is skipped by
// its length.
enum SwfTag
{
    kTagEnd = 0,
    kTagShowFrame = 1,
    kTagDefineShape = 2,
    kTagPlaceObject = 4,
    kTagRemoveObject = 5,
    kTagDefineBits = 6,
    kTagJpegTables = 8,
    kTagSetBackgroundColor = 9,
    kTagDoAction = 12,
    kTagDefineBitsLossless = 20,
    kTagDefineBitsJpeg2 = 21,
    kTagDefineShape2 = 22,
    kTagPlaceObject2 = 26,
    kTagRemoveObject2 = 28,
    kTagDefineShape3 = 32,
    kTagDefineBitsJpeg3 = 35,
    kTagDefineBitsLossless2 = 36,
    kTagPlaceObject3 = 70,
    kTagDefineShape4 = 83,
};

// Codes from 0x80 on are followed by a length and arguments, lower ones stand alone; ReadActions
// relies on this to step over actions it does not know.
enum SwfActionCode
{
    kActionPlay = 0x06,
    kActionStop = 0x07,
    kActionGotoFrame = 0x81,
};

// Three bytes of signature, one of version and four of total length; they are never compressed.
const size_t kHeaderBytes = 8;
// More edges than a picture of this kind needs; drawing time grows with them.
const size_t kMaxEdges = 65536;

// Style lists hold up to 255 entries, or 65535 from the second shape version on.
size_t ReadCount(CSwfBits& bits, int shapeVersion)
{
    size_t n = bits.U8();
    // In a first-version shape 0xFF is simply a count of 255, with no wider count after it.
    if (n == 0xFF && shapeVersion >= 2)
        n = bits.U16();
    return n;
}

// Reads one fill and leaves the reader just after it. An unknown type has to fail, because its
// length is unknown and whatever follows could not be found.
bool ReadFillStyle(CSwfBits& bits, int shapeVersion, SwfFillStyle* pFill)
{
    uint8_t type = bits.U8();
    if (type == 0x00)
    {
        pFill->color = shapeVersion >= 3 ? bits.ReadRgba() : bits.ReadRgb();
        return !bits.Failed();
    }
    if (type == 0x10 || type == 0x12 || type == 0x13)
    {
        // Gradients: drawn in their first colour.
        bits.ReadMatrix();
        int n = static_cast<int>(bits.U8() & 0x0F);
        // All stops are read although one is used, since the next style begins after the last of
        // them.
        for (int i = 0; i < n; ++i)
        {
            bits.U8(); // ratio
            SwfRgba c = shapeVersion >= 3 ? bits.ReadRgba() : bits.ReadRgb();
            if (i == 0)
                pFill->color = c;
        }
        if (type == 0x13)
            bits.U16(); // focal point
        // A gradient without stops has no colour to draw with and is refused.
        return !bits.Failed() && n > 0;
    }
    if (type >= 0x40 && type <= 0x43)
    {
        pFill->kind = SwfFillStyle::kBitmap;
        // The id is not looked up here, so it may name a bitmap that is not defined; Bitmap()
        // returns null for such an id.
        pFill->bitmapId = bits.U16();
        pFill->matrix = bits.ReadMatrix();
        pFill->clipped = type == 0x41 || type == 0x43;
        return !bits.Failed();
    }
    return false;
}

// Appends to the lists of the shape instead of replacing them, because a shape can bring further
// style groups among its edges and the earlier edges still refer to the old ones.
bool ReadStyles(CSwfBits& bits, int shapeVersion, SwfShape& shape)
{
    size_t nFills = ReadCount(bits, shapeVersion);
    // Testing Failed() in the loop ends it soon when a damaged count promises far more styles than
    // there is data.
    for (size_t i = 0; i < nFills && !bits.Failed(); ++i)
    {
        SwfFillStyle fill;
        if (!ReadFillStyle(bits, shapeVersion, &fill))
            return false;
        shape.fills.push_back(fill);
    }
    size_t nLines = ReadCount(bits, shapeVersion);
    for (size_t i = 0; i < nLines && !bits.Failed(); ++i)
    {
        SwfLineStyle line;
        line.width = bits.U16();
        if (shapeVersion >= 4)
        {
            // The fields up to the end cap make 2 + 2 + 1 + 11 = 16 bits, so the reader is back on
            // a byte boundary for what follows.
            bits.UBits(2); // start cap
            uint32_t join = bits.UBits(2);
            bool hasFill = bits.UBits(1) != 0;
            bits.UBits(11); // scaling, hinting, closing, end cap
            if (join == 2)
                bits.U16(); // miter limit
            if (hasFill)
            {
                SwfFillStyle fill;
                if (!ReadFillStyle(bits, shapeVersion, &fill))
                    return false;
                // A line has room for one colour, so the rest of its fill is dropped.
                line.color = fill.color;
            }
            else
                line.color = bits.ReadRgba();
        }
        else
            line.color = shapeVersion >= 3 ? bits.ReadRgba() : bits.ReadRgb();
        shape.lines.push_back(line);
    }
    return !bits.Failed();
}

// A style index of the current style group (1-based, 0 for none) as an
// index of the shape's whole list; false when the group has no such style.
bool GlobalStyle(uint32_t index, size_t base, size_t count, int* pGlobal)
{
    if (index == 0)
    {
        *pGlobal = -1;
        return true;
    }
    // With base 3 and count 5 the group holds two styles: index 2 becomes 4, the last in the list,
    // and index 3 fails because 3 + 3 exceeds 5.
    if (base + index > count)
        return false;
    *pGlobal = static_cast<int>(base + index - 1);
    return true;
}
} // namespace

// Assigning a fresh object resets all members at once and keeps the address of the movie, which
// the player relies on. Pointers got from Shape() or Bitmap() end here.
void CSwfMovie::Clear()
{
    *this = CSwfMovie();
}

// The result points into m_shapes and holds until the movie is cleared or loaded again.
const SwfShape* CSwfMovie::Shape(uint16_t id) const
{
    auto it = m_shapes.find(id);
    return it == m_shapes.end() ? nullptr : &it->second;
}

const SwfBitmap* CSwfMovie::Bitmap(uint16_t id) const
{
    auto it = m_bitmaps.find(id);
    return it == m_bitmaps.end() ? nullptr : &it->second;
}

SwfLoadResult CSwfMovie::LoadFile(const wchar_t* pszPath)
{
    // Done before the file is opened, so a path that cannot be read also leaves an empty movie.
    Clear();
    // Sharing for reading only makes the open fail while another program has the file open for
    // writing.
    HANDLE h = ::CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return SwfLoadResult::kUnreadable;
    LARGE_INTEGER size = {};
    std::vector<uint8_t> data;
    bool ok = ::GetFileSizeEx(h, &size) != 0;
    // A compressed movie is smaller than its body, so the file's own limit is the body's.
    if (ok && static_cast<unsigned long long>(size.QuadPart) > kMaxMovieBytes + kHeaderBytes)
    {
        ::CloseHandle(h);
        return SwfLoadResult::kTooLarge;
    }
    if (ok)
    {
        data.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file needs no read and goes on to Load, which finds it shorter than a header. A
        // read that returns fewer bytes than the file size counts as unreadable.
        ok = data.empty() ||
             (::ReadFile(h, data.data(), static_cast<DWORD>(data.size()), &read, nullptr) && read == data.size());
    }
    ::CloseHandle(h);
    if (!ok)
        return SwfLoadResult::kUnreadable;
    return Load(data.data(), data.size());
}

SwfLoadResult CSwfMovie::Load(const uint8_t* pData, size_t size)
{
    Clear();
    // The size is tested first, so memcmp and the header bytes below stay within the data.
    if (size < kHeaderBytes || (std::memcmp(pData, "FWS", 3) != 0 && std::memcmp(pData, "CWS", 3) != 0))
        return SwfLoadResult::kNotAMovie;
    // The length is little-endian and counts the header and the uncompressed body: 10 27 00 00 is
    // 10000, which leaves a body of 9992 bytes.
    uint32_t total = pData[4] | (pData[5] << 8) | (pData[6] << 16) | (static_cast<uint32_t>(pData[7]) << 24);
    // Without this test the subtractions below would wrap around to a huge size.
    if (total < kHeaderBytes)
        return SwfLoadResult::kDamaged;
    // The limit is applied before SwfInflate, which allocates the full body size at once.
    if (total - kHeaderBytes > kMaxMovieBytes)
        return SwfLoadResult::kTooLarge;
    size_t bodySize = total - kHeaderBytes;
    SwfLoadResult result;
    if (pData[0] == 'C')
    {
        std::vector<uint8_t> body;
        if (!SwfInflate(pData + kHeaderBytes, size - kHeaderBytes, bodySize, &body))
            return SwfLoadResult::kTruncated;
        result = ReadBody(body.data(), body.size());
    }
    else
    {
        // More bytes than the header announces are allowed and ignored; fewer are not.
        if (size - kHeaderBytes < bodySize)
            return SwfLoadResult::kTruncated;
        result = ReadBody(pData + kHeaderBytes, bodySize);
    }
    int version = pData[3];
    // Definitions read before the damage are dropped. The earlier returns need no such step, since
    // nothing has been stored since the Clear at the top.
    if (result != SwfLoadResult::kOk)
        Clear();
    else
        m_version = version;
    return result;
}

SwfLoadResult CSwfMovie::ReadBody(const uint8_t* pData, size_t size)
{
    CSwfBits bits(pData, size);
    bits.ReadRect(&m_xMin, &m_xMax, &m_yMin, &m_yMax);
    // The high byte holds whole frames: 0x0C00 is 3072, and 3072 / 256 gives 12 frames a second.
    uint16_t rate = bits.U16(); // 8.8 fixed point
    bits.U16();                 // frame count: the frames are counted as they come
    if (bits.Failed())
        return SwfLoadResult::kTruncated;
    // A frame area with no width or height is refused, which leaves later users a positive extent
    // in both directions.
    if (m_xMax <= m_xMin || m_yMax <= m_yMin)
        return SwfLoadResult::kDamaged;
    m_frameRate = rate / 256.0;

    SwfFrame frame;
    while (bits.Remaining() > 0)
    {
        uint16_t codeAndLength = bits.U16();
        // Ten bits of code, then six of length: 0x00BF gives code 2 and length 63, and 63 means
        // that the real length follows in 32 bits.
        int code = codeAndLength >> 6;
        size_t length = codeAndLength & 0x3F;
        if (length == 0x3F)
            length = bits.U32();
        if (bits.Failed())
            return SwfLoadResult::kTruncated;
        if (length > bits.Remaining())
            return SwfLoadResult::kTruncated;
        // Each tag is cut out by its length and gets a reader of its own, so a bad tag cannot read
        // into the next one, and bytes a reader leaves unread do no harm.
        const uint8_t* pBody = bits.Bytes(length);
        if (code == kTagEnd)
            break;
        if (code == kTagShowFrame)
        {
            // Frame numbers in goto actions have 16 bits, so the list is kept within that range.
            if (m_frames.size() >= 0xFFFF)
                return SwfLoadResult::kTooLarge;
            m_frames.push_back(std::move(frame));
            // The moved-from frame is replaced by a new one, so the next frame starts with no
            // placements or actions.
            frame = SwfFrame();
            continue;
        }
        if (!ReadTag(code, pBody, length, frame))
            return SwfLoadResult::kDamaged;
    }
    // A movie with pictures but no frame shows its one frame.
    if (m_frames.empty() && !frame.placements.empty())
        m_frames.push_back(std::move(frame));
    // Placements that come after the last show-frame tag are dropped when there are other frames.
    // A movie without frames counts as damaged, so a successful load has at least one.
    return m_frames.empty() ? SwfLoadResult::kDamaged : SwfLoadResult::kOk;
}

bool CSwfMovie::ReadTag(int code, const uint8_t* pBody, size_t length, SwfFrame& frame)
{
    switch (code)
    {
    case kTagDefineShape:
        return ReadShape(1, pBody, length);
    case kTagDefineShape2:
        return ReadShape(2, pBody, length);
    case kTagDefineShape3:
        return ReadShape(3, pBody, length);
    case kTagDefineShape4:
        return ReadShape(4, pBody, length);
    case kTagPlaceObject:
        return ReadPlace(1, pBody, length, frame);
    case kTagPlaceObject2:
        return ReadPlace(2, pBody, length, frame);
    case kTagPlaceObject3:
        return ReadPlace(3, pBody, length, frame);
    case kTagRemoveObject:
    case kTagRemoveObject2:
    {
        // A removal goes into the same list as the placements, which keeps the order in which the
        // two act on a depth.
        CSwfBits bits(pBody, length);
        SwfPlacement p;
        p.remove = true;
        // Only the older tag names the character; it is read to reach the depth, which alone says
        // what goes.
        if (code == kTagRemoveObject)
            bits.U16(); // the character
        p.depth = bits.U16();
        frame.placements.push_back(p);
        return !bits.Failed();
    }
    case kTagSetBackgroundColor:
    {
        CSwfBits bits(pBody, length);
        // There is one background for the whole movie, so a later tag replaces an earlier one.
        m_background = bits.ReadRgb();
        m_hasBackground = !bits.Failed();
        return m_hasBackground;
    }
    case kTagDoAction:
        return ReadActions(pBody, length, frame);
    case kTagJpegTables:
        // Kept for the first-version pictures, whose data lacks its tables. The tag must come
        // before those pictures, and a second one replaces the first.
        m_jpegTables.assign(pBody, pBody + length);
        return true;
    case kTagDefineBits:
        return ReadJpeg(1, pBody, length);
    case kTagDefineBitsJpeg2:
        return ReadJpeg(2, pBody, length);
    case kTagDefineBitsJpeg3:
        return ReadJpeg(3, pBody, length);
    case kTagDefineBitsLossless:
        return ReadLossless(1, pBody, length);
    case kTagDefineBitsLossless2:
        return ReadLossless(2, pBody, length);
    }
    return true; // what is not drawn here is passed over
}

// Reads the bounds and styles, then a run of records that move a pen. A leading 0 bit marks a
// change of position or style, a 1 bit an edge from the pen's place to a new one, stored with the
// styles then in force.
bool CSwfMovie::ReadShape(int version, const uint8_t* pBody, size_t length)
{
    CSwfBits bits(pBody, length);
    uint16_t id = bits.U16();
    SwfShape shape;
    bits.ReadRect(&shape.xMin, &shape.xMax, &shape.yMin, &shape.yMax);
    if (version >= 4)
    {
        int32_t e[4];
        // The second rectangle is read to get past it; the first one is used as the bounds.
        bits.ReadRect(&e[0], &e[1], &e[2], &e[3]);
        bits.U8(); // stroke and winding flags
    }
    if (!ReadStyles(bits, version, shape))
        return false;
    // Index of the first style of the current group; edges number styles within their group, while
    // the shape keeps one list for all groups.
    size_t fillBase = 0, lineBase = 0;
    int fillBits = static_cast<int>(bits.UBits(4));
    int lineBits = static_cast<int>(bits.UBits(4));
    int32_t x = 0, y = 0;
    int fill0 = -1, fill1 = -1, line = -1;
    for (;;)
    {
        // An edge cut short reads as zeros and is caught here in the next round.
        if (bits.Failed())
            return false;
        if (bits.UBits(1) == 0)
        {
            uint32_t flags = bits.UBits(5);
            if (flags == 0)
                break;
            // The fields follow in the order of the flag bits, and one whose flag is clear takes
            // up no bits. The && in the tests below therefore also decides whether anything is
            // read.
            if (flags & 0x01)
            {
                int n = static_cast<int>(bits.UBits(5));
                // A move is counted from the shape's origin, unlike the edges, which are counted
                // from the pen.
                x = bits.SBits(n);
                y = bits.SBits(n);
            }
            if ((flags & 0x02) && !GlobalStyle(bits.UBits(fillBits), fillBase, shape.fills.size(), &fill0))
                return false;
            if ((flags & 0x04) && !GlobalStyle(bits.UBits(fillBits), fillBase, shape.fills.size(), &fill1))
                return false;
            if ((flags & 0x08) && !GlobalStyle(bits.UBits(lineBits), lineBase, shape.lines.size(), &line))
                return false;
            if (flags & 0x10)
            {
                if (version < 2)
                    return false;
                // Must be taken before ReadStyles appends the new group: with three fills so far,
                // fill 1 of the new group becomes index 3.
                fillBase = shape.fills.size();
                lineBase = shape.lines.size();
                if (!ReadStyles(bits, version, shape))
                    return false;
                // The new group brings its own index widths, which hold for the records after it.
                fillBits = static_cast<int>(bits.UBits(4));
                lineBits = static_cast<int>(bits.UBits(4));
                // The old choices belong to the previous group, so edges have no style until a
                // record picks one.
                fill0 = fill1 = line = -1;
            }
            continue;
        }
        if (shape.edges.size() >= kMaxEdges)
            return false;
        SwfEdge edge;
        edge.x0 = x;
        edge.y0 = y;
        edge.fill0 = fill0;
        edge.fill1 = fill1;
        edge.line = line;
        bool straight = bits.UBits(1) != 0;
        // Stored less two, so coordinates take 2 to 17 bits.
        int n = static_cast<int>(bits.UBits(4)) + 2;
        if (straight)
        {
            // A set bit means that both distances follow. Otherwise one more bit picks the single
            // axis that changes, 1 for vertical.
            if (bits.UBits(1))
            {
                x += bits.SBits(n);
                y += bits.SBits(n);
            }
            else if (bits.UBits(1))
                y += bits.SBits(n);
            else
                x += bits.SBits(n);
        }
        else
        {
            edge.curved = true;
            // The control point is counted from the start and the end point from the control
            // point: from (0, 0), the distances 10, 0, 0, 10 give control (10, 0) and end (10,
            // 10). Separate statements keep the four reads in order.
            edge.cx = x + bits.SBits(n);
            edge.cy = y + bits.SBits(n);
            x = edge.cx + bits.SBits(n);
            y = edge.cy + bits.SBits(n);
        }
        edge.x1 = x;
        edge.y1 = y;
        shape.edges.push_back(edge);
    }
    // A shape with an id already in use replaces the earlier one.
    m_shapes[id] = std::move(shape);
    return true;
}

bool CSwfMovie::ReadPlace(int version, const uint8_t* pBody, size_t length, SwfFrame& frame)
{
    CSwfBits bits(pBody, length);
    SwfPlacement p;
    if (version == 1)
    {
        p.hasCharacter = true;
        p.character = bits.U16();
        p.depth = bits.U16();
        p.hasMatrix = true;
        p.matrix = bits.ReadMatrix();
        // The first version has no flag for the colour transform; it is there if bytes are left
        // after the matrix.
        if (bits.Remaining() > 0)
        {
            p.hasColorTransform = true;
            p.colorTransform = bits.ReadColorTransform(false);
        }
    }
    else
    {
        uint8_t flags = bits.U8();
        // The second flag byte exists in the third version alone and comes before the depth.
        uint8_t flags3 = version == 3 ? bits.U8() : 0;
        p.move = (flags & 0x01) != 0;
        p.depth = bits.U16();
        if ((flags3 & 0x08) || ((flags3 & 0x10) && (flags & 0x02)))
        {
            // U8 returns 0 once the data runs out, so a name without its closing zero also ends
            // the loop, and the check below refuses the tag.
            while (bits.U8() != 0 && !bits.Failed())
            {
                // the class name is not used
            }
        }
        // The flags are kept with the values, so that a field left out can be told from one that
        // was sent.
        p.hasCharacter = (flags & 0x02) != 0;
        if (p.hasCharacter)
            p.character = bits.U16();
        p.hasMatrix = (flags & 0x04) != 0;
        if (p.hasMatrix)
            p.matrix = bits.ReadMatrix();
        p.hasColorTransform = (flags & 0x08) != 0;
        if (p.hasColorTransform)
            p.colorTransform = bits.ReadColorTransform(true);
        // Ratio, name, clip depth, filters and clip actions are not used.
    }
    if (bits.Failed())
        return false;
    frame.placements.push_back(p);
    return true;
}

bool CSwfMovie::ReadActions(const uint8_t* pBody, size_t length, SwfFrame& frame)
{
    CSwfBits bits(pBody, length);
    while (bits.Remaining() > 0)
    {
        uint8_t code = bits.U8();
        // A zero code ends the list; running out of data between two actions ends it as well.
        if (code == 0)
            break;
        size_t argLength = code >= 0x80 ? bits.U16() : 0;
        // With length 0 this succeeds without moving. For other actions it steps over the
        // arguments, which keeps the loop at the start of an action.
        const uint8_t* pArgs = bits.Bytes(argLength);
        if (bits.Failed())
            return false;
        SwfAction action;
        if (code == kActionStop)
            action.kind = SwfAction::kStop;
        else if (code == kActionPlay)
            action.kind = SwfAction::kPlay;
        else if (code == kActionGotoFrame && argLength >= 2)
        {
            action.kind = SwfAction::kGotoFrame;
            // The frame number is little-endian, so 05 01 is 261. Whether such a frame exists is
            // not checked here.
            action.frame = static_cast<uint16_t>(pArgs[0] | (pArgs[1] << 8));
        }
        else
            continue; // other actions are not run
        frame.actions.push_back(action);
    }
    return !bits.Failed();
}

bool CSwfMovie::ReadJpeg(int version, const uint8_t* pBody, size_t length)
{
    CSwfBits bits(pBody, length);
    uint16_t id = bits.U16();
    // In the first two versions the picture takes up the rest of the tag; the third gives its
    // length, because alpha data may follow.
    size_t jpegLength = bits.Remaining();
    if (version == 3)
    {
        jpegLength = bits.U32();
        if (jpegLength > bits.Remaining())
            return false;
    }
    const uint8_t* pJpeg = bits.Bytes(jpegLength);
    if (bits.Failed())
        return false;
    // Declared outside the block because pJpeg points into it until the decoding is done.
    std::vector<uint8_t> joined;
    if (version == 1)
    {
        // Tables and picture are two streams at this point; SwfDecodeJpeg merges them.
        joined = m_jpegTables;
        joined.insert(joined.end(), pJpeg, pJpeg + jpegLength);
        pJpeg = joined.data();
        jpegLength = joined.size();
    }
    SwfBitmap bitmap;
    if (!SwfDecodeJpeg(pJpeg, jpegLength, kMaxBitmapPixels, &bitmap))
        return false;
    // Without alpha data the picture stays opaque, as the decoder made it.
    if (version == 3 && bits.Remaining() > 0)
    {
        std::vector<uint8_t> alpha;
        size_t n = bitmap.pixels.size();
        // Taken beforehand, because Bytes moves the reader and the order in which arguments are
        // evaluated is not fixed.
        size_t left = bits.Remaining();
        if (!SwfInflate(bits.Bytes(left), left, n, &alpha))
            return false;
        // There is one alpha byte for each pixel, in the same row order, and it replaces the
        // opaque alpha of the decoder.
        for (size_t i = 0; i < n; ++i)
            bitmap.pixels[i] = (bitmap.pixels[i] & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha[i]) << 24);
    }
    m_bitmaps[id] = std::move(bitmap);
    return true;
}

bool CSwfMovie::ReadLossless(int version, const uint8_t* pBody, size_t length)
{
    CSwfBits bits(pBody, length);
    uint16_t id = bits.U16();
    uint8_t format = bits.U8();
    int width = bits.U16();
    int height = bits.U16();
    // The byte holds the count less one, so 255 means 256 colours. Other formats have neither this
    // byte nor a table.
    size_t colours = format == 3 ? bits.U8() + 1u : 0;
    if (bits.Failed() || (format != 3 && format != 4 && format != 5))
        return false;
    // Tested before anything is allocated, since the sizes below grow with width and height.
    if (width == 0 || height == 0 || static_cast<size_t>(width) * height > kMaxBitmapPixels)
        return false;
    size_t entry = version == 2 ? 4 : 3;
    // Rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes in format 3, 12 in
    // format 4 and 20 in format 5.
    size_t stride = format == 3 ? (width + 3u) & ~3u : format == 4 ? (width * 2u + 3u) & ~3u : width * 4u;
    size_t tableBytes = colours * entry;
    std::vector<uint8_t> data;
    size_t left = bits.Remaining();
    // The colour table and the rows are one stream, with the table first.
    if (!SwfInflate(bits.Bytes(left), left, tableBytes + stride * height, &data))
        return false;

    SwfBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.resize(static_cast<size_t>(width) * height);
    // Colours with alpha are stored premultiplied; kept here as they are seen.
    auto argb = [&](const uint8_t* p, bool alphaFirst) -> uint32_t {
        uint32_t a = 255, r, g, b;
        if (alphaFirst)
        {
            // The first version has no alpha, and its leading byte is ignored.
            a = version == 2 ? p[0] : 255;
            r = p[1], g = p[2], b = p[3];
        }
        else
        {
            r = p[0], g = p[1], b = p[2];
            a = entry == 4 ? p[3] : 255;
        }
        // Alpha 0 would divide by zero, and 255 changes nothing.
        if (a > 0 && a < 255)
        {
            // With alpha 128 a stored 64 becomes 64 * 255 / 128 = 127. A stored value above its
            // alpha would pass 255, so 200 is held there instead of spilling into the next
            // channel.
            r = std::min(255u, r * 255 / a);
            g = std::min(255u, g * 255 / a);
            b = std::min(255u, b * 255 / a);
        }
        return (a << 24) | (r << 16) | (g << 8) | b;
    };
    const uint8_t* pixels = data.data() + tableBytes;
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* row = pixels + y * stride;
        uint32_t* out = &bitmap.pixels[static_cast<size_t>(y) * width];
        for (int x = 0; x < width; ++x)
        {
            // An index beyond the table gives a transparent pixel instead of a read past the
            // colours.
            if (format == 3)
                out[x] = row[x] < colours ? argb(data.data() + row[x] * entry, false) : 0;
            else if (format == 4)
            {
                // These pixels are stored high byte first, unlike the other 16-bit numbers of a
                // movie.
                uint32_t v = (row[x * 2] << 8) | row[x * 2 + 1];
                uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Five bits are stretched to eight so that both ends fit: 31 becomes 255 and 16
                // becomes 131. The top bit of the pair is ignored.
                out[x] = 0xFF000000u | ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
            }
            else
                out[x] = argb(row + x * 4, true);
        }
    }
    // Bitmaps of both kinds share one table of ids, so a later one replaces an earlier one, JPEG
    // or not.
    m_bitmaps[id] = std::move(bitmap);
    return true;
}
