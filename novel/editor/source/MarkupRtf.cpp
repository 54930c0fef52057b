/*
 * Writes markup as coloured RTF in one pass: a header with the colour table, the body, and a
 * closing brace. At each '<' outside a tag a look-ahead decides whether a tag starts, and a small
 * state machine then picks the colours. The \cf numbers in the body are positions in the table and
 * equal the SyntaxColours slots, so the two must change together. When cuts are wanted, the pass
 * also records offsets at which Split can divide the result.
 */
#include "MarkupRtf.h"

#include <cstdio>

namespace {

bool EndsTagName(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L',' || c == L'\\' || c == L'"' || c == L'>';
}

void AppendChar(std::string& out, wchar_t c)
{
    if (c >= 128)
    {
        // RTF carries a 16-bit signed code; the '?' stands in for readers
        // without Unicode and is skipped by \uc1.
        char code[16];
        std::snprintf(code, sizeof(code), "\\u%d?", static_cast<int>(static_cast<short>(c)));
        out += code;
    }
    else if (c == L'\\' || c == L'{' || c == L'}')
    {
        out += '\\';
        out += static_cast<char>(c);
    }
    else if (c != 0) // the control holds no NUL
        out += static_cast<char>(c);
}

// What the look-ahead from a '<' found.
struct TagScan
{
    bool closed = false; // a '>' outside quotes ends the tag
    int nameEnd = 0;     // index just after the tag name
};

TagScan ScanTag(LPCWSTR pText, int nLength, int nOpen)
{
    TagScan scan;
    // Still -1 if no end was found; a closed tag has it set, because '>' itself ends a name.
    scan.nameEnd = -1;
    // With '<' at index 10 the limit is 1033, so indexes 11 to 1032 are read, unless the text ends
    // earlier.
    const int limit = nOpen + 1 + CMarkupRtf::kLookAhead < nLength ? nOpen + 1 + CMarkupRtf::kLookAhead : nLength;
    bool inQuotes = false;
    for (int j = nOpen + 1; j < limit; ++j)
    {
        const wchar_t c = pText[j];
        if (scan.nameEnd < 0 && EndsTagName(c))
            scan.nameEnd = j;
        if (c == L'"')
        {
            inQuotes = !inQuotes;
            continue;
        }
        // Within quotes '>', '<' and line breaks are all passed over, so <a "x>y"> closes at its
        // last '>'.
        if (inQuotes)
            continue;
        if (c == L'>')
        {
            scan.closed = true;
            return scan;
        }
        if (c == L'<' || c == L'\r' || c == L'\n')
            return scan;
    }
    return scan;
}

} // namespace

std::string CMarkupRtf::Build(LPCWSTR pText, int nLength, const MarkupRtfScheme& scheme, BOOL bExpand)
{
    std::string out;
    out.reserve(static_cast<size_t>(nLength) * 2 + 512);
    AppendHeader(out, scheme);
    AppendBody(out, pText, nLength, scheme.pNames, bExpand, 0, nullptr);
    out += '}';
    return out;
}

std::string CMarkupRtf::Build(LPCWSTR pText, int nLength, const MarkupRtfScheme& scheme, BOOL bExpand, size_t nEvery,
                              std::vector<Cut>& cuts)
{
    std::string out;
    out.reserve(static_cast<size_t>(nLength) * 2 + 512);
    AppendHeader(out, scheme);
    // The first cut is the start of the body, so the list is never empty when AppendBody reads its
    // last entry.
    cuts.assign(1, Cut{out.size(), SyntaxColours::PLAIN});
    AppendBody(out, pText, nLength, scheme.pNames, bExpand, nEvery, &cuts);
    out += '}';
    return out;
}

std::vector<std::string> CMarkupRtf::Split(const std::string& rtf, const std::vector<Cut>& cuts)
{
    std::vector<std::string> pieces;
    if (cuts.empty() || rtf.empty())
        return pieces;
    const std::string header = rtf.substr(0, cuts[0].nAt);
    const size_t bodyEnd = rtf.size() - 1; // the closing brace
    for (size_t i = 0; i < cuts.size(); ++i)
    {
        const size_t end = i + 1 < cuts.size() ? cuts[i + 1].nAt : bodyEnd;
        // Nothing follows the last cut when it falls right at the end of the body.
        if (end <= cuts[i].nAt)
            continue;
        char colour[16];
        // Overrides the plain colour at the header's end, so a piece that starts inside a quoted
        // value goes on with \cf4.
        std::snprintf(colour, sizeof(colour), "\\cf%d ", cuts[i].nColour);
        pieces.push_back(header + colour + rtf.substr(cuts[i].nAt, end - cuts[i].nAt) + "}");
    }
    return pieces;
}

void CMarkupRtf::AppendHeader(std::string& out, const MarkupRtfScheme& scheme)
{
    for (LPCWSTR p = scheme.strPrologue; *p; ++p)
        out += static_cast<char>(*p < 128 ? *p : L'?');
    out += "{\\colortbl ;";
    // The lone ';' above is entry 0, the automatic colour, so slot 1 lands on entry 1 and so on;
    // the background is not part of the table.
    for (int i = SyntaxColours::BRACKET; i <= SyntaxColours::PLAIN; ++i)
    {
        const COLORREF c = scheme.colours.slot[i];
        char entry[64];
        std::snprintf(entry, sizeof(entry), "\\red%d\\green%d\\blue%d;", GetRValue(c), GetGValue(c), GetBValue(c));
        out += entry;
    }
    out += "}\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs22\\cf6 ";
}

void CMarkupRtf::AppendBody(std::string& out, LPCWSTR pText, int nLength, const CTagNameList* pNames, BOOL bExpand,
                            size_t nEvery, std::vector<Cut>* pCuts)
{
    enum
    {
        OUTSIDE,
        IN_TAG,
        IN_VALUE
    } state = OUTSIDE;
    bool unclosed = false;
    // The colour in force, for the cuts.
    int colour = SyntaxColours::PLAIN;
    // Records the colour in force after the whole string, which may itself hold more than one
    // change, as for '>' below.
    auto setColour = [&out, &colour](int n, const char* word) {
        out += word;
        colour = n;
    };
    for (int i = 0; i < nLength; ++i)
    {
        const wchar_t c = pText[i];
        // Only '\r' makes a paragraph and '\n' is dropped, so a "\r\n" pair gives one break.
        if (c == L'\r')
        {
            if (unclosed)
            {
                setColour(SyntaxColours::PLAIN, "\\cf6 ");
                unclosed = false;
            }
            out += "\\par\r\n";
            // Cuts are made only behind a complete paragraph mark, so no control word or escape is
            // ever split.
            if (pCuts && out.size() - pCuts->back().nAt >= nEvery)
                pCuts->push_back(Cut{out.size(), colour});
        }
        else if (c == L'\n')
        {
        }
        else if (c == L'<' && state == OUTSIDE)
        {
            const TagScan scan = ScanTag(pText, nLength, i);
            if (!scan.closed)
            {
                setColour(SyntaxColours::UNCLOSED, "\\cf5<");
                // The state stays OUTSIDE, so a later '<' on the same line is scanned afresh.
                unclosed = true;
                continue;
            }
            unclosed = false;
            setColour(SyntaxColours::BRACKET, "\\cf1<");
            state = IN_TAG;
            // No name follows the '<', as in "<>" or "< b>"; the loop handles the next character
            // as part of the tag.
            if (scan.nameEnd == i + 1)
            {
                setColour(SyntaxColours::TAG, "\\cf3 ");
                continue;
            }
            CString name(pText + i + 1, scan.nameEnd - i - 1);
            // The lookup may rewrite the name, upper-cased or expanded, so the text written below
            // can differ from the source.
            const bool known = pNames && pNames->IsKeyword(name, bExpand);
            if (known)
                setColour(SyntaxColours::KEYWORD, "\\cf2 ");
            else
                setColour(SyntaxColours::PLAIN, "\\cf6 ");
            for (int k = 0; k < name.GetLength(); ++k)
                AppendChar(out, name[k]);
            setColour(SyntaxColours::TAG, "\\cf3 ");
            // The loop's increment then lands on the character that ended the name: for "<b>" at
            // 0, nameEnd is 2 and i becomes 1.
            i = scan.nameEnd - 1;
        }
        else if (c == L'>' && state == IN_TAG)
        {
            setColour(SyntaxColours::PLAIN, "\\cf1>\\cf6 ");
            state = OUTSIDE;
        }
        else if (c == L'"' && state == IN_TAG)
        {
            setColour(SyntaxColours::VALUE, "\\cf4\"");
            state = IN_VALUE;
        }
        else if (c == L'"' && state == IN_VALUE)
        {
            // The closing quote is written before the colour changes, so both quotes have the
            // value colour.
            setColour(SyntaxColours::TAG, "\"\\cf3 ");
            state = IN_TAG;
        }
        else
            AppendChar(out, c);
    }
}
