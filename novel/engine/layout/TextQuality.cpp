#include "TextQuality.h"

#include "XmlDocument.h"

bool ReadTextQualitySetting(LPCWSTR setupPath, int& quality)
{
    CXmlDocument doc;
    if (doc.Open(setupPath) != 0 || doc.Parse() != 0)
        return false;
    return ReadTextQualitySetting(doc, quality);
}

bool ReadTextQualitySetting(const CXmlDocument& doc, int& quality)
{
    CString value;
    if (doc.GetValue({L"setup", L"novel", L"FontSmooth"}, value) != 1 || value.IsEmpty())
        return false;
    quality = _wtoi(value);
    return true;
}

void WriteTextQualitySetting(LPCWSTR setupPath, int quality)
{
    CXmlDocument doc;
    if (doc.Open(setupPath) != 0 || doc.Parse() != 0)
        return;
    WCHAR text[16];
    _itow(quality, text, 10);
    if (doc.SetValue({L"setup", L"novel", L"FontSmooth"}, text) == 1)
        doc.Save();
}
