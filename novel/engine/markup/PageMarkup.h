// Page markup: the tag tokenizer, the tag table, body characters, decoding of
// page files and the HEAD tag.
#pragma once

#include <windows.h>

#include "AfxCore.h"
#include "BookInfo.h"

// ---------------------------------------------------------------- TagRecord

const int kTagNameChars = 16;     // tag name, in characters
const int kTagAttributes = 32;    // attribute entries per tag
const int kTagAttrNameUnits = 16; // 15 units and a terminating zero
const int kTagValueUnits = 1024;
const int kTagItemChars = 1020; // longer names or values reject the tag

struct TagAttribute
{
    WCHAR name[kTagAttrNameUnits]; // upper-cased; empty ends the list
    WCHAR value[kTagValueUnits];   // without grouping quotes, trailing blanks removed
    int integer;                   // leading decimal integer, 0 when none
    float real;                    // leading decimal number, 0 when none
};

struct TagRecord
{
    WCHAR name[2 * kTagNameChars + 1]; // upper-cased
    TagAttribute attributes[kTagAttributes];
    int count; // entries filled; 0 when rejected
};

// Tokenizes the text between '<' and '>' (without them) into `record`.
void ParseTag(const WCHAR* text, TagRecord& record);

// Tag handlers read at most this many attributes of a tag.
const int kHandledAttributes = 16;

// Calls fn for the first `limit` attributes of a tag, in order, up to the
// first entry with an empty name. A later occurrence of a name therefore wins.
template <typename Fn>
void ForTagAttributes(const TagRecord& record, int limit, Fn fn)
{
    const int count = record.count < limit ? record.count : limit;
    for (int i = 0; i < count && record.attributes[i].name[0]; ++i)
        fn(record.attributes[i]);
}

// Calls fn for each attribute a handler reads: at most kHandledAttributes.
template <typename Fn>
void ForHandledAttributes(const TagRecord& record, Fn fn)
{
    ForTagAttributes(record, kHandledAttributes, fn);
}

// ---------------------------------------------------------------- tag table

enum MarkupTagId
{
    TAG_NONE = 0,
    TAG_FONT = 1,
    TAG_FONT_END = 2,
    TAG_BACKGROUND = 3,
    TAG_POSITION = 4,
    TAG_TITLE = 5,
    TAG_PAGE = 6,
    TAG_ENDPAGE = 7,
    TAG_ALIGN = 8,
    TAG_TABLE = 9,
    TAG_IMAGE = 10,
    TAG_HOTKEY = 11,
    TAG_HOTAREA = 12,
    TAG_MEDIA = 13,
    TAG_OBJECT = 14,
    TAG_GRAPHICS = 15,
    TAG_DRAWTEXT = 16,
    TAG_FRACTION = 17,
    TAG_LABEL = 18,
    TAG_SEARCH_HIT = 101,
};

enum MarkupTagClass
{
    TAGCLASS_UNKNOWN = -1,
    TAGCLASS_OBJECT = 0, // drawn in place without ending the run of text
    TAGCLASS_FLOW = 1,   // ends the current run of text before it acts
    TAGCLASS_PAGE_END = 2,
};

// Maps an upper-cased tag name (full or short form) to its id and class;
// names outside the table (HEAD among them) give id TAG_NONE and
// TAGCLASS_UNKNOWN.
int LookupMarkupTag(const WCHAR* name, int& id);

// Colour "r,g,b" (low 8 bits of each item, items after the third ignored) and
// rectangle "x1,y1,x2,y2"; false, leaving the output alone, when too few
// items can be read.
bool ReadTagColor(const WCHAR* value, COLORREF& color);
bool ReadTagRect(const WCHAR* value, RECT& rect);

// ---------------------------------------------------------------- page text

const int kTypeWordChars = 7; // layout starts at this index

// Decodes the bytes of a page file into text. A byte-order mark decides
// (FF FE: UTF-16LE, EF BB BF: UTF-8) and is written back into charSet as 1 or
// 2; without one, charSet does: 0 the system code page, 1 UTF-16LE, 2 UTF-8,
// any other value a code page. False, with an empty text, when the bytes
// cannot be converted with that code page.
bool DecodePageText(const void* bytes, size_t size, INT32& charSet, CString& text);

enum BodyCharKind
{
    BODY_END,        // end of the text
    BODY_TAG,        // '<' starting a tag
    BODY_LITERAL_LT, // backquote + '<': a literal '<' (2 units)
    BODY_LINE_END,   // CR
    BODY_TAB,
    BODY_IGNORED,      // LF and other control characters
    BODY_HALF_WIDTH,   // U+0020 to U+00FF
    BODY_FULL_WIDTH,   // U+0100 and above; a surrogate pair is one (2 units)
    BODY_NOTE_OPEN,    // '{' in note mode
    BODY_NOTE_CLOSE,   // '}' in note mode
    BODY_REMOVED_MARK, // '@' in note mode
};

struct BodyChar
{
    int kind;
    int units; // code units the character takes in the text
};

// What the character at `pos` means in the body. Note mode (FORMAT 1 with
// PUNCTUATION 0) gives braces and '@' their meaning.
BodyChar ReadBodyChar(const WCHAR* text, int length, int pos, bool noteMode);

// The text a reader sees of a page, without layout, from unit `from` on
// (the kind word's length to leave it out): every tag dropped, a backquoted
// '<' kept as '<'. The bookshelf's full-text search and the packing tool's
// plain-text copy both read pages through it.
CString StripPageMarkup(const WCHAR* text, int length, int from = 0);
// The same into `plain`, whose buffer is reused.
void StripPageMarkup(const WCHAR* text, int length, int from, CString& plain);

// Characters in `length` units, a surrogate pair counting as one.
int CountMarkupChars(const WCHAR* text, int length);

// Replaces each punctuation character outside tags by '@'; returns the
// number replaced.
int RewritePunctuation(WCHAR* text, int length);

// The message for a tag that does not close within its limit. It quotes
// only the tag's first kQuotedTagChars characters: a whole tag of a
// thousand characters made a box wider than the screen, its start cut off.
const int kQuotedTagChars = 40;
std::wstring ControlSignProblem(const WCHAR* tag, size_t units);

// ---------------------------------------------------------------- HEAD tag

const int kHeadTagChars = 1023; // longer tags are cut, with a message

// Finds the first HEAD tag of a page text (tags before it are passed over)
// and tokenizes it; false when the text has none. The first tag too long is
// shown in a message box, or added to `problems` when given; the rest of the
// scan reports no more.
bool FindHeadTag(const WCHAR* text, TagRecord& record, std::vector<std::wstring>* problems = nullptr);

// The page views' own HEAD attributes.
struct HeadOptions
{
    WCHAR coverBk[kTagValueUnits]; // colour r,g,b or picture file
    int format;                    // 1: vertical writing at the start
    int punctuation;               // 0: shown without punctuation

    // Note braces, '@' marks and the punctuation rewrite.
    bool NoteMode() const { return format == 1 && punctuation == 0; }
};

// The type word, length and the first HEAD tag of a page text, into the
// book's record. A tag too long is shown in a message box, or added to
// `problems` when given.
int ReadBookHead(CBookInfo& book, LPCWSTR text, std::vector<std::wstring>* problems = nullptr);

// Defaults ("255,255,233", FORMAT 0, PUNCTUATION 1), then COVERBK, FORMAT and
// PUNCTUATION of the first HEAD tag.
void ReadHeadOptions(const WCHAR* text, HeadOptions& options, std::vector<std::wstring>* problems = nullptr);

// Both of the above from one walk to the HEAD tag (a text without one is
// walked to its end): a tag too long is added to `problems` once.
void ReadHead(CBookInfo& book, HeadOptions& options, LPCWSTR text, std::vector<std::wstring>* problems);
