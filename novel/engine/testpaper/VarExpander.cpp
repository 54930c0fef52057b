/*
 * Rewrites page text so that each closed VAR tag naming a variable of the table becomes that
 * variable's answer field, coloured and, once graded, accompanied by a picture. The walk uses
 * CTextCursor, reads a tag's attributes only when its name matches, and splices the new markup
 * between stretches copied unchanged from the source. Values pass through the escaping functions
 * before they enter the markup, so a typed '<' cannot open a tag. A second walk of the same kind
 * finds where an answer field ends in text already expanded. The table and the settings are only
 * read.
 */
#include "VarExpander.h"

#include <cwctype>
#include <memory>
#include <string>

#include "MarkupChars.h"
#include "PageMarkup.h"
#include "TestTags.h"
#include "TextCursor.h"

namespace {

// The FRACTION tag that shows a type-5 value must close within the length
// the layout accepts for a tag; each typed unit may take two when escaped.
const int kFractionTextUnits = (kTagItemChars - 40) / 2;

// Whether the tag text (between '<' and '>') names the tag `upperName`,
// without parsing its attributes.
bool TagNameIs(const WCHAR* tagText, int units, const WCHAR* upperName)
{
    int i = 0;
    while (i < units && IsMarkupBlank(tagText[i]))
        ++i;
    for (; *upperName; ++upperName, ++i)
        if (i >= units || towupper(tagText[i]) != *upperName)
            return false;
    // The name has to end here, or VARPOS would pass for VAR: after three matching letters i is 3
    // and the next unit is 'P', which gives false.
    return i == units || IsMarkupBlank(tagText[i]) || tagText[i] == L',';
}

// A text for a quoted attribute value: the markup has no escape for '"'
// there, so it becomes a closing quotation mark; '<' is escaped because the
// value is drawn as page text.
CString QuotedValueText(const CString& text, bool noteMode)
{
    int units = text.GetLength();
    // When the first unit cut off is a low surrogate, its high half is dropped too, so no pair is
    // split.
    if (units > kFractionTextUnits)
        units = IsLowSurrogate(text[kFractionTextUnits]) ? kFractionTextUnits - 1 : kFractionTextUnits;
    CString cut = text.Left(units);
    cut.Replace(L'"', L'\u201D');
    // Escaping comes after the cut because it can double the length: at most 2 *
    // kFractionTextUnits units, which leaves 40 of kTagItemChars for the rest of the tag.
    return EscapeMarkupText(cut, noteMode);
}

CString PicturePart(const TestPicture& p)
{
    if (p.file.IsEmpty())
        return CString();
    CString file = p.file;
    // A quotation mark in the name would end the FILE attribute early.
    file.Remove(L'"');
    CString part;
    part.Format(L"<POSITION X=%d Y=%d MODE=1><IMAGE FILE=\"%s\" TRANSCOLOR=\"%d,%d,%d\" TRANSCM=%d>"
                L"<POSITION X=%d Y=%d MODE=1>",
                p.x, p.y, file, GetRValue(p.key), GetGValue(p.key), GetBValue(p.key), p.tolerance, -p.x, -p.y);
    return part;
}

// A missed answer shares the picture of a wrong one; -1 stands for a result that has no picture.
int PictureOfResult(int result)
{
    switch (result)
    {
    case TEST_RIGHT:
        return TEST_PICTURE_RIGHT;
    case TEST_WRONG:
    case TEST_MISSED:
        return TEST_PICTURE_ERROR;
    case TEST_PARTLY:
        return TEST_PICTURE_PART;
    default:
        return -1;
    }
}

} // namespace

CString EscapeMarkupText(const CString& text, bool noteMode)
{
    CString out;
    const int units = text.GetLength();
    // Two units for each one is the worst case: "a<b" takes four units, and the closing line feed
    // follows a typed backquote that took only one.
    LPWSTR p = out.GetBuffer(2 * units + 1);
    int n = 0;
    for (int i = 0; i < units; ++i)
    {
        const WCHAR c = text[i];
        if (c == L'<')
            p[n++] = L'`';
        if (noteMode && (c == L'{' || c == L'}' || c == L'@'))
            p[n++] = static_cast<WCHAR>(c - 0x20 + 0xFF00); // U+FF5B, U+FF5D, U+FF20
        else
            p[n++] = c;
    }
    // A line feed is passed over by every walk through page text.
    if (n > 0 && p[n - 1] == L'`')
        p[n++] = L'\n';
    out.ReleaseBuffer(n);
    return out;
}

CString ShownValue(const TestVar& v, const TestSettings& settings, bool noteMode)
{
    if (v.result == TEST_UNANSWERED || v.result == TEST_MISSED)
        return CString();
    CString shown;
    switch (v.type)
    {
    case TVT_INTEGER:
        shown.Format(L"%d", v.integer);
        return shown;
    case TVT_DECIMAL:
        // Six significant digits are shown, so 1234.5678 reads 1234.57, while grading compares the
        // full value.
        shown.Format(L"%g", v.decimal);
        return shown;
    case TVT_FRACTION:
        shown.Format(L"<FRACTION TEXT=\"%s\">", QuotedValueText(v.text, noteMode));
        return shown;
    case TVT_MARK:
        // The mark counts from 1 into rightWrong; 0 or a number past its end shows nothing.
        if (v.integer >= 1 && v.integer <= settings.rightWrong.GetLength())
            return EscapeMarkupText(CString(settings.rightWrong[v.integer - 1]), noteMode);
        return CString();
    case TVT_HIDDEN:
    case TVT_POSITIONS:
    case TVT_HIDDEN_INTEGER:
        return CString();
    default:
        return EscapeMarkupText(v.text, noteMode);
    }
}

CString VarMarkup(const TestVar& v, const TestSettings& settings, bool noteMode)
{
    const COLORREF colour = v.colourFlag ? v.colour : settings.valueColour;
    CString markup;
    markup.Format(L"<FONT COLOR=\"%d,%d,%d\">", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    const int picture = PictureOfResult(v.result);
    if (picture >= 0)
        markup += PicturePart(settings.pictures[picture]);
    // The field is written even when its value is empty, so an unanswered variable still has a
    // place on the page. The picture stays outside it.
    markup.AppendFormat(L"<VARPOS VP=%d>", v.fieldWidth);
    markup += ShownValue(v, settings, noteMode);
    markup += L"</VARPOS></FONT>";
    return markup;
}

CString ExpandVarTags(const CString& text, const CTestVarTable& table, const TestSettings& settings, bool noteMode)
{
    const WCHAR* const s = text;
    const int length = text.GetLength();
    const CTextCursor cursor(s, length);
    std::wstring out;
    std::unique_ptr<TagRecord> tag;
    int copied = 0;
    for (int pos = 0; !cursor.AtEnd(pos);)
    {
        const TextChar c = cursor.At(pos);
        if (c.kind != BODY_TAG)
        {
            pos += c.units;
            continue;
        }
        const TagExtent extent = cursor.ReadTag(pos, kTagItemChars);
        // An unclosed tag is kept as it stands; the position moves on by at least one unit, so the
        // walk cannot stall.
        if (!extent.closed)
        {
            // The layout reports such a tag and draws nothing after it.
            pos = extent.close > pos ? extent.close : pos + 1;
            continue;
        }
        const int after = extent.close + 1;
        if (TagNameIs(s + pos + 1, extent.chars, L"VAR"))
        {
            // Made at the first VAR tag and used again for later ones, so text without such tags
            // pays nothing for it.
            if (!tag)
                tag.reset(new TagRecord);
            ParseTag(std::wstring(s + pos + 1, extent.chars).c_str(), *tag);
            TestVar v;
            // An unknown identifier gives -1, which Get refuses, and the tag stays in the text.
            if (table.Get(table.Find(VarTagId(*tag)), v))
            {
                if (out.empty())
                    out.reserve(length + length / 2);
                // Everything before copied is already in out. For "ab<VAR ID=Q>c" this appends
                // "ab", copied becomes 12, and the tail "c" is added after the loop.
                out.append(s + copied, pos - copied);
                out += VarMarkup(v, settings, noteMode).GetString();
                copied = after;
            }
        }
        pos = after;
    }
    // A replaced tag leaves copied at 1 or more, so 0 means that nothing was replaced.
    if (copied == 0)
        return text;
    out.append(s + copied, length - copied);
    return CString(out.c_str(), static_cast<int>(out.size()));
}

int FindAnswerFieldEnd(const WCHAR* text, int length, int from)
{
    const CTextCursor cursor(text, length);
    for (int pos = from; !cursor.AtEnd(pos);)
    {
        const TextChar c = cursor.At(pos);
        if (c.kind != BODY_TAG)
        {
            pos += c.units;
            continue;
        }
        const TagExtent extent = cursor.ReadTag(pos, kTagItemChars);
        // The slash belongs to the compared name, because the tag text starts right after '<'.
        if (extent.closed && TagNameIs(text + pos + 1, extent.chars, L"/VARPOS"))
            return pos;
        pos = extent.closed ? extent.close + 1 : extent.close;
    }
    return -1;
}
