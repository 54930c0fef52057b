// Files a page names (patterns, pictures); the page view supplies them from
// its open book.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "LayoutSink.h"

// Pictures are shared, so that a supplier may keep each one decoded for
// every spread that draws it.
class CPageResources
{
public:
    virtual ~CPageResources() {}
    virtual bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) = 0;
    virtual std::shared_ptr<const CPagePicture> LoadPicture(LPCWSTR name) = 0;
    // The text of a pattern file decoded as DecodePatternBytes decodes it;
    // null when there is no such file.
    virtual std::shared_ptr<const std::wstring> ReadPattern(LPCWSTR name, int charSet);
};
