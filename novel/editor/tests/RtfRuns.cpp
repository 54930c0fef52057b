/*
 * Reads RTF back into characters and their colour numbers, as far as the tests need it. Read goes
 * through the bytes once, keeping the current colour, the group depth and whether it is inside a
 * table group, and gathers neighbouring characters of one colour into a run. RtfRuns prints the
 * runs with their colour digits, and RtfText joins the characters alone.
 */
#include "RtfRuns.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace editortest {

namespace {

std::vector<std::pair<int, std::wstring>> Read(const std::string& rtf)
{
    std::vector<std::pair<int, std::wstring>> runs;
    int colour = 0;
    int depth = 0;
    int skipDepth = 0; // inside a table group
    // A new run starts only when the colour really changes, so setting the same colour twice does
    // not split the text.
    auto put = [&](wchar_t c) {
        if (skipDepth)
            return;
        if (runs.empty() || runs.back().first != colour)
            runs.push_back({colour, std::wstring()});
        runs.back().second += c;
    };
    for (size_t i = 0; i < rtf.size(); ++i)
    {
        const char c = rtf[i];
        if (c == '{')
        {
            ++depth;
            // The depth already counts this brace, so skipDepth is the table's own level. A font
            // entry inside it closes one level deeper and does not end the skipping.
            if (rtf.compare(i, 9, "{\\fonttbl") == 0 || rtf.compare(i, 10, "{\\colortbl") == 0)
                if (!skipDepth)
                    skipDepth = depth;
        }
        else if (c == '}')
        {
            // Compared before the depth drops, while it still names the group being closed.
            if (skipDepth == depth)
                skipDepth = 0;
            --depth;
        }
        else if (c == '\r' || c == '\n')
        {
        }
        else if (c == '\\')
        {
            const char n = i + 1 < rtf.size() ? rtf[i + 1] : 0;
            if (n == '\\' || n == '{' || n == '}')
            {
                put(static_cast<wchar_t>(n));
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                ++j;
            const std::string word = rtf.substr(i + 1, j - i - 1);
            size_t k = j;
            if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k]))))
                ++k;
            while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
            const int value = k > j ? std::atoi(rtf.substr(j, k - j).c_str()) : 0;
            // One space after a control word belongs to the word; a second one is text.
            if (k < rtf.size() && rtf[k] == ' ')
                ++k;
            // The loop's own step then lands on k.
            i = k - 1;
            if (word == "cf")
                colour = value;
            else if (word == "par")
                put(L'\n');
            else if (word == "u")
            {
                // Turns the signed code back into the character: -244 becomes 0xFF0C.
                put(static_cast<wchar_t>(static_cast<unsigned short>(static_cast<short>(value))));
                // The '?' is the substitute for readers without Unicode, not part of the text.
                if (i + 1 < rtf.size() && rtf[i + 1] == '?')
                    ++i;
            }
        }
        else if (depth > 0)
            put(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    }
    return runs;
}

} // namespace

std::wstring RtfRuns(const std::string& rtf)
{
    std::wstring out;
    for (const auto& run : Read(rtf))
    {
        if (!out.empty())
            out += L'|';
        // One character for each colour, so only 0 to 9 come out as digits.
        out += static_cast<wchar_t>(L'0' + run.first);
        out += run.second;
    }
    return out;
}

std::wstring RtfText(const std::string& rtf)
{
    std::wstring out;
    for (const auto& run : Read(rtf))
        out += run.second;
    return out;
}

} // namespace editortest
