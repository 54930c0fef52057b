/*
 * Keeps the records in one array, with zeroed spare ones behind those in use. Add fills the next
 * spare record and moves to a larger array when few are left; RemoveAt and Truncate zero what they
 * give up, so the tail stays clean for readers. Records are moved as raw memory, so LibraryRecord
 * must remain plain data. None of these methods touches the modified flag; that is left to the
 * caller.
 */
#include "Library.h"

#include "BareName.h"

#include <cstring>
#include <new>

CLibrary::CLibrary() = default;

CLibrary::~CLibrary() = default;

void CLibrary::Clear()
{
    m_pRecords.reset();
    m_nCount = 0;
    m_nCapacity = 0;
}

BOOL CLibrary::Allocate(int nCount)
{
    Clear();
    if (nCount < 0)
        nCount = 0;
    const int nCapacity = nCount + kSpareRecords;
    m_pRecords.reset(new (std::nothrow) LibraryRecord[static_cast<size_t>(nCapacity)]);
    if (!m_pRecords)
        return FALSE;
    memset(m_pRecords.get(), 0, sizeof(LibraryRecord) * static_cast<size_t>(nCapacity));
    m_nCount = nCount;
    m_nCapacity = nCapacity;
    return TRUE;
}

BOOL CLibrary::Add(const LibraryRecord& record)
{
    if (!m_pRecords && !Allocate(0))
        return FALSE;
    // With capacity 1024, the record that makes 1023 still fits; the next call grows to 2048
    // first. If that fails, the old array is untouched.
    if (m_nCount + 1 >= m_nCapacity)
    {
        const int nCapacity = m_nCapacity + kSpareRecords;
        std::unique_ptr<LibraryRecord[]> pRecords(new (std::nothrow) LibraryRecord[static_cast<size_t>(nCapacity)]);
        if (!pRecords)
            return FALSE;
        memset(pRecords.get(), 0, sizeof(LibraryRecord) * static_cast<size_t>(nCapacity));
        memcpy(pRecords.get(), m_pRecords.get(), sizeof(LibraryRecord) * static_cast<size_t>(m_nCount));
        m_pRecords = std::move(pRecords);
        m_nCapacity = nCapacity;
    }
    m_pRecords[m_nCount++] = record;
    return TRUE;
}

CString CLibrary::FieldText(const WCHAR* pField, int nUnits)
{
    // A File field with all 32 units used has no terminator and yields 32 characters.
    return CString(pField, static_cast<int>(wcsnlen(pField, static_cast<size_t>(nUnits))));
}

BOOL CLibrary::BookPath(const CString& strFolder, const LibraryRecord& record, CString& strPath)
{
    strPath.Empty();
    const CString strFile = FileOf(record);
    if (!IsBareFileName(strFile.GetString(), static_cast<size_t>(strFile.GetLength())))
        return FALSE;
    strPath = strFolder + L"\\" + strFile;
    return TRUE;
}

BOOL CLibrary::RemoveAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCount)
        return FALSE;
    // Taking record 3 out of 10 moves 6 down; taking the last moves none.
    memmove(&m_pRecords[nIndex], &m_pRecords[nIndex + 1],
            sizeof(LibraryRecord) * static_cast<size_t>(m_nCount - nIndex - 1));
    --m_nCount;
    memset(&m_pRecords[m_nCount], 0, sizeof(LibraryRecord));
    return TRUE;
}

void CLibrary::Truncate(int nCount)
{
    if (nCount < 0)
        nCount = 0;
    if (nCount >= m_nCount)
        return;
    memset(&m_pRecords[nCount], 0, sizeof(LibraryRecord) * static_cast<size_t>(m_nCount - nCount));
    m_nCount = nCount;
}
