/*
 * Reads a command line into a request to open or create a document, and writes such a line for
 * another process. One number carries both kinds: zero and up means open, below zero means create.
 * For text the writer accepts and numbers from 0 up, reading its line gives the same request back.
 */
#include "PenCommandLine.h"

#include <cwchar>

PenRequest ParsePenCommandLine(LPCTSTR lpszLine)
{
    PenRequest request;
    const CString strLine(lpszLine ? lpszLine : L"");
    if (strLine.IsEmpty())
        return request;
    if (strLine[0] != L'"')
    {
        request.kind = PenRequest::OPEN;
        request.strText = strLine;
        return request;
    }
    const int nPathEnd = strLine.Find(L'"', 1);
    if (nPathEnd < 0)
    {
        request.kind = PenRequest::OPEN;
        request.strText = strLine.Mid(1);
        return request;
    }
    request.strText = strLine.Mid(1, nPathEnd - 1);
    int nNumber = 0;
    const int nOpen = strLine.Find(L'"', nPathEnd + 1);
    const int nClose = nOpen < 0 ? -1 : strLine.Find(L'"', nOpen + 1);
    // Without a complete quoted number nClose is -1, which is not above nOpen, so the number stays
    // 0.
    if (nClose > nOpen)
        nNumber = static_cast<int>(wcstol(strLine.Mid(nOpen + 1, nClose - nOpen - 1).GetString(), nullptr, 10));
    if (nNumber < 0)
    {
        request.kind = PenRequest::CREATE;
        // Type 3 travels as -4, and -(-4 + 1) gives 3 again.
        request.nNumber = -(nNumber + 1); // no overflow at the smallest int
    }
    else
    {
        request.kind = PenRequest::OPEN;
        request.nNumber = nNumber;
    }
    return request;
}

CString PenCommandLineFor(LPCTSTR lpszText, int nNumber, BOOL bNew)
{
    const CString strText(lpszText ? lpszText : L"");
    if (strText.IsEmpty())
        return CString();
    for (int i = 0; i < strText.GetLength(); ++i)
        if (strText[i] == L'"' || strText[i] < L' ')
            return CString();
    CString strLine;
    strLine.Format(L"\"%s\" \"%d\"", strText.GetString(), bNew ? -nNumber - 1 : nNumber);
    return strLine;
}
