#include "BookMatcher.h"

#include "BookInfo.h"
#include "FindBookDlg.h"
#include "PageMarkup.h"
#include "ShelfTextSearch.h"

namespace {

// Page files above this are not searched: they would not fit in memory as
// text twice over.
const ULONGLONG kMaxPageFileBytes = 256ull * 1024 * 1024;

} // namespace

void CBookMatcher::Start(const CString& strFolder, int nOptions)
{
    m_strFolder = strFolder;
    m_nOptions = nOptions;
}

void CBookMatcher::Release()
{
    m_buffers = Buffers();
}

BOOL CBookMatcher::Match(const LibraryRecord& record, const CString& strText, CString& strExcerpt, int& nHits,
                         BOOL& bLookedAt)
{
    const int nOptions = m_nOptions;
    bLookedAt = FALSE;
    if (!(nOptions & CFindBookDlg::FIND_FULLTEXT))
    {
        bLookedAt = TRUE;
        if ((nOptions & CFindBookDlg::FIND_NAME) && CLibrary::NameOf(record).Find(strText) >= 0)
            return TRUE;
        if ((nOptions & CFindBookDlg::FIND_AUTHOR) && CLibrary::AuthorOf(record).Find(strText) >= 0)
            return TRUE;
        if (!(nOptions & (CFindBookDlg::FIND_KEYWORD | CFindBookDlg::FIND_BRIEF)))
            return FALSE;
        CString strBook;
        CBookInfo book;
        if (!CLibrary::BookPath(m_strFolder, record, strBook) || !m_folder.ReadInfo(strBook, book))
        {
            bLookedAt = FALSE;
            return FALSE;
        }
        if ((nOptions & CFindBookDlg::FIND_KEYWORD) && CLibrary::FieldText(book.m_Info.KeyWord, 32).Find(strText) >= 0)
            return TRUE;
        return (nOptions & CFindBookDlg::FIND_BRIEF) && CLibrary::FieldText(book.m_Info.Brief, 320).Find(strText) >= 0;
    }

    // Full text: the book's main page file, decoded and without its markup.
    CString strBook;
    CBookInfo book;
    if (!CLibrary::BookPath(m_strFolder, record, strBook) || !m_folder.ReadInfo(strBook, book))
        return FALSE;
    // One set of buffers serves every book: a page's megabytes are not
    // allocated anew for each.
    std::string& bytes = m_buffers.bytes;
    if (!CEntryFolder::ReadEntry(strBook, CLibrary::FieldText(book.m_Info.FileName, 32), bytes) ||
        bytes.size() > kMaxPageFileBytes)
        return FALSE;
    CString& strPage = m_buffers.page;
    // A byte-order mark decides, else the book's character set; the record
    // is this book's alone, so the decoder may note the set it found.
    if (!DecodePageText(bytes.data(), bytes.size(), book.m_Info.CharSet, strPage))
        return FALSE;
    bLookedAt = TRUE;
    strExcerpt = strText;
    StripPageMarkup(strPage.GetString(), strPage.GetLength(), 0, m_buffers.plain);
    nHits = CShelfTextSearch::CountHits(m_buffers.plain, strExcerpt, (nOptions & CFindBookDlg::FIND_COUNT) != 0);
    return nHits > 0;
}
