/*
 * Turns a text into a cleaned one, keeping no state between calls. Stripping markup, changing
 * quotes and tidying Chinese text walk it character by character, while realigning goes through
 * the bytes of a code page and back. TidyChinese is two passes whose order matters: TidyCharacters
 * first brings punctuation, wide spaces and line ends into the few forms that JoinLines then tests
 * for. Paired character tables are matched by position, so both tables of a pair must keep the
 * same order.
 */
#include "TextCleanup.h"

#include <algorithm>
#include <cwctype>

namespace {

const wchar_t kCornerBrackets[] = {0x300C, 0x300D, 0x300E, 0x300F, 0xFE43, 0xFE44, 0xFE41, 0xFE42};
// Each entry replaces the corner bracket at the same index. The first four are distinct and also
// serve the way back, so U+FE41 to U+FE44 become the same quotes as the ordinary brackets and
// return as U+300C to U+300F.
const wchar_t kCurlyQuotes[] = {0x201C, 0x201D, 0x2018, 0x2019, 0x2018, 0x2019, 0x201C, 0x201D};
const wchar_t kOpeningQuote = 0x201C;
const wchar_t kClosingQuote = 0x201D;
const wchar_t kAsciiMarks[] = L",!?:;()";
const wchar_t kFullWidthMarks[] = {0xFF0C, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF08, 0xFF09};
// A line starting with one of these continues the line before it.
const wchar_t kLineStartMarks[] = {0x3002, 0xFF01, 0xFF1F, 0x201D, 0xFF0C, 0xFF1A,
                                   0xFF1B, 0xFF09, 0x3001, 0x300B, 0x3009};
// A line ending in one of these ends its paragraph.
const wchar_t kSentenceEnds[] = {0x3002, 0xFF01, 0xFF1F, 0xFF09, 0x201D, 0x300B};
const wchar_t kIdeographicSpace = 0x3000;
const wchar_t kIterationMark = 0x3005;
const wchar_t kIdeographicPeriod = 0x3002;
const size_t kMaxEntityDigits = 8;
// Enough of a tag to recognise a script; a very long tag is not copied whole just to test its
// name.
const size_t kTagTestLength = 256;

template <size_t N>
bool IsOneOf(wchar_t ch, const wchar_t (&table)[N])
{
    return std::find(table, table + N, ch) != table + N;
}

bool EqualsNoCase(const std::wstring& text, const wchar_t* word)
{
    size_t i = 0;
    for (; word[i] != 0; ++i)
        if (i >= text.size() || towlower(text[i]) != towlower(word[i]))
            return false;
    return i == text.size();
}

void AppendCodePoint(std::wstring& out, unsigned long nCodePoint)
{
    if (nCodePoint < 0x10000)
    {
        out += static_cast<wchar_t>(nCodePoint);
        return;
    }
    // U+1F600 leaves 0xF600 here and gives the surrogate pair D83D DE00: the upper ten bits go
    // into the first unit, the lower ten into the second.
    nCodePoint -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (nCodePoint >> 10));
    out += static_cast<wchar_t>(0xDC00 + (nCodePoint & 0x3FF));
}

// The character of a numeric entity's digits ("20013" or "x4E2D"); 0 when
// they name none (empty, not a number, 0, a surrogate, beyond U+10FFFF).
unsigned long EntityValue(const std::wstring& digits)
{
    const bool hex = !digits.empty() && (digits[0] == L'x' || digits[0] == L'X');
    const size_t first = hex ? 1 : 0;
    if (digits.size() <= first)
        return 0;
    unsigned long value = 0;
    for (size_t i = first; i < digits.size(); ++i)
    {
        const wchar_t ch = digits[i];
        unsigned digit;
        if (ch >= L'0' && ch <= L'9')
            digit = ch - L'0';
        else if (hex && ch >= L'a' && ch <= L'f')
            digit = ch - L'a' + 10;
        else if (hex && ch >= L'A' && ch <= L'F')
            digit = ch - L'A' + 10;
        else
            return 0;
        value = value * (hex ? 16 : 10) + digit;
        // Tested after every digit, so the value cannot overflow: the largest one carried on is
        // 0x10FFFF, and sixteen times that still fits in 32 bits.
        if (value > 0x10FFFF)
            return 0;
    }
    if (value >= 0xD800 && value <= 0xDFFF)
        return 0;
    return value;
}

// What a tag does to the script state: 1 starts a script, -1 ends one.
int ScriptChange(std::wstring tag)
{
    if (tag.size() > kTagTestLength)
        tag.resize(kTagTestLength);
    const size_t first = tag.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return 0;
    tag = tag.substr(first, tag.find_last_not_of(L" \t\r\n") - first + 1);
    if (EqualsNoCase(tag, L"!--script"))
        return 1;
    // These come before the prefix test below because script-- also begins with script and would
    // otherwise count as a start.
    if (EqualsNoCase(tag, L"script--") || EqualsNoCase(tag, L"/script"))
        return -1;
    return tag.size() >= 6 && EqualsNoCase(tag.substr(0, 6), L"script") ? 1 : 0;
}

} // namespace

bool CTextCleanup::IsChineseText(int nEncoding, UINT nSystemCodePage)
{
    return nEncoding >= 3 || nSystemCodePage == 936 || nSystemCodePage == 950;
}

UINT CTextCleanup::EffectiveCodePage(int nEncoding, UINT nSystemCodePage)
{
    return nEncoding >= 3 ? static_cast<UINT>(nEncoding) : nSystemCodePage;
}

std::wstring CTextCleanup::StripHtml(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    bool inScript = false;
    size_t i = 0;
    while (i < text.size())
    {
        const wchar_t ch = text[i];
        if (ch == L'<')
        {
            // Without a closing bracket the tag runs to the end of the text, and everything from
            // the < on is dropped.
            size_t end = text.find(L'>', i + 1);
            if (end == std::wstring::npos)
                end = text.size();
            const int change = ScriptChange(text.substr(i + 1, std::min(end - i - 1, kTagTestLength)));
            // Other tags give 0 and leave the state alone, so text after a tag inside a script is
            // still dropped.
            if (change != 0)
                inScript = change > 0;
            i = end + 1;
            continue;
        }
        if (ch == L'&' && i + 1 < text.size() && text[i + 1] == L'#')
        {
            const size_t digitsStart = i + 2;
            const size_t semicolon = text.find(L';', digitsStart);
            // The distance limit keeps a stray &# from pairing with a semicolon far down the text.
            if (semicolon != std::wstring::npos && semicolon - digitsStart <= kMaxEntityDigits)
            {
                const unsigned long value = EntityValue(text.substr(digitsStart, semicolon - digitsStart));
                if (value != 0)
                {
                    if (!inScript)
                        AppendCodePoint(out, value);
                    i = semicolon + 1;
                    continue;
                }
            }
            // No character: the entity stays as written, walked as text.
        }
        else if (ch == L'&' && i + 1 < text.size())
        {
            // An ampersand and the character after it are plain text, even
            // when that character would open a tag.
            if (!inScript)
                out.append(text, i, 2);
            i += 2;
            continue;
        }
        if (!inScript)
            out += ch;
        ++i;
    }
    return out;
}

std::wstring CTextCleanup::SwapQuotes(const std::wstring& text, UINT nCodePage)
{
    std::wstring out(text);
    for (wchar_t& ch : out)
    {
        if (nCodePage == 936)
        {
            const wchar_t* found = std::find(std::begin(kCornerBrackets), std::end(kCornerBrackets), ch);
            if (found != std::end(kCornerBrackets))
                ch = kCurlyQuotes[found - kCornerBrackets];
            continue;
        }
        const wchar_t* found = std::find(kCurlyQuotes, kCurlyQuotes + 4, ch);
        if (found != kCurlyQuotes + 4)
            ch = kCornerBrackets[found - kCurlyQuotes];
    }
    return out;
}

std::wstring CTextCleanup::PairQuotes(const std::wstring& text)
{
    std::wstring out(text);
    // Curly quotes already in the text set this state too: a straight quote after an existing
    // opening one becomes a closing one.
    bool inside = false;
    for (wchar_t& ch : out)
    {
        if (ch == L'"')
        {
            ch = inside ? kClosingQuote : kOpeningQuote;
            inside = !inside;
        }
        else if (ch == kOpeningQuote)
            inside = true;
        else if (ch == kClosingQuote || ch == L'\r')
            inside = false;
    }
    return out;
}

std::wstring CTextCleanup::TidyChinese(const std::wstring& text)
{
    return JoinLines(TidyCharacters(text));
}

// First pass: marks, periods, blanks and control characters.
std::wstring CTextCleanup::TidyCharacters(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 4);
    size_t i = 0;
    while (i < text.size())
    {
        const wchar_t ch = text[i];
        if (ch == L'.')
        {
            size_t run = 1;
            while (i + run < text.size() && text[i + run] == L'.')
                ++run;
            // Two to four periods become an ellipsis of three, five or more one of six; a single
            // period becomes the ideographic one.
            out += run == 1 ? std::wstring(1, kIdeographicPeriod) : run <= 4 ? L"..." : L"......";
            i += run;
            // One blank after each period of the run is passed over.
            for (size_t blanks = 0; blanks < run && i < text.size() && text[i] == L' '; ++blanks)
                ++i;
            continue;
        }
        // Below 0x20 only tab and carriage return have a branch. The line feed is dropped, so a CR
        // LF pair reaches JoinLines as a lone CR. The iteration mark gives way to the character
        // before it in the source, and stays as it is at the very start.
        if (ch == kIdeographicSpace)
            out += L"  ";
        else if (ch == kIterationMark)
            out += i > 0 ? text[i - 1] : ch;
        else if (ch > 0xFF)
            out += ch;
        else if (ch >= 0x20)
        {
            // The end is given as 7 to leave out the literal's terminating zero.
            const wchar_t* mark = std::find(kAsciiMarks, kAsciiMarks + 7, ch);
            out += mark != kAsciiMarks + 7 ? kFullWidthMarks[mark - kAsciiMarks] : ch;
        }
        else if (ch == L'\t')
            out += L"      ";
        else if (ch == L'\r')
            out += ch;
        ++i;
    }
    return out;
}

// Second pass: line breaks kept only at sentence ends, as indented
// paragraphs; lines that start with closing punctuation join the line before.
std::wstring CTextCleanup::JoinLines(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 8);
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != L'\r')
        {
            out += text[i++];
            continue;
        }
        // Read before the loop below moves i past the whole run of breaks and blanks, which takes
        // in empty lines and old indentation. After U+3002, a CR and two blanks become CR LF and
        // four blanks; after an ordinary letter they vanish and the two lines run together.
        const wchar_t before = i > 0 ? text[i - 1] : 0;
        while (i < text.size() && (text[i] == L'\r' || text[i] == L' '))
            ++i;
        // A break at the end of the text is kept as a single CR LF whatever came before it,
        // without indentation.
        if (i == text.size())
        {
            out += L"\r\n";
            break;
        }
        if (IsOneOf(text[i], kLineStartMarks))
            continue;
        if (IsOneOf(before, kSentenceEnds))
            out += L"\r\n    ";
    }
    return out;
}

std::wstring CTextCleanup::RealignDoubleBytes(const std::wstring& text, UINT nCodePage)
{
    if (text.empty())
        return text;
    // The first call of each pair only measures. As the length is passed explicitly, no
    // terminating zero is counted and the buffer fits exactly.
    const int nBytes =
        WideCharToMultiByte(nCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return text;
    std::string bytes(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(nCodePage, 0, text.data(), static_cast<int>(text.size()), &bytes[0], nBytes, nullptr, nullptr);
    // Bytes b0 b1 b2 b3 become a blank, b1, b2, so b1 pairs with b2 when it is a lead byte in the
    // code page. A text of one byte leaves nothing and gives an empty string.
    bytes[0] = ' ';
    bytes.pop_back();
    if (bytes.empty())
        return std::wstring();
    const int nChars = MultiByteToWideChar(nCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(nChars, 0)), L'\0');
    if (nChars > 0)
        MultiByteToWideChar(nCodePage, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], nChars);
    return out;
}

void CTextCleanup::SortPaths(std::vector<std::wstring>& paths)
{
    // Digits compare as characters, so ch10.txt comes before ch2.txt; numbers padded to one width
    // sort in their own order.
    std::stable_sort(paths.begin(), paths.end(),
                     [](const std::wstring& a, const std::wstring& b) { return lstrcmpiW(a.c_str(), b.c_str()) < 0; });
}
