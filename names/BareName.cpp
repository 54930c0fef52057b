#include "BareName.h"

#include <cwchar>

namespace {

wchar_t Upper(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool SameText(const wchar_t* text, size_t length, const wchar_t* word)
{
    const size_t n = std::wcslen(word);
    if (length != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (Upper(text[i]) != word[i])
            return false;
    return true;
}

// The system maps the serial and printer ports 0 to 9 and, through its
// best-fit conversion, their superscript forms one to three to devices.
bool IsPortDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
}

// The part before the first dot, without the blanks before it, decides:
// "con.txt" and "NUL .x.y" are devices as well.
bool IsDeviceName(const wchar_t* name, size_t length)
{
    size_t stem = 0;
    while (stem < length && name[stem] != L'.')
        ++stem;
    while (stem > 0 && name[stem - 1] == L' ')
        --stem;
    static const wchar_t* const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* device : kDevices)
        if (SameText(name, stem, device))
            return true;
    return stem == 4 && (SameText(name, 3, L"COM") || SameText(name, 3, L"LPT")) && IsPortDigit(name[3]);
}

} // namespace

const wchar_t* BareNameFault(const wchar_t* name, size_t length)
{
    if (name == nullptr || length == 0)
        return L"the name is empty";
    if (length > kMaxBareNameUnits)
        return L"the name is longer than a file name may be";
    for (size_t i = 0; i < length; ++i)
    {
        const wchar_t c = name[i];
        if (c < 0x20 || c == 0x7F)
            return L"the name holds a control character";
        if (c == L'\\' || c == L'/')
            return L"the name holds a folder separator";
        if (c == L':')
            return L"the name holds a drive or stream colon";
        if (std::wcschr(L"*?\"<>|", c) != nullptr)
            return L"the name holds a wildcard, quote or pipe character";
    }
    // Covers "." and ".." as well.
    if (name[length - 1] == L'.' || name[length - 1] == L' ')
        return L"the name ends in a dot or blank";
    if (IsDeviceName(name, length))
        return L"the name is a device name";
    return nullptr;
}

bool IsBareFileName(const wchar_t* name, size_t length)
{
    return BareNameFault(name, length) == nullptr;
}

bool IsBareFileName(const wchar_t* name)
{
    return name != nullptr && IsBareFileName(name, std::wcslen(name));
}
