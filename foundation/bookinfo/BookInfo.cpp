/*
 * Fills a book information record from text. A BookInfoField gives the place and kind of a value,
 * and SetBookInfoField converts the text and stores it there, leaving texts to SetBookInfoText.
 */
#include "BookInfo.h"

#include <cstring>
#include <cwchar>

#include "DecimalText.h"

void SetBookInfoText(WCHAR* field, int units, const WCHAR* text, int length)
{
    // A negative length means zero-terminated text, and null then simply empties the field.
    if (length < 0)
        length = text ? static_cast<int>(wcslen(text)) : 0;
    // With 8 units and 9 given, a high surrogate at index 7 is dropped and 7 units are copied.
    int n = length < units ? length : units;
    // A high surrogate whose partner would fall outside the field is dropped.
    if (n > 0 && n < length && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
        --n;
    std::memset(field, 0, units * sizeof(WCHAR));
    if (n > 0)
        std::memcpy(field, text, n * sizeof(WCHAR));
}

CBookInfo::CBookInfo()
{
    Clear();
}

CBookInfo::~CBookInfo() = default;

void CBookInfo::Clear()
{
    std::memset(&m_Info, 0, sizeof(m_Info));
    // A cleared record is therefore not all zeros.
    m_Info.Language = GetSystemDefaultLangID();
}

void SetBookInfoField(BookInfoRecord& record, const BookInfoField& field, const WCHAR* text)
{
    BYTE* at = reinterpret_cast<BYTE*>(&record) + field.offset;
    switch (field.kind)
    {
    case BIF_TEXT:
        SetBookInfoText(reinterpret_cast<WCHAR*>(at), field.units, text);
        break;
    case BIF_INT32:
    {
        INT32 value = ReadDecimalInt(text);
        // Copying bytes makes no demand on the alignment of the packed record.
        std::memcpy(at, &value, sizeof(value));
        break;
    }
    case BIF_UINT16:
    {
        // Only the low 16 bits are kept, so 65537 becomes 1.
        UINT16 value = static_cast<UINT16>(ReadDecimalInt(text));
        std::memcpy(at, &value, sizeof(value));
        break;
    }
    case BIF_BYTE:
        *at = static_cast<BYTE>(ReadDecimalInt(text));
        break;
    case BIF_REAL:
    {
        float value = ReadDecimalReal(text);
        std::memcpy(at, &value, sizeof(value));
        break;
    }
    default:
        break;
    }
}
