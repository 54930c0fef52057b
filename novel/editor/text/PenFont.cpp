/*
 * Reads face, size and colour from the settings and lays them over a rich-edit character format.
 */
#include "PenFont.h"

#include "Settings.h"
#include "XmlDocument.h"

bool CPenFont::Read(CSettings& setup)
{
    const CXmlDocument* pSetup = setup.Get();
    if (!pSetup)
        return false;
    const CXmlDocument& doc = *pSetup;
    CString value;
    if (doc.GetValue({L"setup", L"pen", L"FontFace"}, value) == 1)
        strFace = value;
    if (doc.GetValue({L"setup", L"pen", L"FontSize"}, value) == 1)
        nSize = _wtoi(value);
    if (doc.GetValue({L"setup", L"pen", L"FontColor"}, value) == 1)
        crColour = static_cast<COLORREF>(_wtoi(value));
    return true;
}

void CPenFont::ToCharFormat(CHARFORMAT2W& cf) const
{
    cf.dwMask |= CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_SIZE | CFM_FACE;
    // With CFE_AUTOCOLOR left set the control would ignore crTextColor and use the system's text
    // colour.
    cf.dwEffects &= ~(CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR);
    cf.crTextColor = crColour;
    // In twips, halved in whole numbers first: 16 and 17 both give 240.
    cf.yHeight = (nSize / 2) * 30;
    lstrcpynW(cf.szFaceName, strFace, LF_FACESIZE);
}
