#include "RemarkNote.h"

#include <ctime>

namespace RemarkNote {

CString JoinReplies(const CString& strVisible, const CString& strNote)
{
    const int nSeparator = strNote.Find(kReplySeparator);
    if (nSeparator < 0)
        return strVisible;
    return strVisible + strNote.Mid(nSeparator);
}

CString ForDisplay(const CString& strNote)
{
    CString strShown = strNote;
    strShown.Replace(CString(kReplySeparator), CString(L"\r\n"));
    return strShown;
}

CString OnOneLine(const CString& strVisible)
{
    CString strLine = strVisible;
    strLine.Replace(L"\r\n", L" ");
    strLine.Replace(L'\r', L' ');
    strLine.Replace(L'\n', L' ');
    return strLine;
}

CString AppendReply(const CString& strNote, const CString& strUser, int nTime, const CString& strText)
{
    CString strReply;
    strReply.Format(L"%c\x3010%s\x3011 ", kReplySeparator, static_cast<LPCTSTR>(strUser));
    return strNote + strReply + FormatTime(nTime, kTimeFormat) + L"\r\n" + strText;
}

CString FormatTime(int nTime, LPCTSTR lpszFormat)
{
    // Times come from remark files: a negative or otherwise unconvertible one
    // shows nothing rather than a made-up date.
    const __time64_t t = nTime;
    struct tm local = {};
    if (nTime < 0 || _localtime64_s(&local, &t) != 0)
        return CString();
    CString strTime;
    strTime.Format(lpszFormat, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec);
    return strTime;
}

CString LocalUserName()
{
    // Names longer than the buffer make the call fail: ask for the size first.
    DWORD nLength = 0;
    ::GetUserNameW(nullptr, &nLength);
    CString strName;
    if (nLength > 0)
    {
        DWORD nRead = nLength;
        if (::GetUserNameW(strName.GetBuffer(static_cast<int>(nLength)), &nRead))
            strName.ReleaseBuffer();
        else
            strName.ReleaseBuffer(0);
    }
    return CutUserName(strName);
}

CString CutUserName(const CString& strName)
{
    if (strName.IsEmpty())
        return L"NONAME";
    int nLength = strName.GetLength() < kMaxUserName ? strName.GetLength() : kMaxUserName;
    // A character outside the basic plane that the limit splits goes whole.
    if (nLength < strName.GetLength() && IS_HIGH_SURROGATE(strName[nLength - 1]))
        --nLength;
    return strName.Left(nLength);
}

} // namespace RemarkNote
