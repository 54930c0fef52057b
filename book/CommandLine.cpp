/*
 * Strips the outer quotes from a command line path; a lone quote yields an empty string, as null
 * does.
 */
#include "CommandLine.h"

CString ReaderPathFromCommandLine(LPCTSTR lpszCmdLine)
{
    CString strPath(lpszCmdLine ? lpszCmdLine : L"");
    if (!strPath.IsEmpty() && strPath[0] == L'"')
    {
        if (strPath.GetLength() > 1 && strPath[strPath.GetLength() - 1] == L'"')
            strPath = strPath.Left(strPath.GetLength() - 1);
        strPath = strPath.Mid(1);
    }
    return strPath;
}
