/*
 * Fills the entry list from an XML file by pulling one token after another in a single loop. A
 * file, name or type element sets a field of the newest entry, and any other start tag except plug
 * opens a new entry, so an entry's own tag must come before its fields. strLast follows the names
 * and texts read, for the box shown when a token fails; the result is then still 0.
 */
#include "PlugInTable.h"

#include "AfxMsgBox.h"
#include "XmlDamageReport.h"
#include "XmlFile.h"

#include <cwchar>

int CPlugInTable::Read(LPCTSTR lpszPath)
{
    // Emptied first, so a read that fails early leaves no entries of a former table.
    m_entries.clear();
    CXmlFile xml;
    if (xml.Open(lpszPath) != 0)
    {
        ReportXmlTagFault(xml.GetFault());
        return NO_TABLE;
    }
    if (xml.GetVersion() != L"1.0" || xml.GetEncoding().CompareNoCase(L"UTF-8") != 0)
        return BAD_DECLARATION;
    if (xml.GetRootName() != L"plug")
        return NOT_A_TABLE;

    CString strName, strLast;
    CStringArray arrAttributes;
    int nKind = 0;
    for (;;)
    {
        if (xml.NextElement(strName, arrAttributes, nKind) != 0)
        {
            // What was read so far stays usable; the box says where it broke.
            ReportXmlTagFault(xml.GetFault());
            AfxMessageBox(strLast, MB_OK);
            break;
        }
        if (nKind == XT_TEXT)
            strLast = strName;
        if (nKind == XT_END && strName == L"plug")
            break;
        if (nKind != XT_START && nKind != XT_EMPTY)
            continue;
        strLast = strName;
        if (strName == L"file" || strName == L"name" || strName == L"type")
        {
            const CString strField = strName;
            if (xml.NextElement(strName, arrAttributes, nKind) != 0)
            {
                ReportXmlTagFault(xml.GetFault());
                AfxMessageBox(strLast, MB_OK);
                break;
            }
            if (nKind == XT_TEXT)
                strLast = strName;
            // A field whose next token is not text, or one ahead of the first entry, is dropped.
            if (nKind != XT_TEXT || m_entries.empty())
                continue;
            PlugInEntry& entry = m_entries.back();
            if (strField == L"file")
                entry.strFile = strName;
            else if (strField == L"name")
                entry.strName = strName;
            else
                entry.nType = static_cast<int>(wcstol(strName.GetString(), nullptr, 10));
            continue;
        }
        if (strName == L"plug")
            continue;
        // Checked before the push: at the 101st entry the first 100 stay in the list.
        if (static_cast<int>(m_entries.size()) >= kMaxEntries)
            return TOO_MANY;
        PlugInEntry entry;
        // At most 7 characters go into the zeroed array of 8, so the last one stays the
        // terminator.
        wcsncpy(entry.szTypeWord, strName.GetString(), 7);
        m_entries.push_back(entry);
    }
    return 0;
}
