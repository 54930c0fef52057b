/*
 * Finds the HEAD tag in a book's text and applies its attributes to the book information record,
 * through a table of names and field offsets, and to the layout options, by direct comparison. The
 * readers first set what does not depend on the tag (type word and character count, option
 * defaults), then search, then apply the entries. A text without HEAD therefore still gets these,
 * while the other book fields keep what they held.
 */
#include <cwchar>
#include <memory>
#include <string>

#include "AfxCore.h"
#include "MarkupChars.h"
#include "PageMarkup.h"

// Parses tag after tag and stops at the first one named HEAD. On false, which a null text also
// gives, the record may hold some other tag, so the callers use it only on true. Without a
// problems list an overlong tag brings up a message box.
bool FindHeadTag(const WCHAR* text, TagRecord& record, std::vector<std::wstring>* problems)
{
    bool reported = false;
    const WCHAR* p = text ? wcschr(text, L'<') : nullptr;
    // The search goes on behind the copied text, so a '<' inside a copied tag does not start
    // another one.
    for (; p; p = wcschr(p, L'<'))
    {
        // Copy from '<' up to and including the next '>'.
        std::wstring copied;
        // Kept in units while the limit counts characters: a surrogate pair is copied whole and
        // counted once, so the cut never splits it.
        size_t cutUnits = 0;
        int chars = 0;
        bool closed = false, overlong = false;
        while (*p)
        {
            int width = CharUnits(p);
            closed = *p == L'>';
            copied.append(p, width);
            p += width;
            if (closed)
                break;
            // The '<' counts, the closing '>' does not. With a limit of 5, "<HEAD>" would fit,
            // since '>' leaves the loop before the count; in "<HEADS>" the S would be the sixth
            // character, and the copy, cut back to "<HEAD", would still be parsed.
            if (++chars == kHeadTagChars)
                cutUnits = copied.size();
            if (chars > kHeadTagChars)
            {
                overlong = true;
                break;
            }
        }
        if (overlong)
        {
            copied.resize(cutUnits);
            // A text of many such tags gets one message, not one a tag.
            if (!reported)
            {
                const std::wstring problem = ControlSignProblem(copied.c_str(), copied.size());
                if (problems)
                    problems->push_back(problem);
                else
                    AfxMessageBox(problem.c_str(), MB_OK);
                reported = true;
            }
        }
        else if (closed)
        {
            copied.pop_back();
        }
        // A tag left open at the end of the text comes here too, with no '>' to strip.
        ParseTag(copied.c_str() + 1, record);
        if (wcscmp(record.name, L"HEAD") == 0)
            return true;
    }
    return false;
}

namespace {

const BookInfoField kHeadFields[] = {
    {L"NAME", BIF_TEXT, offsetof(BookInfoRecord, BookName), 64},
    {L"SECNAME", BIF_TEXT, offsetof(BookInfoRecord, SecondName), 64},
    {L"AUTHOR", BIF_TEXT, offsetof(BookInfoRecord, Author), 32},
    {L"COUNTRY", BIF_TEXT, offsetof(BookInfoRecord, Country), 8},
    {L"TRANSLATOR", BIF_TEXT, offsetof(BookInfoRecord, Translator), 32},
    {L"PRODUCER", BIF_TEXT, offsetof(BookInfoRecord, Producer), 32},
    {L"ISBN", BIF_TEXT, offsetof(BookInfoRecord, ISBN), 24},
    {L"SORT", BIF_INT32, offsetof(BookInfoRecord, BookClass), 0},
    {L"LANGUAGE", BIF_UINT16, offsetof(BookInfoRecord, Language), 0},
    {L"CHARSET", BIF_INT32, offsetof(BookInfoRecord, CharSet), 0},
    {L"AGE", BIF_BYTE, offsetof(BookInfoRecord, Age), 0},
    {L"READER", BIF_BYTE, offsetof(BookInfoRecord, ReaderLevel), 0},
    {L"LEVEL", BIF_BYTE, offsetof(BookInfoRecord, BookLevel), 0},
    {L"PRICE", BIF_REAL, offsetof(BookInfoRecord, Price), 0},
    {L"COVER", BIF_TEXT, offsetof(BookInfoRecord, Cover), 32},
    {L"LCOVER", BIF_TEXT, offsetof(BookInfoRecord, LCover), 32},
    {L"KEYWORD", BIF_TEXT, offsetof(BookInfoRecord, KeyWord), 32},
    {L"BRIEF", BIF_TEXT, offsetof(BookInfoRecord, Brief), 320},
    {L"WIDTH", BIF_INT32, offsetof(BookInfoRecord, PageSize), 0},
    {L"HEIGHT", BIF_INT32, offsetof(BookInfoRecord, PageSize) + sizeof(INT32), 0},
};

// Entries in order, at most all 32, up to the first empty name.
template <typename Apply>
void ForEachEntry(const TagRecord& record, Apply apply)
{
    for (int i = 0; i < record.count && i < kTagAttributes; ++i)
    {
        if (!record.attributes[i].name[0])
            break;
        apply(record.attributes[i]);
    }
}

// The type word and the characters up to the first NUL.
void ReadTypeAndWords(BookInfoRecord& info, LPCWSTR text)
{
    const int length = static_cast<int>(wcslen(text));
    int typeUnits = length < kTypeWordChars ? length : kTypeWordChars;
    // The cut may fall between the halves of a pair; the high half is then left out and the type
    // is one unit shorter.
    if (typeUnits == kTypeWordChars && IsHighSurrogate(text[typeUnits - 1]))
        --typeUnits;
    SetBookInfoText(info.Type, 8, text, typeUnits);
    info.Word = CountMarkupChars(text, length);
}

void ApplyBookFields(const TagRecord& head, BookInfoRecord& info)
{
    ForEachEntry(head, [&info](const TagAttribute& entry) {
        for (const BookInfoField& field : kHeadFields)
        {
            // Names must match exactly. An entry not in the table is passed over, and entries
            // repeating a name are applied in their order.
            if (wcscmp(entry.name, field.name) == 0)
            {
                SetBookInfoField(info, field, entry.value);
                break;
            }
        }
    });
}

void SetDefaultOptions(HeadOptions& options)
{
    wcscpy(options.coverBk, L"255,255,233");
    options.format = 0;
    options.punctuation = 1;
}

void ApplyOptions(const TagRecord& head, HeadOptions& options)
{
    ForEachEntry(head, [&options](const TagAttribute& entry) {
        if (wcscmp(entry.name, L"COVERBK") == 0)
            wcscpy(options.coverBk, entry.value);
        else if (wcscmp(entry.name, L"FORMAT") == 0)
            options.format = entry.integer;
        else if (wcscmp(entry.name, L"PUNCTUATION") == 0)
            options.punctuation = entry.integer;
    });
}

} // namespace

// The result is 0 whether or not a HEAD was found.
int ReadBookHead(CBookInfo& book, LPCWSTR text, std::vector<std::wstring>* problems)
{
    if (!text)
        text = L"";
    ReadTypeAndWords(book.m_Info, text);
    auto head = std::make_unique<TagRecord>();
    if (FindHeadTag(text, *head, problems))
        ApplyBookFields(*head, book.m_Info);
    return 0;
}

void ReadHeadOptions(const WCHAR* text, HeadOptions& options, std::vector<std::wstring>* problems)
{
    SetDefaultOptions(options);
    auto head = std::make_unique<TagRecord>();
    if (FindHeadTag(text, *head, problems))
        ApplyOptions(*head, options);
}

// Serves both from one search, so an overlong tag is reported once; calling the two readers above
// in turn would report it twice.
void ReadHead(CBookInfo& book, HeadOptions& options, LPCWSTR text, std::vector<std::wstring>* problems)
{
    if (!text)
        text = L"";
    ReadTypeAndWords(book.m_Info, text);
    SetDefaultOptions(options);
    auto head = std::make_unique<TagRecord>();
    if (!FindHeadTag(text, *head, problems))
        return;
    ApplyBookFields(*head, book.m_Info);
    ApplyOptions(*head, options);
}
