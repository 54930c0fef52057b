// The bookshelf's part of setup.xml (section library): the library folder,
// the page sizes of the cover and details views and the search options.
#pragma once

#include "AfxCore.h"
#include "FindBookDlg.h"

class CSettings;

class CShelfSettings
{
public:
    // Reads the settings of a setup.xml; out-of-range numbers keep their
    // defaults. An empty library folder becomes the program folder's
    // library\, which is written back at once. FALSE when the file cannot
    // be read: the values keep their defaults.
    BOOL Read(CSettings& setup, const CString& strDefaultFolder);
    // Writes the four values into the setup.xml, leaving the rest as it is.
    void Write(CSettings& setup) const;

    CString m_strFolder;
    int m_nCovers = 24;
    int m_nDetails = 10;
    int m_nSearchOptions = CFindBookDlg::kDefaultOptions;
};
