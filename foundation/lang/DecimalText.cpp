/*
 * Reads the number at the start of a text by hand and ignores whatever follows it. The integer
 * reader accumulates digits itself, while the double reader copies the accepted characters to a
 * narrow string for strtod, and the float reader narrows the double result.
 */
#include "DecimalText.h"

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

bool IsBlank(WCHAR c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

bool IsDigit(WCHAR c)
{
    return c >= L'0' && c <= L'9';
}

} // namespace

int ReadDecimalInt(const WCHAR* text)
{
    if (!text)
        return 0;
    while (IsBlank(*text))
        ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-')
        negative = *text++ == L'-';
    long long value = 0;
    for (; IsDigit(*text); ++text)
    {
        value = value * 10 + (*text - L'0');
        // Clamping one past INT_MAX keeps the next multiplication from overflowing, yet still lets
        // "-2147483648" come out exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

double ReadDecimalDouble(const WCHAR* text)
{
    if (!text)
        return 0.0;
    while (IsBlank(*text))
        ++text;
    std::string number;
    if (*text == L'+' || *text == L'-')
        number += static_cast<char>(*text++);
    bool digits = false;
    for (; IsDigit(*text); ++text, digits = true)
        number += static_cast<char>(*text);
    if (*text == L'.')
    {
        number += '.';
        for (++text; IsDigit(*text); ++text, digits = true)
            number += static_cast<char>(*text);
    }
    if (!digits)
        return 0.0;
    // For a number too large, strtod returns an infinity of the right sign, which the two checks
    // below turn into the largest finite value.
    const double value = std::strtod(number.c_str(), nullptr);
    if (value > DBL_MAX)
        return DBL_MAX;
    if (value < -DBL_MAX)
        return -DBL_MAX;
    return value;
}

float ReadDecimalReal(const WCHAR* text)
{
    const double value = ReadDecimalDouble(text);
    // The limits are applied before narrowing, because converting an out-of-range double to float
    // is undefined.
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}
