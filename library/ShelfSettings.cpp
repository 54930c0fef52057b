/*
 * Carries four settings between the members and the setup document. Read assigns the members after
 * its last check of the document, so a FALSE result leaves them as they were. Write hands over the
 * four values in one Change call.
 */
#include "ShelfSettings.h"

#include "LibrarySetupDlg.h"
#include "Settings.h"
#include "XmlDocument.h"

#include <climits>

namespace {

// A setting read as a decimal number; out-of-range values keep the default.
int ReadNumber(const CXmlDocument& doc, LPCTSTR lpszKey, int nDefault, int nMin, int nMax)
{
    CString strValue;
    // A missing key and a blank value both give the default.
    if (!doc.GetValue({L"setup", L"library", lpszKey}, strValue))
        return nDefault;
    strValue.Trim();
    if (strValue.IsEmpty())
        return nDefault;
    // Text that does not begin with a number reads as 0 and then faces the range check like any
    // other value.
    const int n = _wtoi(strValue);
    return n < nMin || n > nMax ? nDefault : n;
}

CString Decimal(int n)
{
    CString strText;
    strText.Format(L"%d", n);
    return strText;
}

} // namespace

BOOL CShelfSettings::Read(CSettings& setup, const CString& strDefaultFolder)
{
    if (!setup.Get())
        return FALSE;
    CString strFolder;
    setup.Get()->GetValue({L"setup", L"library", L"local"}, strFolder);
    strFolder.Trim();
    if (strFolder.IsEmpty())
    {
        strFolder = strDefaultFolder;
        setup.Change([&](CXmlDocument& doc) { return doc.SetValue({L"setup", L"library", L"local"}, strFolder) != 0; });
    }
    // The copy read, also when writing the folder failed.
    if (!setup.Get())
        return FALSE;
    // Taken after Change, since the document may be a different one by then.
    const CXmlDocument& doc = *setup.Get();
    m_strFolder = strFolder;
    m_nCovers = ReadNumber(doc, L"cover", 24, CLibrarySetupDlg::kMinCovers, CLibrarySetupDlg::kMaxCovers);
    m_nDetails = ReadNumber(doc, L"details", 10, CLibrarySetupDlg::kMinDetails, CLibrarySetupDlg::kMaxDetails);
    // The full int range turns the range check off here and leaves the judgement of the options to
    // ChosenOrDefault.
    m_nSearchOptions =
        CFindBookDlg::ChosenOrDefault(ReadNumber(doc, L"find", CFindBookDlg::kDefaultOptions, INT_MIN, INT_MAX));
    return TRUE;
}

void CShelfSettings::Write(CSettings& setup) const
{
    setup.Change([this](CXmlDocument& doc) {
        doc.SetValue({L"setup", L"library", L"local"}, m_strFolder);
        doc.SetValue({L"setup", L"library", L"cover"}, Decimal(m_nCovers));
        doc.SetValue({L"setup", L"library", L"details"}, Decimal(m_nDetails));
        doc.SetValue({L"setup", L"library", L"find"}, Decimal(m_nSearchOptions));
        return true;
    });
}
