#pragma once

#include "AfxCore.h"

#include <string>

// Small stateless helpers shared by every deliverable.
class CUtility
{
public:
    virtual ~CUtility();

    // The program folder, ending in a backslash.
    void GetExeDir(CString& strDir) const;
    // The system's temporary folder, ending in a backslash.
    void GetTempDir(CString& strDir) const;
    // True when a file search finds the path (wildcards allowed).
    BOOL FileExists(LPCTSTR lpszPath) const;
    // Size in bytes (its low 32 bits) of the file a search finds at the
    // path; 0 when none is found.
    DWORD GetFileLength(LPCTSTR lpszPath) const;
    // Reads a whole file of at most nMaxBytes into bytes; false when it is
    // missing, unreadable or larger (bytes is then unspecified).
    BOOL ReadWholeFile(LPCTSTR lpszPath, ULONGLONG nMaxBytes, std::string& bytes) const;
    // Reads comma-separated decimal integers into at most nCount items of
    // pValues; returns the number stored.
    int ParseIntList(LPCTSTR lpszText, int* pValues, int nCount) const;
    // Sets a REG_SZ (text with terminator) or REG_DWORD (four bytes) value,
    // creating the key when needed. 0 done, else a RegistryResult.
    enum RegistryResult
    {
        REGISTRY_NO_KEY = 1, // key cannot be opened or created
        REGISTRY_WRONG_TYPE = 2,
        REGISTRY_NOT_SET = 3,
    };
    int WriteRegistry(HKEY hRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName, DWORD dwType, LPCVOID pData) const;
    // Writes resource nID of type lpszType from the current resource module
    // to a new file of a name no other call uses in the temporary folder;
    // strName holds the name to end it with and receives the full path. The
    // caller deletes the file. 0 done, else an ExportResult (strName emptied
    // when the file cannot be written).
    enum ExportResult
    {
        EXPORT_NOT_FOUND = 1,
        EXPORT_NOT_LOCKED = 2,
        EXPORT_NOT_WRITTEN = 3,
    };
    int ResourceToTempFile(UINT nID, LPCTSTR lpszType, CString& strName) const;
    // A new, empty work file beside lpszTarget (in its folder, so putting it
    // in place is a rename); false when none can be made.
    BOOL MakeWorkFileBeside(LPCTSTR lpszTarget, LPCTSTR lpszPrefix, CString& strWork) const;
    // Moves a complete work file over lpszTarget. When bComplete is false or
    // the move fails, the work file is deleted, the target is as it was and
    // the answer is false.
    BOOL PutWorkFileInPlace(LPCTSTR lpszWork, LPCTSTR lpszTarget, BOOL bComplete) const;
    // A new, unique, empty file in the temporary folder ("tmp" prefix).
    void MakeTempFileName(CString& strPath) const;
    // Replaces every occurrence of lpszFind; returns the number of replacements.
    int ReplaceAll(CString& strText, LPCTSTR lpszFind, LPCTSTR lpszReplace) const;
    // The scrapbook: ten texts (slots 0 to 9) in "_scb.tmp" of the temporary
    // folder, shared by every editor process; each text is its UTF-16LE code
    // units and a zero unit. A missing file or a shorter one has empty slots.
    // A damaged file (an odd number of bytes, more than ten texts, or too
    // large to read) is not taken for slots: loading says so and gives an
    // empty text; storing starts a new scrapbook holding only the stored
    // slot and says so. The file is replaced whole, through a work file.
    enum ScrapResult
    {
        SCRAP_DAMAGED = 1,     // the file was damaged (the user has been told)
        SCRAP_NOT_WRITTEN = 2, // the new file could not be written; nothing changed
        SCRAP_NO_SLOT = 3,     // slot outside 0 to 9
    };
    int SaveScrap(int nSlot, LPCTSTR lpszText) const;
    int LoadScrap(int nSlot, CString& strText) const;
    // In-place conversion between Simplified and Traditional characters.
    void ToTraditional(CString& strText) const;
    void ToSimplified(CString& strText) const;
};
