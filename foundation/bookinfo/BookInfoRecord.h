// The book information record: a fixed 1536-byte wire format shared by every
// deliverable (the host protocol answers it whole). Header only.
#pragma once

#include <windows.h>
#include <cstddef>

#pragma pack(push, 1)
// Packing to one byte rules out padding, so each offset is the sum of the sizes before it. Text
// widths count UTF-16 units, and a full text has no terminating zero, so readers must stop at the
// field's width.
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
    // Each month has 31 places and each year 12 * 31 = 372. 15 March 2024 is 372 * 24 + 31 * 2 +
    // 14 = 9004. Dividing by 372 gives back 24 with 76 left, which is month index 2 and day index
    // 14. Values sort like dates, but their differences are not day counts.
    INT32 CreatDate; // 372 * (year - 2000) + 31 * (month - 1) + (day - 1)
    INT32 BookNumber;
    INT32 MPSN;
    // The four single bytes together fill 672 to 675, so Price starts at 676.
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
    // CBookInfo::Clear sets this to the system's default language, so it does not show whether a
    // book was read.
    UINT16 Language;
    WCHAR Cover[32];
    WCHAR LCover[32];
    WCHAR KeyWord[32];
    // 320 units take 640 bytes, which brings the record from 896 to 1536.
    WCHAR Brief[320];
};
#pragma pack(pop)

static_assert(sizeof(WCHAR) == 2, "record texts are UTF-16 code units");
static_assert(sizeof(float) == 4, "Price is a 32-bit float");
// Inserting, resizing or moving a member stops the build at these checks instead of silently
// shifting later fields for programs that share the format.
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
// The offsets alone would miss a longer Brief or a member added after it; the total size catches
// both.
static_assert(sizeof(BookInfoRecord) == 1536, "the record is 1536 bytes");
