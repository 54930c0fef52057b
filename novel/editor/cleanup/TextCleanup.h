// The text clean-up commands of the edit windows as computations on the
// whole text: each takes the text and gives the new one, which the window
// puts into its control as one undoable replacement.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CTextCleanup
{
public:
    // Whether the Chinese commands run: an explicit code page (encoding 3 or
    // more) always; otherwise the system code page must be 936 or 950.
    static bool IsChineseText(int nEncoding, UINT nSystemCodePage);
    // The code page the commands work in: the encoding when it is one, else
    // the system's.
    static UINT EffectiveCodePage(int nEncoding, UINT nSystemCodePage);

    // Removes tags, and everything between script tags; numeric entities
    // (decimal and hexadecimal) become their character, any other entity and
    // a numeric one that names no character stay as written.
    static std::wstring StripHtml(const std::wstring& text);
    // Corner brackets to curly quotes in code page 936; curly quotes to
    // corner brackets in any other.
    static std::wstring SwapQuotes(const std::wstring& text, UINT nCodePage);
    // Straight double quotes become opening and closing curly ones in turn;
    // a line break starts over with an opening one.
    static std::wstring PairQuotes(const std::wstring& text);
    // Full-width punctuation, periods and ellipses, blanks and tabs, then
    // lines joined into paragraphs that end at sentence ends, each new
    // paragraph indented by four blanks.
    static std::wstring TidyChinese(const std::wstring& text);
    // Moves the pairing of lead and trail bytes of double-byte text by one
    // byte: the first byte becomes a blank and the last is dropped.
    static std::wstring RealignDoubleBytes(const std::wstring& text, UINT nCodePage);
    // Sorts paths in ascending order, case ignored (equal ones keep their
    // order).
    static void SortPaths(std::vector<std::wstring>& paths);

private:
    static std::wstring TidyCharacters(const std::wstring& text);
    static std::wstring JoinLines(const std::wstring& text);
};
