// The sizes of the books in a library folder, read in one walk of the
// folder: a listing asks each of its books here, so that it costs the same
// per book however many books the library holds. Remarks saved into a book
// change its size, so the walk is made again for every listing.
#pragma once

#include "AfxCore.h"
#include "Library.h"

#include <string>
#include <unordered_map>

class CBookSizes
{
public:
    // The files of the folder (with or without its trailing backslash) and
    // their sizes; what was read before is forgotten. A folder that cannot
    // be read leaves none.
    void Read(const CString& strFolder);
    // Gives the record the size of its file. A book whose file is gone, or
    // whose name could not name a file of the folder, keeps the size
    // recorded, as does one too large for the record. TRUE when the size
    // came from the file.
    BOOL Refresh(LibraryRecord& record) const;

private:
    // Sizes by name in capitals: the file system finds "a.ovk" as "A.OVK".
    std::unordered_map<std::wstring, unsigned long long> m_sizes;
};
