#include "EntryName.h"

#include "Path.h"

#include <windows.h>

namespace dozaz {

namespace {

bool isDeviceName(const std::wstring& name)
{
    // The system maps these to devices whatever the extension.
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    static const wchar_t* const fixed[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$", L"CLOCK$"};
    for (const wchar_t* d : fixed)
        if (sameText(stem, d))
            return true;
    if (stem.size() == 4 && (sameText(stem.substr(0, 3), L"COM") || sameText(stem.substr(0, 3), L"LPT")))
    {
        wchar_t c = stem[3];
        // Digits 1-9 and the superscripts one, two and three.
        return (c >= L'1' && c <= L'9') || c == 0x00B9 || c == 0x00B2 || c == 0x00B3;
    }
    return false;
}

} // namespace

bool isBareName(const std::wstring& name)
{
    if (name.empty())
        return false;
    for (wchar_t c : name)
    {
        if (c < 0x20 || c == 0x7F)
            return false;
        switch (c)
        {
        case L'\\':
        case L'/':
        case L':':
        case L'*':
        case L'?':
        case L'"':
        case L'<':
        case L'>':
        case L'|':
            return false;
        default:
            break;
        }
    }
    // Covers "." and ".." as well.
    if (name.back() == L'.' || name.back() == L' ')
        return false;
    return !isDeviceName(name);
}

std::wstring storedName(const std::wstring& name)
{
    return name.size() > kNameUnits ? name.substr(0, kNameUnits) : name;
}

std::wstring upperName(const std::wstring& name)
{
    std::wstring out = name;
    if (!out.empty() && !LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), int(name.size()), &out[0],
                                       int(out.size()), nullptr, nullptr, 0))
        return name;
    return out;
}

} // namespace dozaz
