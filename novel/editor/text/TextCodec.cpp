/*
 * Turns the bytes of a page file into UTF-16 text and back. Decode lets a byte-order mark overrule
 * the encoding it is given; Encode goes by the number alone and writes the mark for encodings 1
 * and 2. Each reports failure by its result code and uses a separate flag for what the caller may
 * want to ask about: a NUL in the text, or lost characters.
 */
#include "TextCodec.h"

namespace {

bool StartsWith(const std::string& bytes, const char* mark, size_t n)
{
    return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0;
}

bool HasNul(const std::wstring& text)
{
    return text.find(L'\0') != std::wstring::npos;
}

} // namespace

UINT CTextCodec::CodePageOf(int nEncoding)
{
    if (nEncoding == ENCODING_SYSTEM)
        return GetACP();
    if (nEncoding == ENCODING_UTF8)
        return CP_UTF8;
    return static_cast<UINT>(nEncoding);
}

int CTextCodec::MarkedEncoding(const std::string& head)
{
    if (StartsWith(head, "\xFF\xFE", 2))
        return ENCODING_UTF16;
    if (StartsWith(head, "\xEF\xBB\xBF", 3))
        return ENCODING_UTF8;
    return -1;
}

int CTextCodec::Decode(const std::string& bytes, int nEncoding, std::wstring& text, bool& bHasNul)
{
    text.clear();
    bHasNul = false;
    if (bytes.empty())
        return DECODE_EMPTY;
    size_t start = 0;
    bool utf16 = nEncoding == ENCODING_UTF16;
    UINT codePage = 0;
    if (StartsWith(bytes, "\xFF\xFE", 2))
    {
        start = 2;
        utf16 = true;
    }
    else if (StartsWith(bytes, "\xEF\xBB\xBF", 3))
    {
        start = 3;
        utf16 = false;
        codePage = CP_UTF8;
    }
    else if (!utf16)
        codePage = CodePageOf(nEncoding);

    if (utf16)
    {
        // An odd last byte is dropped: five bytes after the mark give two units.
        const size_t units = (bytes.size() - start) / 2;
        text.resize(units);
        if (units)
            memcpy(&text[0], bytes.data() + start, units * 2);
        bHasNul = HasNul(text);
        return DECODE_OK;
    }
    if (!IsValidCodePage(codePage))
        return DECODE_BAD_CODE_PAGE;
    const int n = static_cast<int>(bytes.size() - start);
    // A file that is nothing but its mark is a valid empty text. The conversion below fails on a
    // length of 0, which would make it DECODE_INVALID.
    if (n == 0)
        return DECODE_OK;
    const int units = MultiByteToWideChar(codePage, 0, bytes.data() + start, n, nullptr, 0);
    if (units <= 0)
        return DECODE_INVALID;
    text.resize(static_cast<size_t>(units));
    MultiByteToWideChar(codePage, 0, bytes.data() + start, n, &text[0], units);
    bHasNul = HasNul(text);
    return DECODE_OK;
}

int CTextCodec::Encode(const std::wstring& text, int nEncoding, std::string& bytes, bool& bLossy)
{
    bytes.clear();
    bLossy = false;
    if (nEncoding == ENCODING_UTF16)
    {
        bytes.assign("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        return ENCODE_OK;
    }
    const UINT codePage = CodePageOf(nEncoding);
    if (!IsValidCodePage(codePage))
        return ENCODE_BAD_CODE_PAGE;
    if (nEncoding == ENCODING_UTF8)
        bytes.assign("\xEF\xBB\xBF", 3);
    // The conversion would fail on a length of 0; an empty text is written as the bare mark, or as
    // no bytes at all.
    if (text.empty())
        return ENCODE_OK;
    const int units = static_cast<int>(text.size());
    // Best-fit mappings would turn a character the code page lacks into a
    // look-alike without a word; asking for none makes every loss visible.
    // UTF-8 and some code pages accept neither flag nor default-char query.
    BOOL usedDefault = FALSE;
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL* pUsedDefault = &usedDefault;
    int n = WideCharToMultiByte(codePage, flags, text.data(), units, nullptr, 0, nullptr, pUsedDefault);
    if (n <= 0 && GetLastError() == ERROR_INVALID_PARAMETER)
    {
        flags = 0;
        pUsedDefault = nullptr;
        n = WideCharToMultiByte(codePage, flags, text.data(), units, nullptr, 0, nullptr, nullptr);
    }
    if (n <= 0)
        return ENCODE_FAILED;
    const size_t head = bytes.size();
    // The converted bytes go behind the mark already in place, so it is not overwritten.
    bytes.resize(head + static_cast<size_t>(n));
    // The measuring call may have set the flag; the answer is to come from the call that writes.
    usedDefault = FALSE;
    WideCharToMultiByte(codePage, flags, text.data(), units, &bytes[head], n, nullptr, pUsedDefault);
    bLossy = usedDefault != FALSE;
    if (!pUsedDefault && codePage == CP_UTF8)
    {
        // Lone surrogates are the only loss UTF-8 can have.
        for (wchar_t c : text)
            if (c >= 0xD800 && c <= 0xDFFF)
            {
                std::wstring back;
                bool nul = false;
                Decode(bytes, ENCODING_UTF8, back, nul);
                // A lone surrogate comes back as another character, so the texts differ; a proper
                // pair comes back unchanged and is no loss.
                bLossy = back != text;
                break;
            }
    }
    return ENCODE_OK;
}
