/*
 * Splits a path once into prefix, trailing number and extension, then counts upward and puts each
 * new number back between the two parts, zeros included. Next moves the stored number on, so each
 * successful call gives the following name.
 */
#include "NumberedName.h"

#include <cstdio>

namespace {
const size_t kMaxDigits = 8;
const long long kLastNumber = 99999999;
} // namespace

CNumberedName::CNumberedName(const std::wstring& path)
{
    // The extension is taken from the file name only: a dot in a folder name
    // is no extension.
    const size_t nameStart = path.find_last_of(L"\\/") == std::wstring::npos ? 0 : path.find_last_of(L"\\/") + 1;
    size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || dot < nameStart)
        dot = path.size();
    m_extension = path.substr(dot);
    size_t digitsStart = dot;
    // Of a run longer than eight digits, those further left stay in the prefix.
    while (digitsStart > nameStart && dot - digitsStart < kMaxDigits && iswdigit(path[digitsStart - 1]))
        --digitsStart;
    m_prefix = path.substr(0, digitsStart);
    m_nWidth = dot - digitsStart;
    for (size_t i = digitsStart; i < dot; ++i)
        m_nNumber = m_nNumber * 10 + (path[i] - L'0');
}

bool CNumberedName::Next(std::wstring& path)
{
    if (m_nNumber >= kLastNumber)
        return false;
    ++m_nNumber;
    wchar_t digits[16];
    swprintf(digits, 16, L"%08lld", m_nNumber);
    const std::wstring number(digits);
    size_t length = 1;
    for (long long n = m_nNumber; n >= 10; n /= 10)
        ++length;
    if (length > m_nWidth)
        m_nWidth = length;
    // For ch009.txt the width is 3 and 10 is printed as 00000010, whose last three digits give
    // 010.
    path = m_prefix + number.substr(number.size() - m_nWidth) + m_extension;
    return true;
}
