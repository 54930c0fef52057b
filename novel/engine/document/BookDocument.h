// One open book of a page view, made when the view opens a page file or a
// book container and dropped when the view closes it.
//
// It owns what the open road reads once, so that no later road reads it
// again: the name of the container (the view's binder, loaded for the
// view's whole life, does the reading), the book information taken out of
// it and parsed once, the decoded page text until the layout takes it, the
// remark entry's name, the work folder with every file taken out into it,
// and the bytes of each entry taken out. Each call into the container
// library opens the container file and decodes an entry, and the pages of a
// book ask for the same backgrounds, patterns and pictures spread after
// spread: Fetch answers them from memory (bounded) or from the entry's one
// extraction. A file a page needs as a file (a picture, a movie, a table) is
// still written into the work folder and deleted when the page is left; a
// copy of an entry held in memory is written from there.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "AfxCore.h"
#include "BookInfo.h"
#include "DozazBinder.h"

class CBookDocument
{
public:
    // The binder outlives the document.
    explicit CBookDocument(CDozazBinder& binder);
    ~CBookDocument();
    CBookDocument(const CBookDocument&) = delete;
    CBookDocument& operator=(const CBookDocument&) = delete;

    // Open results besides 0 (the page views' OpenDocument results).
    enum OpenResult
    {
        OPEN_LOOSE_UNREADABLE = 3, // loose page file cannot be opened
        OPEN_NO_ENTRY_NAME = 4,    // the container names no page file
        OPEN_ENTRY_UNREADABLE = 5, // page entry cannot be extracted or read
        OPEN_INFO_ERROR_BASE = 10, // + the information parser's nonzero code
        OPEN_INFO_TOO_LONG = 11,   // as the parser's "cannot be read"
    };
    // Reads the book information (a container's) and the page text:
    // lpszEntry names the page entry instead of the information's FileName.
    int Open(LPCTSTR lpszPath, LPCTSTR lpszEntry);

    const CString& GetPath() const { return m_strPath; }
    BOOL IsContainer() const { return m_bContainer; }
    // The page entry of a container, the file name of a loose page file.
    const CString& GetEntry() const { return m_strEntry; }
    // The record as the container's information (or the loose file) gives
    // it, before the page's HEAD.
    const CBookInfo& GetBook() const { return m_book; }
    // The page text, decoded; the layout takes it.
    std::wstring TakeText() { return std::move(m_text); }
    // A container's remark entry: the page entry's name up to its last '.',
    // then ".rmk"; empty for a loose book or a name that is no bare name.
    const CString& GetRemarkEntry() const { return m_strRemarkEntry; }
    // The remark file of a book's file or entry: its name up to the last '.'
    // of the file part, then ".rmk" (a loose book's remarks lie beside it).
    static CString RemarkNameOf(const CString& strName);

    // FetchFile results: where the named file is now.
    enum FetchResult
    {
        FETCH_BESIDE = 0,    // beside a loose page file: the book's own, kept
        FETCH_WORK_COPY = 1, // written into the work folder: the caller deletes it
        FETCH_NONE = 2,      // no name, a name that is no bare file name, or no such file
    };
    // Turns a file name of the page into the path of a local file; for
    // FETCH_NONE the name is emptied.
    int FetchFile(CString& strName);
    // The bytes of a named file of the book, from memory or from its one
    // extraction; null when there is none.
    std::shared_ptr<const std::string> Fetch(const CString& strName);

    // Takes an entry out into the work folder and keeps nothing of it (the
    // remark file, which the view writes back): its path, empty when there
    // is none.
    CString TakeOut(const CString& strName) { return ExtractEntry(strName); }

    // The work folder, made on first need (unique per document).
    BOOL EnsureWorkDir();
    const CString& GetWorkDir() const { return m_strWorkDir; }
    // A work copy to delete with the others (when the page is left).
    void ListExtracted(const CString& strPath) { m_arrExtracted.Add(strPath); }
    // The page is left: its work copies go once the next page is drawn,
    // which fetches again those it shares with this one and finds them
    // there (DropUnfetched deletes the rest).
    void LeavePage();
    void DropUnfetched();
    // Deletes every work copy listed; the folder stays.
    void DeleteExtracted();

    // An entry larger than this is not kept in memory, and no more than
    // kKeptBytes are kept in all.
    static const size_t kMaxKeptEntry = 16u << 20;
    static const size_t kKeptBytes = 64u << 20;
    // A container file up to this size is taken out whole when it opens,
    // in one call; a larger one entry by entry as its pages ask.
    static const ULONGLONG kWholeContainerBytes = 32u << 20;

private:
    int ReadContainer(LPCTSTR lpszEntry);
    // Takes every entry out at once and keeps their bytes (the page and
    // remark entries' copies stay for the open road); false when the
    // container is too large for that or the call failed.
    BOOL TakeOutWhole();
    // Takes an entry out into the work folder: its path, empty on failure.
    CString ExtractEntry(const CString& strName);
    void Keep(const CString& strKey, std::shared_ptr<const std::string> bytes);

    CDozazBinder& m_binder;
    CString m_strPath;
    BOOL m_bContainer = FALSE;
    CString m_strEntry;
    CBookInfo m_book;
    std::wstring m_text;
    CString m_strRemarkEntry;
    CString m_strWorkDir;
    CStringArray m_arrExtracted;
    // Copies of the page left, by path in capitals.
    std::map<std::wstring, CString> m_left;
    // Entry bytes by the entry's name in capitals (the container's names
    // differ only in more than capitals); a null entry is missing.
    std::map<std::wstring, std::shared_ptr<const std::string>> m_kept;
    size_t m_nKeptBytes = 0;
    // Every entry was taken out at open: a name neither kept nor too large
    // to keep is no entry of the book.
    BOOL m_bWhole = FALSE;
    std::map<std::wstring, bool> m_tooLarge;
};
