/*
 * Starts the services the library needs and keeps its language data: the language code, the table
 * and the font pairs read so far. LoadLanguage has to run before other calls of
 * LoadLanguageModule, because it fills the code by which modules are found.
 */
#include "NovelApp.h"

#include "LanguageTable.h"

CNovelApp::CNovelApp() : CPlugInApp(L"Vudad") {}

// Runs when the library is unloaded; the language module is resource only,
// so freeing it then calls no code of it.
CNovelApp::~CNovelApp() = default;

bool CNovelApp::StartLibrary()
{
    if (!AfxSocketInit())
    {
        AfxMessageBox(L"AfxSocketInit Error!", MB_OK);
        return false;
    }
    AfxOleInit();
    AfxEnableControlContainer();
    return true;
}

HMODULE CNovelApp::LoadLanguage()
{
    Settings().Get();
    m_pLanguages.reset(new CLanguageTable);
    m_pLanguages->GetLanguageCode(m_strLanguage);
    return LoadLanguageModule(L"rAdaze.dll");
}

HMODULE CNovelApp::LoadLanguageModule(LPCTSTR lpszFile) const
{
    return CLanguageTable::LoadModule(m_strLanguage, lpszFile);
}

const std::vector<std::pair<std::wstring, std::wstring>>& CNovelApp::FacePairs(WORD wLanguage)
{
    const auto found = m_facePairs.find(wLanguage);
    if (found != m_facePairs.end())
        return found->second;
    // The entry is made even if no pairs follow, so an empty result is remembered too. References
    // into a map stay valid when other languages are added.
    std::vector<std::pair<std::wstring, std::wstring>>& pairs = m_facePairs[wLanguage];
    CStringArray arrPairs;
    if (!m_pLanguages)
        m_pLanguages.reset(new CLanguageTable);
    m_pLanguages->LoadFontPairs(wLanguage, 0, arrPairs);
    // An unpaired last string is left out: five strings give two pairs.
    for (INT_PTR i = 0; i + 1 < arrPairs.GetSize(); i += 2)
        pairs.emplace_back(arrPairs[i].GetString(), arrPairs[i + 1].GetString());
    return pairs;
}

CNovelApp& AfxGetNovelApp()
{
    static CNovelApp theApp;
    return theApp;
}
