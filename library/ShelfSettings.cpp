#include "ShelfSettings.h"

#include "LibrarySetupDlg.h"
#include "XmlDocument.h"

#include <climits>

namespace {

// A setting read as a decimal number; out-of-range values keep the default.
int ReadNumber(const CXmlDocument& doc, LPCTSTR lpszKey, int nDefault, int nMin, int nMax)
{
    CString strValue;
    if (!doc.GetValue({L"setup", L"library", lpszKey}, strValue))
        return nDefault;
    strValue.Trim();
    if (strValue.IsEmpty())
        return nDefault;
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

BOOL CShelfSettings::Read(const CString& strSetup, const CString& strDefaultFolder)
{
    CXmlDocument doc;
    if (doc.Open(strSetup) != 0 || doc.Parse() != 0)
        return FALSE;
    CString strFolder;
    doc.GetValue({L"setup", L"library", L"local"}, strFolder);
    strFolder.Trim();
    if (strFolder.IsEmpty())
    {
        strFolder = strDefaultFolder;
        doc.Close();
        if (doc.SetValue({L"setup", L"library", L"local"}, strFolder))
            doc.Save();
    }
    m_strFolder = strFolder;
    m_nCovers = ReadNumber(doc, L"cover", 24, CLibrarySetupDlg::kMinCovers, CLibrarySetupDlg::kMaxCovers);
    m_nDetails = ReadNumber(doc, L"details", 10, CLibrarySetupDlg::kMinDetails, CLibrarySetupDlg::kMaxDetails);
    m_nSearchOptions = ReadNumber(doc, L"find", 0, INT_MIN, INT_MAX);
    return TRUE;
}

void CShelfSettings::Write(const CString& strSetup) const
{
    CXmlDocument doc;
    if (doc.Open(strSetup) != 0 || doc.Parse() != 0)
        return;
    doc.Close();
    doc.SetValue({L"setup", L"library", L"local"}, m_strFolder);
    doc.SetValue({L"setup", L"library", L"cover"}, Decimal(m_nCovers));
    doc.SetValue({L"setup", L"library", L"details"}, Decimal(m_nDetails));
    doc.SetValue({L"setup", L"library", L"find"}, Decimal(m_nSearchOptions));
    doc.Save();
}
