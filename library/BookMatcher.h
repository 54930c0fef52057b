// Whether a book of the library holds what a search looks for: in its
// record's name or author, in the key words or the brief of its book
// information, or in the full text of its main page file without the
// markup (with the excerpt around the first hit and the number of hits).
// One set of buffers and one container reader serve every book of a search.
#pragma once

#include "AfxCore.h"
#include "EntryFolder.h"
#include "Library.h"

#include <string>

class CBookMatcher
{
public:
    // A search in the books of a library folder with the search options.
    void Start(const CString& strFolder, int nOptions);
    // Whether the book matches; strExcerpt and nHits receive the excerpt
    // and the hit count of a full-text search. bLookedAt is FALSE for a
    // book whose information or page file could not be read: it is passed
    // over without a progress step.
    BOOL Match(const LibraryRecord& record, const CString& strText, CString& strExcerpt, int& nHits, BOOL& bLookedAt);
    // Frees the page buffers once the search is over.
    void Release();

private:
    CString m_strFolder;
    int m_nOptions = 0;
    CEntryFolder m_folder;
    // A book's page file, its text and its plain text.
    struct Buffers
    {
        std::string bytes;
        CString page;
        CString plain;
    } m_buffers;
};
