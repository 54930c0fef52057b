// The page views' text quality (0 to 3) kept in setup.xml under
// setup/novel/FontSmooth.
#pragma once

#include <windows.h>

class CSettings;
class CXmlDocument;

// False, leaving quality alone, when the file does not load or holds no value.
bool ReadTextQualitySetting(CSettings& settings, int& quality);
// The same from the settings already read.
bool ReadTextQualitySetting(const CXmlDocument& settings, int& quality);
// Writes the value back in place; nothing when the file does not load or
// has no such element.
void WriteTextQualitySetting(CSettings& settings, int quality);
