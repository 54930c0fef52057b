// The books of one library folder as library.xml lists them: records in file
// order with room for more after the used ones, and the flag that says the
// list changed since it was read.
#pragma once

#include "AfxCore.h"

#include <memory>

// One book of the library.
struct LibraryRecord
{
    WCHAR File[32];   // file name inside the library folder; no terminator when full
    WCHAR Name[64];   // book name
    WCHAR Author[32]; // author
    INT32 Size;       // bytes of the book file
    INT32 Class;      // category class (a class identifier of sort.xml)
    BYTE Pass;        // the book information's Pass byte
};

class CLibrary
{
public:
    // Records kept free after the used ones when the array is made or grows.
    static constexpr int kSpareRecords = 1024;

    CLibrary();
    virtual ~CLibrary();
    CLibrary(const CLibrary&) = delete;
    CLibrary& operator=(const CLibrary&) = delete;

    // Frees the records: no array, count and capacity 0.
    void Clear();
    // A zeroed array of nCount + kSpareRecords records whose first nCount are
    // in use; FALSE (and no array) when it cannot be had.
    BOOL Allocate(int nCount);
    // Appends a record, growing the array so that a zeroed record always
    // follows the used ones; FALSE when it cannot grow.
    BOOL Add(const LibraryRecord& record);
    // Takes record nIndex out; the following ones move down. FALSE when
    // there is no such record.
    BOOL RemoveAt(int nIndex);
    // Keeps the first nCount records (when fewer are used, nothing changes);
    // the others are zeroed.
    void Truncate(int nCount);

    BOOL HasArray() const { return m_pRecords != nullptr; }
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return m_nCapacity; }
    LibraryRecord& operator[](int nIndex) { return m_pRecords[nIndex]; }
    const LibraryRecord& operator[](int nIndex) const { return m_pRecords[nIndex]; }

    BOOL IsModified() const { return m_bModified; }
    void SetModified(BOOL bModified) { m_bModified = bModified; }

    // Text fields, read no further than their width.
    static CString FieldText(const WCHAR* pField, int nUnits);
    static CString FileOf(const LibraryRecord& record) { return FieldText(record.File, 32); }
    static CString NameOf(const LibraryRecord& record) { return FieldText(record.Name, 64); }
    static CString AuthorOf(const LibraryRecord& record) { return FieldText(record.Author, 32); }

    // Path of a record's book in the folder (no trailing backslash); FALSE
    // when its file name is not a bare file name, so that no name from the
    // file can reach outside the folder.
    static BOOL BookPath(const CString& strFolder, const LibraryRecord& record, CString& strPath);

private:
    std::unique_ptr<LibraryRecord[]> m_pRecords;
    int m_nCount = 0;
    int m_nCapacity = 0;
    BOOL m_bModified = FALSE;
};
