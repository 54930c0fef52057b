// The names that follow a numbered file: ch009.txt is followed by ch010.txt,
// ..., ch999.txt, ch1000.txt; a name without digits (book.txt) by book1.txt,
// book2.txt, ...
#pragma once

#include <string>

class CNumberedName
{
public:
    explicit CNumberedName(const std::wstring& path);
    // The next name; false when the numbers are used up.
    bool Next(std::wstring& path);

private:
    std::wstring m_prefix;
    std::wstring m_extension;
    long long m_nNumber = 0;
    size_t m_nWidth = 0;
};
