/*
 * Translates between encoding values, combo positions and a file's first bytes. The values 0 to 2
 * serve as both encoding and position; from 3 on a position stands for a language, so both
 * directions go through the language table. EntryOfEncoding relies on GetEntries adding the
 * languages in the order GetCodePageNames returns them.
 */
#include "EncodingChoice.h"

#include "LanguageTable.h"

#include <cstring>

void CEncodingChoice::GetEntries(const CLanguageTable& table, CStringArray& arrEntries)
{
    CStringArray arrLanguages;
    table.GetCodePageNames(arrLanguages);
    arrEntries.RemoveAll();
    arrEntries.Add(L"ANSI");
    arrEntries.Add(L"Unicode");
    arrEntries.Add(L"UTF-8");
    for (int i = 0; i < arrLanguages.GetSize(); ++i)
        arrEntries.Add(arrLanguages[i]);
}

int CEncodingChoice::EntryOfEncoding(const CLanguageTable& table, int nEncoding)
{
    if (nEncoding >= ENTRY_ANSI && nEncoding < FIRST_LANGUAGE)
        return nEncoding;
    if (nEncoding < 0)
        return -1;
    CString strName;
    table.GetCodePageName(nEncoding, strName);
    if (strName.IsEmpty())
        return -1;
    CStringArray arrLanguages;
    table.GetCodePageNames(arrLanguages);
    for (int i = 0; i < arrLanguages.GetSize(); ++i)
    {
        // The position in the name list, shifted by the three fixed entries, is the combo
        // position: the second language gives 3 + 1 = 4.
        if (arrLanguages[i].CompareNoCase(strName) == 0)
            return FIRST_LANGUAGE + i;
    }
    return -1;
}

int CEncodingChoice::EncodingOfEntry(const CLanguageTable& table, int nEntry, LPCTSTR lpszText)
{
    if (nEntry < 0)
        return -1;
    if (nEntry < FIRST_LANGUAGE)
        return nEntry;
    // A language is looked up by its text; its position plays no part.
    return table.GetCodePage(lpszText);
}

CEncodingChoice::Sniffed CEncodingChoice::Sniff(const BYTE* pHead, int nBytes)
{
    if (nBytes >= 2 && pHead[0] == 0xFF && pHead[1] == 0xFE)
        return {ENTRY_UNICODE, TRUE};
    if (nBytes >= 3 && pHead[0] == 0xEF && pHead[1] == 0xBB && pHead[2] == 0xBF)
        return {ENTRY_UTF8, TRUE};
    static const char kDeclaration[] = "<?xml";
    // Fewer than five bytes cannot hold the declaration. Capitals are lowered before comparing, so
    // "<?XML" counts too, and the loop ends at the first mismatch.
    BOOL bXml = nBytes >= kHeadBytes;
    for (int i = 0; bXml && i < kHeadBytes; ++i)
    {
        const char c = static_cast<char>(pHead[i]);
        bXml = (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == kDeclaration[i];
    }
    return {ENTRY_ANSI, bXml};
}
