// The page engine's application object: start-up of the library at the first
// window request (sockets, OLE, rich edit, dialog colours, language module),
// not while the library is being loaded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AfxFrame.h"
#include "AfxPlugInApp.h"
#include "Settings.h"

class CLanguageTable;

class CNovelApp : public CPlugInApp
{
public:
    CNovelApp();
    ~CNovelApp() override;

    // The settings every window of the engine reads, loaded at start-up: the
    // plug-in's one settings object.
    CSettings& Settings() { return CSettings::Program(); }
    // A module of the language in use (read at start-up); the caller frees
    // it. Null when it cannot be loaded.
    HMODULE LoadLanguageModule(LPCTSTR lpszFile) const;
    // The face substitutions of a book language (Font.xml), read once each.
    const std::vector<std::pair<std::wstring, std::wstring>>& FacePairs(WORD wLanguage);

protected:
    // Sockets, OLE and the control container first.
    bool StartLibrary() override;
    // The settings and the language table, then rAdaze.dll.
    HMODULE LoadLanguage() override;

private:
    CString m_strLanguage;
    std::unique_ptr<CLanguageTable> m_pLanguages;
    std::map<WORD, std::vector<std::pair<std::wstring, std::wstring>>> m_facePairs;
};

CNovelApp& AfxGetNovelApp();
