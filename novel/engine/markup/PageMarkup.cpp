/*
 * Splits the text of one tag into a name and attribute entries, looks up the tag's id and class in
 * a fixed table, and reads colours and rectangles out of attribute values. ParseTag walks the text
 * once and fills the caller's record; CloseEntry finishes an entry once its value ends. Names come
 * out upper-cased, which LookupMarkupTag depends on, since it compares exactly. Nothing is kept
 * between calls.
 */
#include "PageMarkup.h"

#include <algorithm>
#include <cwchar>

#include "DecimalText.h"
#include "MarkupChars.h"
#include "TextEdits.h"

namespace {

void UpperCase(WCHAR* text)
{
    DWORD length = static_cast<DWORD>(wcslen(text));
    if (length)
        CharUpperBuffW(text, length);
}

// Only the first unit of each string is zeroed, so text of an earlier tag stays behind it; read
// the fields up to their zero.
void ClearEntries(TagRecord& record)
{
    for (TagAttribute& entry : record.attributes)
    {
        entry.name[0] = 0;
        entry.value[0] = 0;
        entry.integer = 0;
        entry.real = 0.0f;
    }
}

// Trailing blanks removed, readings set, name upper-cased.
void CloseEntry(TagAttribute& entry, int valueUnits)
{
    // Quotes are already gone here, so blanks at the end of a quoted value are cut as well.
    while (valueUnits > 0 && IsMarkupBlank(entry.value[valueUnits - 1]))
        --valueUnits;
    entry.value[valueUnits] = 0;
    entry.integer = ReadDecimalInt(entry.value);
    entry.real = ReadDecimalReal(entry.value);
    UpperCase(entry.name);
}

} // namespace

std::wstring ControlSignProblem(const WCHAR* tag, size_t units)
{
    size_t quoted = 0;
    // Counts characters but advances in units: 39 letters and a surrogate pair quote 41 units. The
    // min stops a pair's width from reaching past the end of the tag.
    for (int chars = 0; chars < kQuotedTagChars && quoted < units; ++chars)
        quoted += std::min<size_t>(CharUnits(tag + quoted), units - quoted);
    return L"Error Control sign: \n" + std::wstring(tag, quoted) + L" ...";
}

void ParseTag(const WCHAR* text, TagRecord& record)
{
    ClearEntries(record);
    record.name[0] = 0;
    record.count = 0;
    const WCHAR* p = text ? text : L"";

    while (IsMarkupBlank(*p))
        ++p;

    // The name: up to 16 characters before a blank or comma; the character
    // that ends it (or the 17th of a longer name) is dropped.
    int chars = 0;
    int units = 0;
    while (*p && !IsMarkupBlank(*p) && *p != L',')
    {
        int width = CharUnits(p);
        // With a 20-letter name the 17th letter is dropped and the last three are read below as
        // the start of the first attribute's name.
        if (chars == kTagNameChars)
        {
            p += width;
            break;
        }
        for (int i = 0; i < width; ++i)
            record.name[units++] = p[i];
        ++chars;
        p += width;
    }
    record.name[units] = 0;
    UpperCase(record.name);
    if (IsMarkupBlank(*p) || *p == L',')
        ++p;
    while (IsMarkupBlank(*p))
        ++p;

    TagAttribute* entry = &record.attributes[0];
    int nameChars = 0, nameUnits = 0, valueChars = 0, valueUnits = 0;
    bool readingName = true, valueSeen = false, outsideQuotes = true;

    while (*p)
    {
        WCHAR c = *p;
        if (c == L'"')
        {
            outsideQuotes = !outsideQuotes;
            ++p;
            continue;
        }
        if (outsideQuotes && (IsMarkupBlank(c) || c == L','))
        {
            ++p;
            // Until a value has begun, blanks and commas are passed over, so A = 1 reads like A=1.
            if (!valueSeen)
                continue;
            CloseEntry(*entry, valueUnits);
            // Returning at 32 keeps entry inside the array; text after that is not looked at, so
            // it cannot reject the tag.
            if (++record.count == kTagAttributes)
                return;
            ++entry;
            nameChars = nameUnits = valueChars = valueUnits = 0;
            readingName = true;
            valueSeen = false;
            continue;
        }
        if (outsideQuotes && c == L'=')
        {
            // Ends the name; a later '=' starts the value afresh.
            UpperCase(entry->name);
            // A=1=2 gives 2, so a value that holds '=' itself has to be quoted.
            readingName = false;
            valueSeen = false;
            valueChars = valueUnits = 0;
            entry->value[0] = 0;
            ++p;
            continue;
        }
        int width = CharUnits(p);
        if (readingName)
        {
            // Leaving the loop here, with *p not yet at the zero, is what marks the tag as
            // rejected below. Characters that no longer fit the name field count too.
            if (nameChars == kTagItemChars)
                break;
            ++nameChars;
            // The name field keeps what fits; the rest of a long name is dropped.
            if (nameUnits + width < kTagAttrNameUnits)
            {
                for (int i = 0; i < width; ++i)
                    entry->name[nameUnits++] = p[i];
                entry->name[nameUnits] = 0;
            }
        }
        else
        {
            // Single units stop at 1020 characters; surrogate pairs run out of room first, at the
            // 512th, since 1022 + 2 reaches 1024.
            if (valueChars == kTagItemChars || valueUnits + width >= kTagValueUnits)
                break;
            ++valueChars;
            for (int i = 0; i < width; ++i)
                entry->value[valueUnits++] = p[i];
            entry->value[valueUnits] = 0;
            valueSeen = true;
        }
        p += width;
    }
    if (*p)
    {
        // Over-long name or value: the tag keeps no attributes.
        ClearEntries(record);
        record.count = 0;
        return;
    }
    // The end of the text closes the last entry even when nothing was read into it: a bare P
    // leaves count at 1 with an empty name, and ForTagAttributes stops there.
    CloseEntry(*entry, valueUnits);
    ++record.count;
}

// ---------------------------------------------------------------- tag table

namespace {

struct MarkupTag
{
    const WCHAR* name;
    const WCHAR* shortName;
    int id;
    int tagClass;
};

// Names must be upper-case and unique across both columns, as the first match wins.
const MarkupTag kTags[] = {
    {L"FONT", L"F", TAG_FONT, TAGCLASS_FLOW},
    {L"/FONT", L"/F", TAG_FONT_END, TAGCLASS_FLOW},
    {L"BACKGROUND", L"BG", TAG_BACKGROUND, TAGCLASS_OBJECT},
    {L"POSITION", L"PS", TAG_POSITION, TAGCLASS_FLOW},
    {L"TITLE", nullptr, TAG_TITLE, TAGCLASS_OBJECT},
    {L"PAGE", L"P", TAG_PAGE, TAGCLASS_FLOW},
    {L"ENDPAGE", L"E", TAG_ENDPAGE, TAGCLASS_PAGE_END},
    {L"ALIGN", L"AL", TAG_ALIGN, TAGCLASS_FLOW},
    {L"TABLE", nullptr, TAG_TABLE, TAGCLASS_OBJECT},
    {L"IMAGE", nullptr, TAG_IMAGE, TAGCLASS_OBJECT},
    {L"HOTKEY", nullptr, TAG_HOTKEY, TAGCLASS_OBJECT},
    {L"HOTAREA", L"HA", TAG_HOTAREA, TAGCLASS_OBJECT},
    {L"MEDIA", nullptr, TAG_MEDIA, TAGCLASS_OBJECT},
    {L"OBJECT", L"OBJ", TAG_OBJECT, TAGCLASS_OBJECT},
    {L"GRAPHICS", L"GR", TAG_GRAPHICS, TAGCLASS_OBJECT},
    {L"DRAWTEXT", nullptr, TAG_DRAWTEXT, TAGCLASS_OBJECT},
    {L"FRACTION", L"FR", TAG_FRACTION, TAGCLASS_FLOW},
    {L"LABEL", nullptr, TAG_LABEL, TAGCLASS_OBJECT},
    {L"$S", nullptr, TAG_SEARCH_HIT, TAGCLASS_OBJECT},
};

} // namespace

int LookupMarkupTag(const WCHAR* name, int& id)
{
    id = TAG_NONE;
    if (!name)
        return TAGCLASS_UNKNOWN;
    for (const MarkupTag& tag : kTags)
    {
        if (wcscmp(name, tag.name) == 0 || (tag.shortName && wcscmp(name, tag.shortName) == 0))
        {
            id = tag.id;
            return tag.tagClass;
        }
    }
    return TAGCLASS_UNKNOWN;
}

bool ReadTagColor(const WCHAR* value, COLORREF& color)
{
    int items[3] = {};
    if (ParseIntList(value, items, 3) < 3)
        return false;
    // Masking wraps out-of-range items instead of clamping them: 300 becomes 44, -1 becomes 255.
    color = RGB(items[0] & 0xFF, items[1] & 0xFF, items[2] & 0xFF);
    return true;
}

bool ReadTagRect(const WCHAR* value, RECT& rect)
{
    int items[4] = {};
    if (ParseIntList(value, items, 4) < 4)
        return false;
    rect = {items[0], items[1], items[2], items[3]};
    return true;
}
