/*
 * Wraps zlib and libjpeg so that callers get a plain true or false. SwfInflate fills a buffer
 * whose size the caller already knows. SwfDecodeJpeg merges its input with JoinStreams and decodes
 * it row by row, while fatal libjpeg errors come back to it through longjmp.
 */
#include <windows.h>

#include "SwfCodecs.h"

#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

// The Windows headers define boolean as a byte and jpeglib.h as an int, so the name is changed
// while the latter is read.
#define boolean jpeg_boolean
#include <jpeglib.h>
#undef boolean

bool SwfInflate(const uint8_t* pData, size_t size, size_t expected, std::vector<uint8_t>* pOut)
{
    pOut->assign(expected, 0);
    if (expected == 0)
        return true;
    z_stream z = {};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(pData);
    z.avail_in = static_cast<uInt>(std::min<size_t>(size, 0xFFFFFFFFu));
    z.next_out = pOut->data();
    z.avail_out = static_cast<uInt>(expected);
    int rc = Z_OK;
    // When input runs out and no progress is made, inflate stops returning Z_OK, so a short stream
    // ends the loop.
    while (z.avail_out > 0 && rc == Z_OK)
        rc = inflate(&z, Z_NO_FLUSH);
    // A full buffer is enough; what the stream holds beyond it is ignored.
    bool complete = z.avail_out == 0 && (rc == Z_OK || rc == Z_STREAM_END);
    inflateEnd(&z);
    if (!complete)
        pOut->clear();
    return complete;
}

namespace {
struct JpegError
{
    // Must stay the first member, because OnJpegError casts the pointer to it back to JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg requires that error_exit does not return to it.
void OnJpegError(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Movies store tables and picture as two streams, or begin with an empty
// one; dropping every end marker that a start marker follows makes one.
std::vector<uint8_t> JoinStreams(const uint8_t* p, size_t n)
{
    std::vector<uint8_t> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        // FF D8 FF D9 FF D8 FF DB becomes FF D8 FF DB.
        if (i + 3 < n && p[i] == 0xFF && p[i + 1] == 0xD9 && p[i + 2] == 0xFF && p[i + 3] == 0xD8)
        {
            i += 3;
            continue;
        }
        out.push_back(p[i]);
    }
    return out;
}
} // namespace

bool SwfDecodeJpeg(const uint8_t* pData, size_t size, size_t maxPixels, SwfBitmap* pBitmap)
{
    std::vector<uint8_t> stream = JoinStreams(pData, size);
    if (stream.size() < 4)
        return false;
    jpeg_decompress_struct cinfo = {};
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = &OnJpegError;
    err.mgr.output_message = &IgnoreJpegMessage;
    std::vector<uint8_t> row;
    // Errors in the libjpeg calls below land here. The vectors are declared above it, so the jump
    // skips no destructor.
    if (setjmp(err.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
        static_cast<size_t>(cinfo.image_width) * cinfo.image_height > maxPixels)
    {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Chosen after jpeg_read_header, which sets the defaults.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    pBitmap->width = static_cast<int>(cinfo.output_width);
    pBitmap->height = static_cast<int>(cinfo.output_height);
    pBitmap->pixels.assign(static_cast<size_t>(pBitmap->width) * pBitmap->height, 0);
    row.resize(static_cast<size_t>(cinfo.output_width) * 3);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, which advances output_scanline.
        size_t y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, rows, 1);
        uint32_t* out = &pBitmap->pixels[y * pBitmap->width];
        for (int x = 0; x < pBitmap->width; ++x)
            out[x] = 0xFF000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
