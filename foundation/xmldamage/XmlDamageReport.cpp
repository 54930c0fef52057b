#include "XmlDamageReport.h"

#include "AfxMsgBox.h"

BOOL FirstReportOfXmlFault(const XmlFault& fault)
{
    if (fault.strSource.IsEmpty())
        return TRUE;
    // What the reader stopped on stands for the contents: a file mended, or
    // damaged elsewhere, while the program runs is told again, and nothing
    // is read a second time to know it.
    CString strKey;
    strKey.Format(L"xml-damage|%lld|%d|%d|", fault.nSize, fault.nCode, fault.nLine);
    CString strSource(fault.strSource);
    strSource.MakeUpper();
    return AfxFirstReport(strKey + strSource + L"|" + fault.strToken);
}

BOOL ReportXmlFault(const XmlFault& fault, LPCTSTR lpszFirstLine)
{
    if (fault.nCode == 0 || !FirstReportOfXmlFault(fault))
        return FALSE;
    CString strMessage;
    if (lpszFirstLine != nullptr && lpszFirstLine[0] != L'\0' && !fault.IsTagFault())
        strMessage = lpszFirstLine;
    else
        strMessage.Format(L"XML error! (NextElement)(%d)", fault.nCode);
    AfxMessageBox(strMessage + L"\n" + fault.Describe(), MB_OK | MB_ICONWARNING);
    return TRUE;
}

BOOL ReportXmlTagFault(const XmlFault& fault)
{
    return fault.IsTagFault() && ReportXmlFault(fault);
}
