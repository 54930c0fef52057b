/*
 * Reads and writes one number in the settings document; the CSettings overload only fetches the
 * document and passes it on.
 */
#include "TextQuality.h"

#include "Settings.h"
#include "XmlDocument.h"

bool ReadTextQualitySetting(CSettings& settings, int& quality)
{
    const CXmlDocument* doc = settings.Get();
    return doc && ReadTextQualitySetting(*doc, quality);
}

bool ReadTextQualitySetting(const CXmlDocument& doc, int& quality)
{
    CString value;
    // Anything but a result of 1 with non-empty text leaves quality untouched.
    if (doc.GetValue({L"setup", L"novel", L"FontSmooth"}, value) != 1 || value.IsEmpty())
        return false;
    // _wtoi gives 0 for text that does not start with a number.
    quality = _wtoi(value);
    return true;
}

void WriteTextQualitySetting(CSettings& settings, int quality)
{
    WCHAR text[16];
    _itow(quality, text, 10);
    settings.Change([&](CXmlDocument& doc) { return doc.SetValue({L"setup", L"novel", L"FontSmooth"}, text) == 1; });
}
