#pragma once

#include <windows.h>

#include <string>

#include "PictureFault.h"

// JPEG reading through libjpeg and the row conversions that turn its output
// into 24-bit device-independent rows. Blocks are allocated with malloc and
// freed by the caller with free.
class JpegFile
{
public:
    // Why a file gave no picture: the loader's own text (the decoder's
    // message, or "JpegFile :\nOut of memory"), the caption of its box, and
    // the fault in words for the user.
    struct Problem
    {
        PictureFault fault = PICTURE_FAULT_NONE;
        std::wstring text;
        std::wstring caption;
        std::wstring words;
    };

    // Reads the file into top-down RGB rows (3 bytes a pixel, no row filler).
    // Width and height are set to 0 first and to the picture's size on
    // success. A failure returns null and fills problem; the caller reports.
    static BYTE* ReadToRgb(LPCTSTR lpszPath, int& nWidth, int& nHeight, Problem& problem);

    // Swaps the first and third byte of every pixel of unfilled 3-byte rows.
    static void SwapRedBlue(BYTE* pBlock, int nWidth, int nHeight);

    // Copies unfilled 3-byte rows into a new block of rows filled up to 4
    // bytes; null when no memory. nRowBytes receives the filled row length.
    static BYTE* PadRows(const BYTE* pBlock, int nWidth, int nHeight, int& nRowBytes);

    // Turns the row order upside down.
    static void FlipRows(BYTE* pBlock, int nRowBytes, int nHeight);
};
