// The editor's plug-in table: the entries of a language folder's
// PlugIns.xml, in file order, from which the New menu is built.
#pragma once

#include "AfxCore.h"

#include <vector>

struct PlugInEntry
{
    WCHAR szTypeWord[8] = {}; // the element name cut to 7 characters
    int nType = 0;
    CString strName;
    CString strFile;
};

class CPlugInTable
{
public:
    // The New menu's commands run from kFirstCommand to kFirstCommand + 99.
    static constexpr int kMaxEntries = 100;

    // Read results besides 0.
    enum ReadResult
    {
        NO_TABLE = 1,        // the file cannot be opened as XML
        BAD_DECLARATION = 2, // not version "1.0" or not UTF-8
        NOT_A_TABLE = 3,     // the root element is not "plug"
        TOO_MANY = 4,        // more than kMaxEntries entries
    };

    // Reads the table; the entries read before a token that cannot be read
    // stay (after a box naming the last name or text read).
    int Read(LPCTSTR lpszPath);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const PlugInEntry& GetEntry(int nIndex) const { return m_entries[static_cast<size_t>(nIndex)]; }
    void RemoveAll() { m_entries.clear(); }

private:
    std::vector<PlugInEntry> m_entries;
};
