// CFileFind: walks the files that match a path pattern.
//
//   CFileFind finder;
//   BOOL more = finder.FindFile(L"C:\\dir\\*.xml");
//   while (more) {
//       more = finder.FindNextFile();  // the last match returns FALSE
//       ... finder.GetFilePath() ...
//   }
#pragma once

#include "AfxString.h"

#include <commdlg.h> // its GetFileTitle macro renames the member alike in every unit

class CFileFind
{
public:
    CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    virtual ~CFileFind();

    // Starts a search; nullptr means "*.*" in the current folder.
    BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
    // Makes the next match current; FALSE when it is the last one.
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const; // the name without its extension
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const;
    BOOL IsDots() const;

private:
    HANDLE m_hContext;
    bool m_bHasNext;
    bool m_bHasCurrent;
    WIN32_FIND_DATAW m_next;
    WIN32_FIND_DATAW m_current;
    CString m_strRoot; // folder of the matches, with a backslash
};
