// Book information record (a fixed 1536-byte wire format shared by every
// deliverable) and CBookInfo, the object that holds one record.
#pragma once

#include <windows.h>
#include <cstddef>
#include <string>
#include <vector>

#pragma pack(push, 1)
struct BookInfoRecord
{
    WCHAR FileName[32]; // main page file inside the container
    WCHAR BookName[64]; // empty: the record holds no book
    WCHAR SecondName[64];
    WCHAR Author[32];
    WCHAR Translator[32];
    WCHAR Producer[32];
    WCHAR BookMan[32];
    WCHAR Country[8];
    WCHAR Type[8]; // NOVBOOK, PICBOOK, TESTPAP
    WCHAR ISBN[24];
    INT32 BookClass;
    INT32 CreatDate; // 372 * (year - 2000) + 31 * (month - 1) + (day - 1)
    INT32 BookNumber;
    INT32 MPSN;
    BYTE ReaderLevel;
    BYTE BookLevel;
    BYTE Age;
    BYTE Pass; // 0 open, 1 closed container, 255 loose files
    float Price;
    INT32 Word;
    INT32 Page;
    INT32 PageSize[2]; // width, height
    INT32 CharSet;
    UINT16 Ver;
    UINT16 Language;
    WCHAR Cover[32];
    WCHAR LCover[32];
    WCHAR KeyWord[32];
    WCHAR Brief[320];
};
#pragma pack(pop)

static_assert(sizeof(WCHAR) == 2, "record texts are UTF-16 code units");
static_assert(sizeof(float) == 4, "Price is a 32-bit float");
static_assert(offsetof(BookInfoRecord, FileName) == 0, "layout");
static_assert(offsetof(BookInfoRecord, BookName) == 64, "layout");
static_assert(offsetof(BookInfoRecord, SecondName) == 192, "layout");
static_assert(offsetof(BookInfoRecord, Author) == 320, "layout");
static_assert(offsetof(BookInfoRecord, Translator) == 384, "layout");
static_assert(offsetof(BookInfoRecord, Producer) == 448, "layout");
static_assert(offsetof(BookInfoRecord, BookMan) == 512, "layout");
static_assert(offsetof(BookInfoRecord, Country) == 576, "layout");
static_assert(offsetof(BookInfoRecord, Type) == 592, "layout");
static_assert(offsetof(BookInfoRecord, ISBN) == 608, "layout");
static_assert(offsetof(BookInfoRecord, BookClass) == 656, "layout");
static_assert(offsetof(BookInfoRecord, CreatDate) == 660, "layout");
static_assert(offsetof(BookInfoRecord, BookNumber) == 664, "layout");
static_assert(offsetof(BookInfoRecord, MPSN) == 668, "layout");
static_assert(offsetof(BookInfoRecord, ReaderLevel) == 672, "layout");
static_assert(offsetof(BookInfoRecord, BookLevel) == 673, "layout");
static_assert(offsetof(BookInfoRecord, Age) == 674, "layout");
static_assert(offsetof(BookInfoRecord, Pass) == 675, "layout");
static_assert(offsetof(BookInfoRecord, Price) == 676, "layout");
static_assert(offsetof(BookInfoRecord, Word) == 680, "layout");
static_assert(offsetof(BookInfoRecord, Page) == 684, "layout");
static_assert(offsetof(BookInfoRecord, PageSize) == 688, "layout");
static_assert(offsetof(BookInfoRecord, CharSet) == 696, "layout");
static_assert(offsetof(BookInfoRecord, Ver) == 700, "layout");
static_assert(offsetof(BookInfoRecord, Language) == 702, "layout");
static_assert(offsetof(BookInfoRecord, Cover) == 704, "layout");
static_assert(offsetof(BookInfoRecord, LCover) == 768, "layout");
static_assert(offsetof(BookInfoRecord, KeyWord) == 832, "layout");
static_assert(offsetof(BookInfoRecord, Brief) == 896, "layout");
static_assert(sizeof(BookInfoRecord) == 1536, "the record is 1536 bytes");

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

// How the book-information dialog looks: the reader's, or the packing
// tool's (no grid lines; a cover of another width stretched, not blended).
enum BookInfoLook
{
    BIL_READER,
    BIL_PACKING_TOOL,
};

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

    // Type word, length and the first HEAD tag of a page text; defined in
    // the page markup library, which programs that call it link. A tag too
    // long is shown in a message box, or added to `problems` when given.
    int ReadHead(LPCWSTR text, std::vector<std::wstring>* problems = nullptr);

    // Shows the book-information dialog for the record, with rPublic.dll of
    // the language in use as the resource module; nothing without a title.
    void ShowInfoDialog(LPCTSTR lpszBookPath, int nLook = BIL_READER);

    BookInfoRecord m_Info;
};
