/*
 * Two independent helpers: one writes a number digit by digit in Chinese numerals, the other runs
 * pattern bytes through the page text decoder.
 */
#include "PatternText.h"

#include <cwchar>

#include "PageMarkup.h"

void ToChineseDigits(int number, WCHAR* buffer, int size)
{
    static const WCHAR kDigits[] = {0x25CB, 0x4E00, 0x4E8C, 0x4E09, 0x56DB, 0x4E94, 0x516D, 0x4E03, 0x516B, 0x4E5D};
    if (!buffer || size < 1)
        return;
    WCHAR digits[16];
    const int count = swprintf(digits, 16, L"%d", number);
    // The terminator counts too: 2024 needs a size of 5, and a size of 4 gives an empty string.
    if (count < 0 || size < count + 1)
    {
        buffer[0] = 0;
        return;
    }
    // Digits map one for one with no place words, and a minus sign is copied unchanged.
    for (int i = 0; i < count; ++i)
        buffer[i] = digits[i] >= L'0' && digits[i] <= L'9' ? kDigits[digits[i] - L'0'] : digits[i];
    buffer[count] = 0;
}

std::wstring DecodePatternBytes(const std::vector<BYTE>& bytes, int charSet)
{
    // A mark in the bytes must not change the book's CharSet.
    INT32 cs = charSet > 2 ? charSet : 0;
    CString text;
    if (!DecodePageText(bytes.data(), bytes.size(), cs, text))
        return std::wstring();
    return std::wstring(text.GetString(), text.GetLength());
}
