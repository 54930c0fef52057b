// The language table's code-page choice through the value-input dialog.
#include "LanguageTable.h"
#include "Utility.h"
#include "ValueInputDlg.h"

int CLanguageTable::ChooseCodePage(LPCTSTR lpszCode)
{
    if (GetCount() == 0)
        return 0;
    CString code = lpszCode != nullptr ? lpszCode : L"";
    if (code.IsEmpty())
    {
        GetLanguageCode(code);
        if (code.IsEmpty())
            return 0;
    }
    if (!IsPlainCode(code))
        return 0;
    Load(code);
    // The code's table replaced the one asked about above and may be empty:
    // then there is nothing to offer.
    if (GetCount() == 0)
        return 0;

    CString list = m_entries.front().strName;
    for (size_t i = 1; i < m_entries.size(); ++i)
        if (m_entries[i].nCodePage != 0)
            list += L"|" + m_entries[i].strName;

    HMODULE hModule = ::LoadLibraryW(LanguageFile(code, L"rPublic.dll"));
    if (hModule == nullptr)
        return 0;
    HINSTANCE hPrevious = AfxGetResourceHandle();
    AfxSetResourceHandle(hModule);
    CString chosen;
    {
        CValueInputDlg dialog(VIK_CHOICE, list, L"");
        if (dialog.DoModal() == IDOK)
            chosen = dialog.m_strValue;
    }
    AfxSetResourceHandle(hPrevious);
    ::FreeLibrary(hModule);

    if (chosen.IsEmpty())
        return 0;
    for (const LanguageEntry& entry : m_entries)
        if (entry.strName.CompareNoCase(chosen) == 0)
            return entry.nCodePage;
    return 0;
}
