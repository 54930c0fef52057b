// CBookInfo, the object that holds one book information record, and the
// field table the BookMessage document and the HEAD tag share.
#pragma once

#include "BookInfoRecord.h"

#include <string>
#include <vector>

// Copies text into a fixed field of `units` code units: zero-filled, without
// a terminating zero when full, never splitting a surrogate pair.
void SetBookInfoText(WCHAR* field, int units, const WCHAR* text, int length = -1);

// One field of the record as the BookMessage document and the HEAD tag name
// it: texts are cut to the field, integers take the leading decimal value cut
// to the field's width, the real field takes the leading decimal number.
enum BookInfoFieldKind
{
    BIF_TEXT,
    BIF_INT32,
    BIF_UINT16,
    BIF_BYTE,
    BIF_REAL,
};

struct BookInfoField
{
    const WCHAR* name;
    int kind;
    int offset; // bytes from the start of the record
    int units;  // text fields: width in code units
};

void SetBookInfoField(BookInfoRecord& record, const BookInfoField& field, const WCHAR* text);

class CBookInfo
{
public:
    CBookInfo();
    virtual ~CBookInfo();

    // All bytes zero, then Language := the system's default language.
    void Clear();

    // ReadBookMessage results besides 0.
    enum MessageResult
    {
        MESSAGE_UNREADABLE = 1, // empty, or no declaration and root
        MESSAGE_BAD_VERSION = 2,
        MESSAGE_BAD_ENCODING = 3,
    };
    // BookMessage document (UTF-8 bytes of the given length).
    int ReadBookMessage(const char* bytes, int length);
    // Writes the record as a BookMessage document; false when there is no
    // path or the file could not be written whole.
    bool WriteBookMessage(LPCWSTR path) const;

    BookInfoRecord m_Info;
};
