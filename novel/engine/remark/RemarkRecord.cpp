#include "RemarkRecord.h"

void RemarkRecord::Clear()
{
    *this = RemarkRecord();
}

void RemarkRecord::SetMacCode(LPCTSTR lpszCode)
{
    int i = 0;
    for (; lpszCode != nullptr && i < kMacCodeLength && lpszCode[i] != L'\0'; ++i)
        szMacCode[i] = lpszCode[i];
    for (; i <= kMacCodeLength; ++i)
        szMacCode[i] = L'\0';
}

int RemarkRecord::SubtypeByte(int nByte) const
{
    // Signed division then modulo keeps a negative word's bytes as a file
    // written elsewhere meant them; the result is always 0 to 255.
    const long long nShifted = static_cast<long long>(nSubtype) / (1LL << (8 * nByte));
    return static_cast<int>(((nShifted % 256) + 256) % 256);
}

CString RemarkRecord::VisibleText() const
{
    const int nSeparator = strNote.Find(L'\x0001');
    return nSeparator < 0 ? strNote : strNote.Left(nSeparator);
}
