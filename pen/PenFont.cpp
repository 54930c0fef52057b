#include "PenFont.h"

#include "XmlDocument.h"

#include <cwchar>

namespace {

BOOL OpenSetup(CXmlDocument& doc, LPCTSTR lpszSetup)
{
    return doc.Open(lpszSetup) == 0 && doc.Parse() == 0 && doc.IsComplete();
}

} // namespace

int PenFont::Read(LPCTSTR lpszSetup)
{
    CXmlDocument doc;
    if (!OpenSetup(doc, lpszSetup))
        return NO_SETUP;
    CString strText;
    if (!doc.GetValue({L"setup", L"pen", L"FontFace"}, strText))
        return NO_FACE;
    strText.Trim();
    strFace = strText;
    nSize = 16;
    crColor = 0;
    if (doc.GetValue({L"setup", L"pen", L"FontSize"}, strText))
        nSize = static_cast<int>(wcstol(strText.GetString(), nullptr, 10));
    if (doc.GetValue({L"setup", L"pen", L"FontColor"}, strText))
        crColor = static_cast<COLORREF>(wcstoul(strText.GetString(), nullptr, 10));
    return 0;
}

int PenFont::Write(LPCTSTR lpszSetup) const
{
    CXmlDocument doc;
    if (!OpenSetup(doc, lpszSetup))
        return NO_SETUP;
    doc.Close();
    CString strSize, strColor;
    strSize.Format(L"%d", nSize);
    strColor.Format(L"%u", static_cast<unsigned>(crColor));
    doc.SetValue({L"setup", L"pen", L"FontFace"}, strFace);
    doc.SetValue({L"setup", L"pen", L"FontSize"}, strSize);
    doc.SetValue({L"setup", L"pen", L"FontColor"}, strColor);
    return doc.Save();
}
