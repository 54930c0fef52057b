// What the encoding combo of the editor's file dialog holds and how a file's
// first bytes fix its encoding: kept apart from the dialog so it is tested
// without one.
#pragma once

#include "AfxCore.h"
#include "AfxStringArray.h"

class CLanguageTable;

class CEncodingChoice
{
public:
    // The fixed entries; the languages' code pages follow from FIRST_LANGUAGE.
    enum Entry
    {
        ENTRY_ANSI = 0,
        ENTRY_UNICODE = 1,
        ENTRY_UTF8 = 2,
        FIRST_LANGUAGE = 3,
    };
    // Bytes a file is judged by.
    static constexpr int kHeadBytes = 5;

    // The combo's texts in order: the fixed three, then every language of
    // the table that has a code page.
    static void GetEntries(const CLanguageTable& table, CStringArray& arrEntries);
    // The entry an encoding value selects: 0 to 2 their fixed entries, a code
    // page the language carrying it; -1 (nothing) for a code page no
    // language carries.
    static int EntryOfEncoding(const CLanguageTable& table, int nEncoding);
    // The encoding of a selected entry, given its text: 0 to 2 for the fixed
    // entries, a language's code page after them, -1 for no selection.
    static int EncodingOfEntry(const CLanguageTable& table, int nEntry, LPCTSTR lpszText);

    // A file's first bytes (fewer for a shorter file) decide the entry and
    // whether the user may still change it: a byte-order mark fixes Unicode
    // or UTF-8, an XML declaration names its own encoding (ANSI, locked).
    struct Sniffed
    {
        int nEntry;
        BOOL bLocked;
    };
    static Sniffed Sniff(const BYTE* pHead, int nBytes);
};
