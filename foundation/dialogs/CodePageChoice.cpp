// The language table's code-page choice through the value-input dialog.
#include "CodePageChoice.h"
#include "ValueInputDlg.h"

int ChooseCodePage(CLanguageTable& table, LPCTSTR lpszCode)
{
    if (table.GetCount() == 0)
        return 0;
    CString code = lpszCode != nullptr ? lpszCode : L"";
    if (code.IsEmpty())
    {
        table.GetLanguageCode(code);
        if (code.IsEmpty())
            return 0;
    }
    if (!CLanguageTable::IsPlainCode(code))
        return 0;
    table.Load(code);
    // The code's table replaced the one asked about above and may be empty:
    // then there is nothing to offer.
    if (table.GetCount() == 0)
        return 0;

    CString list = table.GetEntry(0)->strName;
    for (int i = 1; i < table.GetCount(); ++i)
        if (table.GetEntry(i)->nCodePage != 0)
            list += L"|" + table.GetEntry(i)->strName;

    CString chosen;
    {
        const ScopedModule module(CLanguageTable::LoadModule(code, L"rPublic.dll"));
        if (module.Get() == nullptr)
            return 0;
        ScopedResourceHandle resources(module);
        CValueInputDlg dialog(VIK_CHOICE, list, L"");
        if (dialog.DoModal() == IDOK)
            chosen = dialog.m_strValue;
    }

    if (chosen.IsEmpty())
        return 0;
    for (int i = 0; i < table.GetCount(); ++i)
        if (table.GetEntry(i)->strName.CompareNoCase(chosen) == 0)
            return table.GetEntry(i)->nCodePage;
    return 0;
}
