/*
 * Encodes raw pixel rows to JPEG bytes in memory with libjpeg, so that tests need no image files
 * on disk.
 */
#include "ImageFixtures.h"

#include <cstdio>
#include <cstdlib>

// The Windows headers already declare a type named boolean, so libjpeg's own gets another name
// while its header is read.
#define boolean jpeg_boolean
#include <jpeglib.h>
#undef boolean

Bytes MakeJpeg(int width, int height, int components, const Bytes& pixels)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    // This must follow jpeg_set_defaults, which would otherwise leave the colour channels of an
    // RGB image at half resolution.
    for (int i = 0; i < cinfo.num_components; ++i)
        cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row = const_cast<BYTE*>(&pixels[static_cast<size_t>(cinfo.next_scanline) * width * components]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes result(out, out + outSize);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest allocated this buffer with malloc and leaves it to the caller, so it is freed
    // once copied.
    free(out);
    return result;
}
