/*
 * Moves the pen font between the setup document and this struct. Both directions stop before
 * changing anything when that document is absent or incomplete. Size and colour are kept as
 * decimal text.
 */
#include "PenFont.h"

#include "Settings.h"
#include "XmlDocument.h"

#include <cwchar>

int PenFont::Read(CSettings& setup)
{
    const CXmlDocument* pSetup = setup.Get();
    if (!pSetup || !pSetup->IsComplete())
        return NO_SETUP;
    const CXmlDocument& doc = *pSetup;
    CString strText;
    // None of the fields is assigned before the face is found, so a failed read leaves the font as
    // it was.
    if (!doc.GetValue({L"setup", L"pen", L"FontFace"}, strText))
        return NO_FACE;
    strText.Trim();
    strFace = strText;
    // Set again here so that a second read does not keep an earlier size or colour. An element
    // that is present but does not start with a number gives 0, not 16.
    nSize = 16;
    crColor = 0;
    if (doc.GetValue({L"setup", L"pen", L"FontSize"}, strText))
        nSize = static_cast<int>(wcstol(strText.GetString(), nullptr, 10));
    if (doc.GetValue({L"setup", L"pen", L"FontColor"}, strText))
        crColor = static_cast<COLORREF>(wcstoul(strText.GetString(), nullptr, 10));
    return 0;
}

int PenFont::Write(CSettings& setup) const
{
    const CXmlDocument* pSetup = setup.Get();
    if (!pSetup || !pSetup->IsComplete())
        return NO_SETUP;
    CString strSize, strColor;
    strSize.Format(L"%d", nSize);
    strColor.Format(L"%u", static_cast<unsigned>(crColor));
    return setup.Change([&](CXmlDocument& doc) {
        doc.SetValue({L"setup", L"pen", L"FontFace"}, strFace);
        doc.SetValue({L"setup", L"pen", L"FontSize"}, strSize);
        doc.SetValue({L"setup", L"pen", L"FontColor"}, strColor);
        return true;
    });
}
