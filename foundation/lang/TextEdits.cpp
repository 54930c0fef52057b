/*
 * Reads comma-separated integers into an array and replaces text inside a string. The list reader
 * gathers the characters of an item in a small buffer and has ItemValue turn them into a number at
 * a comma or at the end. The replacement builds its result in a temporary file, reads it back, and
 * then assigns it to the caller's string.
 */
#include "TextEdits.h"

#include "FileFacts.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace {
// Leading sign and digits, as atoi reads them, saturated to the int range.
int ItemValue(const WCHAR* pItem, int nLength)
{
    // The item has no terminator, so the length bounds every access; an empty item gives 0 and
    // "12x" gives 12.
    int i = 0;
    bool bNegative = false;
    if (i < nLength && (pItem[i] == L'+' || pItem[i] == L'-'))
        bNegative = pItem[i++] == L'-';
    long long nValue = 0;
    for (; i < nLength && pItem[i] >= L'0' && pItem[i] <= L'9'; ++i)
    {
        nValue = nValue * 10 + (pItem[i] - L'0');
        if (nValue > static_cast<long long>(INT_MAX) + 1)
            nValue = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        nValue = -nValue;
    if (nValue > INT_MAX)
        nValue = INT_MAX;
    return static_cast<int>(nValue);
}
} // namespace

int ParseIntList(LPCTSTR lpszText, int* pValues, int nCount)
{
    if (pValues == nullptr || nCount <= 0)
        return 0;
    const int nItemMax = 16;
    WCHAR szItem[nItemMax];
    int nItemLength = 0;
    int nStored = 0;
    for (const WCHAR* p = lpszText ? lpszText : L""; *p != L'\0'; ++p)
    {
        // Spaces are dropped wherever they stand, so "1 2" reads as 12.
        if (*p == L' ')
            continue;
        if (*p == L',')
        {
            pValues[nStored++] = ItemValue(szItem, nItemLength);
            if (nStored == nCount)
                return nCount;
            nItemLength = 0;
            continue;
        }
        szItem[nItemLength++] = *p;
        // An item reaching 16 characters ends the reading without being stored, which keeps the
        // index inside szItem.
        if (nItemLength == nItemMax)
            return nStored;
    }
    // There is still room here, since a full array returns inside the loop. An empty text
    // therefore stores a single 0 and returns 1.
    pValues[nStored++] = ItemValue(szItem, nItemLength);
    return nStored;
}

int ReplaceAll(CString& strText, LPCTSTR lpszFind, LPCTSTR lpszReplace)
{
    CString strTemp;
    MakeTempFileName(strTemp);
    if (strTemp.IsEmpty())
        return 0;
    FILE* pFile = _wfopen(strTemp, L"wb");
    if (pFile == nullptr)
    {
        DeleteFileW(strTemp);
        return 0;
    }

    const size_t nFind = lpszFind ? wcslen(lpszFind) : 0;
    const size_t nReplace = lpszReplace ? wcslen(lpszReplace) : 0;
    const WCHAR* p = strText;
    const size_t nLength = static_cast<size_t>(strText.GetLength());
    int nReplaced = 0;
    bool bWriteFailed = false;
    for (size_t i = 0; i < nLength;)
    {
        // Matching goes on after the text just replaced, and the replacement itself is not
        // searched: "aaa" with "aa" to "b" gives "ba" and a count of 1.
        if (nFind > 0 && i + nFind <= nLength && wcsncmp(p + i, lpszFind, nFind) == 0)
        {
            if (nReplace > 0 && fwrite(lpszReplace, sizeof(WCHAR), nReplace, pFile) != nReplace)
                bWriteFailed = true;
            i += nFind;
            ++nReplaced;
        }
        else
        {
            if (fwrite(p + i, sizeof(WCHAR), 1, pFile) != 1)
                bWriteFailed = true;
            ++i;
        }
    }
    if (fclose(pFile) != 0)
        bWriteFailed = true;

    // Read back as UTF-16 units.
    bool bRead = false;
    CString strResult;
    if (!bWriteFailed && (pFile = _wfopen(strTemp, L"rb")) != nullptr)
    {
        std::vector<WCHAR> units;
        WCHAR szChunk[4096];
        size_t nGot;
        while ((nGot = fread(szChunk, sizeof(WCHAR), 4096, pFile)) > 0)
            units.insert(units.end(), szChunk, szChunk + nGot);
        bRead = !ferror(pFile);
        fclose(pFile);
        units.push_back(L'\0');
        strResult = units.data();
    }
    DeleteFileW(strTemp);
    // The caller's string is assigned after a complete read-back, so a failed write or read leaves
    // it unchanged and returns 0.
    if (!bRead)
        return 0;
    strText = strResult;
    return nReplaced;
}
