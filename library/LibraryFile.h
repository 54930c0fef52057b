// library.xml: reads the books of a library folder into a CLibrary and
// writes them back, line by line, through a work file beside it.
#pragma once

#include "Library.h"
#include "XmlFile.h"

class CLibraryFile : public CXmlFile
{
public:
    enum ReadResult
    {
        READ_OK = 0,
        READ_NO_PATH = 1,
        READ_CANNOT_OPEN = 4,
        READ_BAD_VERSION = 5,
        READ_BAD_ENCODING = 6,
        READ_BAD_ROOT = 7,
        READ_NO_MEMORY = 100,
        READ_UI_BEFORE_COUNT = 101,
    };
    enum WriteResult
    {
        WRITE_OK = 0,
        WRITE_NO_PATH = 1,
        WRITE_NO_ARRAY = 2,
        WRITE_CANNOT_CREATE = 3, // no work file beside the library
        WRITE_FAILED = 4,        // the work file could not be written whole
        WRITE_CANNOT_REPLACE = 5,
    };
    // The count element sizes an allocation: it is held to what the file
    // can hold (an element "<ui></ui>" takes 9 bytes) and to this cap.
    static constexpr int kMaxBooks = 200000;
    static constexpr int kMinRecordBytes = 9;

    CLibraryFile();
    ~CLibraryFile() override;

    // The old records are freed first; after a failure the library is empty.
    // The count is that of the books the file lists, whatever its count
    // element claims. A file damaged part way is read up to the damage
    // (READ_OK, GetDamage() nonzero) without a message: the caller tells.
    int Read(LPCTSTR lpszPath, CLibrary& library);
    // The reader's result (CXmlFile::ReadResult) at the damage that ended
    // the last Read, 0 when none did.
    int GetDamage() const { return m_nDamage; }
    // The old file stays as it was unless the whole new one was written.
    int Write(LPCTSTR lpszPath, const CLibrary& library);

private:
    enum class Step
    {
        Next,
        Stop,
    };
    Step ReadField(const CString& strField, int nCurrent, CLibrary& library);
    int BoundCount(int nCount) const;
    int WriteRecords(const CLibrary& library);
    void NoteDamage(int nResult);

    int m_nDamage = 0;
};
