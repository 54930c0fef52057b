/*
 * Builds pattern text on the supplier's own ReadFile; bytes that fail to decode give an empty
 * string, not null.
 */
#include "PageResources.h"

#include "PatternText.h"

std::shared_ptr<const std::wstring> CPageResources::ReadPattern(LPCWSTR name, int charSet)
{
    std::vector<BYTE> bytes;
    if (!ReadFile(name, bytes))
        return nullptr;
    return std::make_shared<const std::wstring>(DecodePatternBytes(bytes, charSet));
}
