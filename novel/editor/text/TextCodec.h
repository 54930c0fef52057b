// Page files to text and back in the encodings an editor document can have:
// 0 the system ANSI code page, 1 UTF-16LE with a byte-order mark, 2 UTF-8
// with a byte-order mark, any other value a Windows code page.
#pragma once

#include <windows.h>

#include <string>

class CTextCodec
{
public:
    enum Encoding
    {
        ENCODING_SYSTEM = 0,
        ENCODING_UTF16 = 1,
        ENCODING_UTF8 = 2,
    };

    enum DecodeResult
    {
        DECODE_OK = 0,
        DECODE_EMPTY = 1,         // no bytes
        DECODE_BAD_CODE_PAGE = 2, // the system knows no such code page
        DECODE_INVALID = 3,       // the bytes do not convert
    };
    // A byte-order mark (FF FE, EF BB BF) decides over the encoding. Every
    // byte counts, a NUL too: bHasNul tells whether the text holds one.
    static int Decode(const std::string& bytes, int nEncoding, std::wstring& text, bool& bHasNul);

    enum EncodeResult
    {
        ENCODE_OK = 0,
        ENCODE_BAD_CODE_PAGE = 1,
        ENCODE_FAILED = 2,
    };
    // The bytes of the file, with the mark of encodings 1 and 2. bLossy is
    // set when the code page cannot hold every character (they are written
    // as its default character).
    static int Encode(const std::wstring& text, int nEncoding, std::string& bytes, bool& bLossy);

    // The encoding that the first bytes of a file fix by their byte-order
    // mark (1 for FF FE, 2 for EF BB BF), or -1 when they carry none.
    static int MarkedEncoding(const std::string& head);

    // The code page of an encoding other than 1: 0 is the ANSI code page.
    static UINT CodePageOf(int nEncoding);
};
