/*
 * Fills a book information record from a page or a BookMessage document and packs the main page's
 * folder with it. Make checks the entry name, the type and shared names in that order; after these
 * it stamps the record, turns it into bytes through a temporary file and hands them to the binder.
 * The record lives as long as the maker, so an earlier Import serves a later Make.
 */
#include "BookMaker.h"

#include "DozazBinder.h"
#include "PackRules.h"
#include "PageMarkup.h"
#include "Resource.h"
#include "FileFacts.h"
#include "WholeFile.h"

namespace {

// 16777216 bytes, the limit for an imported file and for the work file read back in RecordBytes.
const DWORD kMaxImportBytes = 16u << 20;

} // namespace

UINT CreateFailureText(int nResult)
{
    switch (nResult)
    {
    case CREATE_NOT_WRITTEN:
        return IDS_KESTRUM_CREATE_NOT_WRITTEN;
    case CREATE_BAD_ARGUMENT:
        return IDS_KESTRUM_CREATE_BAD_ARGUMENT;
    case DOZAZ_CREAT_NO_FOLDER:
        return IDS_KESTRUM_CREATE_NO_FOLDER;
    case CREATE_FILE_UNREADABLE:
        return IDS_KESTRUM_CREATE_FILE_UNREADABLE;
    case DOZAZ_CREAT_INFO_FAILED:
        return IDS_KESTRUM_CREATE_INFO_FAILED;
    case DOZAZ_CREAT_TOO_LARGE:
        return IDS_KESTRUM_CREATE_TOO_LARGE;
    case DOZAZ_CREAT_DUPLICATE_NAME:
        return IDS_KESTRUM_CREATE_SHARED_NAME;
    case CREATE_NO_LIBRARY:
        return IDS_KESTRUM_CREATE_NO_LIBRARY;
    default:
        return IDS_KESTRUM_CREATE_UNKNOWN;
    }
}

CString CreateFailureSubject(int nResult, const CString& strTarget, const CString& strMainFile)
{
    switch (nResult)
    {
    case CREATE_NOT_WRITTEN:
    case DOZAZ_CREAT_TOO_LARGE:
        return strTarget;
    case DOZAZ_CREAT_NO_FOLDER:
    case CREATE_FILE_UNREADABLE:
    case DOZAZ_CREAT_DUPLICATE_NAME:
        return MainPageFolder(strMainFile);
    default:
        return CString();
    }
}

ImportResult CBookMaker::Import(LPCTSTR lpszPath, ImportKind* pKind)
{
    std::string bytes;
    if (!lpszPath || !*lpszPath)
        return IMPORT_NO_FILE;
    if (!ReadWholeFile(lpszPath, kMaxImportBytes, bytes))
        return IMPORT_UNREADABLE;
    size_t nStart = 0;
    const ImportKind kind = ClassifyImport(bytes, nStart);
    if (pKind)
        *pKind = kind;
    if (kind == IMPORT_BOOK_MESSAGE)
    {
        // Reading starts behind a UTF-8 mark: with one, nStart is 3 and the length three bytes
        // less.
        const int nRead = m_info.ReadBookMessage(bytes.data() + nStart, static_cast<int>(bytes.size() - nStart));
        return nRead == 0 ? IMPORT_DONE : IMPORT_UNREADABLE;
    }
    // A byte-order mark decides, otherwise the system code page.
    INT32 charSet = 0;
    CString strText;
    if (!DecodePageText(bytes.data(), bytes.size(), charSet, strText))
        return IMPORT_UNREADABLE;
    ReadBookHead(m_info, strText);
    // PrepareRecord later overwrites this with the mode of the make step.
    m_info.m_Info.Pass = 255;
    return IMPORT_DONE;
}

BOOL CBookMaker::HasType() const
{
    return m_info.m_Info.Type[0] != 0;
}

void CBookMaker::PrepareRecord(const SYSTEMTIME& today, const CString& strEntryName, int nMode)
{
    BookInfoRecord& r = m_info.m_Info;
    SetBookInfoText(r.FileName, 32, strEntryName, strEntryName.GetLength());
    r.Pass = static_cast<BYTE>(nMode);
    r.CreatDate = BookCreationDate(today);
    r.BookNumber = 0;
    // Zero counts as not set: a language or character set already in the record stays, otherwise
    // the system's is taken.
    if (r.Language == 0)
        r.Language = ::GetSystemDefaultLangID();
    if (r.CharSet == 0)
        r.CharSet = static_cast<INT32>(::GetACP());
    SetBookInfoText(r.BookMan, 32, L"", 0);
}

BOOL CBookMaker::RecordBytes(std::string& bytes) const
{
    // A work file of its own: two tools, or the tool and a reader, may make
    // books at the same time.
    CString strWork;
    MakeTempFileName(strWork);
    if (strWork.IsEmpty())
        return FALSE;
    // Each step runs only if the one before it succeeded, and an empty work file counts as a
    // failure. The file is deleted either way.
    const bool ok =
        m_info.WriteBookMessage(strWork) && ReadWholeFile(strWork, kMaxImportBytes, bytes) && !bytes.empty();
    ::DeleteFileW(strWork);
    return ok;
}

int CBookMaker::Make(CDozazBinder& binder, LPCTSTR lpszTarget, const CString& strMainFile, int nMode,
                     const SYSTEMTIME& today, BookMakeReport& report)
{
    // Refused before anything is written: the record's FileName must name
    // the entry the container will store.
    CString strEntry;
    if (!MainPageEntryName(strMainFile, strEntry))
        return BOOK_NAME_REFUSED;
    // The reader chooses the page engine by the type: a book without one
    // could not be opened.
    if (!HasType())
        report.autoImport = Import(strMainFile);
    // A failed import does not stop the step by itself; only a type still missing does. The
    // import's result is in the report for the log.
    if (!HasType())
        return BOOK_NO_TYPE;
    const CString strFolder = MainPageFolder(strMainFile);
    report.folder = InspectBookFolder(strFolder, lpszTarget);
    // Results returned before this point leave it FALSE, which tells the caller that the folder
    // report was not filled.
    report.bInspected = TRUE;
    if (!report.folder.shared.empty())
        return BOOK_NAMES_SHARED;
    PrepareRecord(today, strEntry, nMode);
    std::string info;
    if (!RecordBytes(info))
        return BOOK_NO_WORK_FILE;
    // The binder's result goes out unchanged, 0 for a book made; the refusals above are negative.
    return binder.Create(lpszTarget, strFolder, info.data(), static_cast<int>(info.size()), nMode);
}
