/*
 * Reads a JPEG file through libjpeg into packed top-down RGB rows and offers the steps that turn
 * these into padded, bottom-up blue, green, red rows. ReadToRgb opens the file, runs DecodeRows on
 * a zeroed DecodeJob and translates the result into pixels or a described problem. Fatal libjpeg
 * errors leave the decoder by longjmp. SwapRedBlue expects rows without padding and so has to run
 * before PadRows, while FlipRows takes the row length it is given.
 */
#include "JpegFile.h"

#include "AfxCore.h"
#include "ImageLimits.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tchar.h>

// The Windows headers have a type named boolean too; the rename keeps libjpeg's own from clashing
// with it.
#define boolean jpeg_boolean
#include <jpeglib.h>
#undef boolean

namespace {

// libjpeg's own working memory (progressive coefficient buffers) is capped
// too; beyond it the decoder fails instead of allocating.
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;

enum DecodeResult
{
    kDecodeOk,
    kDecodeFatal,
    kDecodeNoMemory,
};

struct ErrorManager
{
    // Must stay the first member: libjpeg knows just the address of pub, and ExitToSavedPoint
    // casts it back to the whole struct.
    jpeg_error_mgr pub;
    jmp_buf jump;
    char szMessage[JMSG_LENGTH_MAX];
};

// Everything the decoder touches; plain data only, so that a longjmp back to
// DecodeRows never skips a destructor.
struct DecodeJob
{
    FILE* pFile;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    BYTE* pBlock;
    int nWidth;
    int nHeight;
};

void ExitToSavedPoint(j_common_ptr cinfo)
{
    // libjpeg's default handler ends the process. This one keeps the message in the job, where it
    // outlives the decoder, and returns to the setjmp in DecodeRows.
    ErrorManager* pErr = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, pErr->szMessage);
    longjmp(pErr->jump, 1);
}

DecodeResult DecodeRows(DecodeJob* pJob)
{
    jpeg_decompress_struct* cinfo = &pJob->cinfo;
    cinfo->err = jpeg_std_error(&pJob->err.pub);
    pJob->err.pub.error_exit = ExitToSavedPoint;
    // setjmp gives 0 at first and 1 after an error in a libjpeg call below. The pixel block is
    // held in the job because a longjmp can leave changed locals undefined; the job starts zeroed,
    // so freeing a block not yet made does nothing.
    if (setjmp(pJob->err.jump))
    {
        jpeg_destroy_decompress(cinfo);
        free(pJob->pBlock);
        pJob->pBlock = nullptr;
        return kDecodeFatal;
    }

    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    jpeg_stdio_src(cinfo, pJob->pFile);
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->jpeg_color_space != JCS_GRAYSCALE)
        cinfo->out_color_space = JCS_RGB; // other spaces fail in the decoder
    // Checked on the header alone, before jpeg_start_decompress sets up working buffers for that
    // size.
    if (!ImageSizeAllowed(cinfo->image_width, cinfo->image_height))
    {
        jpeg_destroy_decompress(cinfo);
        return kDecodeNoMemory;
    }
    jpeg_start_decompress(cinfo);

    const long long nWidth = cinfo->output_width;
    const long long nHeight = cinfo->output_height;
    const int nComponents = cinfo->output_components;
    const size_t nBytes = ImageSizeAllowed(nWidth, nHeight) ? ImageBlockBytes(nWidth * 3, nHeight) : 0;
    pJob->pBlock = nBytes ? static_cast<BYTE*>(malloc(nBytes)) : nullptr;
    if (pJob->pBlock == nullptr)
    {
        jpeg_destroy_decompress(cinfo);
        return kDecodeNoMemory;
    }
    pJob->nWidth = static_cast<int>(nWidth);
    pJob->nHeight = static_cast<int>(nHeight);

    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 cinfo->output_width * nComponents, 1);
    const size_t nRowBytes = static_cast<size_t>(nWidth) * 3;
    while (cinfo->output_scanline < cinfo->output_height)
    {
        jpeg_read_scanlines(cinfo, row, 1);
        // jpeg_read_scanlines has already advanced output_scanline, so the row just read is one
        // less: after the first call it is 1 and the target is row 0.
        BYTE* pTarget = pJob->pBlock + (cinfo->output_scanline - 1) * nRowBytes;
        if (nComponents == 3)
        {
            memcpy(pTarget, row[0], nRowBytes);
        }
        else if (nComponents == 1)
        {
            // Grey pictures come as one byte a pixel, repeated here so that the caller gets RGB
            // either way.
            for (long long i = 0; i < nWidth; ++i)
                pTarget[3 * i] = pTarget[3 * i + 1] = pTarget[3 * i + 2] = row[0][i];
        }
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return kDecodeOk;
}

} // namespace

BYTE* JpegFile::ReadToRgb(LPCTSTR lpszPath, int& nWidth, int& nHeight, Problem& problem)
{
    nWidth = 0;
    nHeight = 0;
    problem = Problem();
    FILE* pFile = _wfopen(lpszPath, L"rb");
    if (pFile == nullptr)
    {
        CString strText;
        strText.Format(_T("JPEG :\nCan't open %s\n"), lpszPath);
        problem.fault = PICTURE_FAULT_UNREADABLE;
        problem.text = strText.GetString();
        problem.words = L"the file is missing or cannot be opened";
        return nullptr;
    }

    DecodeJob* pJob = static_cast<DecodeJob*>(calloc(1, sizeof(DecodeJob)));
    if (pJob == nullptr)
    {
        fclose(pFile);
        problem.fault = PICTURE_FAULT_TOO_LARGE;
        problem.text = L"JpegFile :\nOut of memory";
        problem.words = L"there is no memory to read the picture";
        return nullptr;
    }
    pJob->pFile = pFile;
    const DecodeResult result = DecodeRows(pJob);
    fclose(pFile);

    BYTE* pBlock = nullptr;
    if (result == kDecodeOk)
    {
        // The block now belongs to the caller, who must release it with free; freeing the job does
        // not touch it.
        pBlock = pJob->pBlock;
        nWidth = pJob->nWidth;
        nHeight = pJob->nHeight;
    }
    else if (result == kDecodeNoMemory)
    {
        problem.fault = PICTURE_FAULT_TOO_LARGE;
        problem.text = L"JpegFile :\nOut of memory";
        problem.words = L"the picture is too large to be shown";
    }
    else
    {
        WCHAR szMessage[JMSG_LENGTH_MAX];
        // The message lives in the job, so it is converted before the job is freed; a failed
        // conversion leaves an empty text.
        if (MultiByteToWideChar(CP_ACP, 0, pJob->err.szMessage, -1, szMessage, JMSG_LENGTH_MAX) == 0)
            szMessage[0] = 0;
        problem.fault = PICTURE_FAULT_DAMAGED;
        problem.text = szMessage;
        problem.caption = L"JPEG Fatal Error";
        problem.words = L"the file is damaged or is not a JPEG picture";
    }
    free(pJob);
    return pBlock;
}

void JpegFile::SwapRedBlue(BYTE* pBlock, int nWidth, int nHeight)
{
    const size_t nPixels = static_cast<size_t>(nWidth) * nHeight;
    for (size_t i = 0; i < nPixels; ++i)
    {
        BYTE* p = pBlock + 3 * i;
        const BYTE b = p[0];
        p[0] = p[2];
        p[2] = b;
    }
}

BYTE* JpegFile::PadRows(const BYTE* pBlock, int nWidth, int nHeight, int& nRowBytes)
{
    // A width of 3 makes 9 bytes, filled up to 12, with the zeros coming from calloc. The source
    // block stays the caller's, and on failure nRowBytes is left as it was.
    const long long nPadded = ImageRowBytes(nWidth);
    const size_t nBytes = ImageBlockBytes(nPadded, nHeight);
    BYTE* pRows = nBytes ? static_cast<BYTE*>(calloc(1, nBytes)) : nullptr;
    if (pRows == nullptr)
        return nullptr;
    nRowBytes = static_cast<int>(nPadded);
    const size_t nSource = static_cast<size_t>(nWidth) * 3;
    for (int y = 0; y < nHeight; ++y)
        memcpy(pRows + static_cast<size_t>(y) * nRowBytes, pBlock + y * nSource, nSource);
    return pRows;
}

void JpegFile::FlipRows(BYTE* pBlock, int nRowBytes, int nHeight)
{
    // Of 5 rows, 0 swaps with 4 and 1 with 3; the middle one stays. Running on to the full height
    // would swap the pairs back.
    for (int i = 0; i < nHeight / 2; ++i)
    {
        BYTE* pTop = pBlock + static_cast<size_t>(i) * nRowBytes;
        BYTE* pBottom = pBlock + static_cast<size_t>(nHeight - 1 - i) * nRowBytes;
        for (int k = 0; k < nRowBytes; ++k)
        {
            const BYTE b = pTop[k];
            pTop[k] = pBottom[k];
            pBottom[k] = b;
        }
    }
}
