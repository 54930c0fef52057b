#include "BookMaker.h"

#include "DozazBinder.h"
#include "PackRules.h"
#include "PageMarkup.h"
#include "Utility.h"

namespace {

const DWORD kMaxImportBytes = 16u << 20;

} // namespace

void CBookMaker::Import(LPCTSTR lpszPath)
{
    std::string bytes;
    if (!lpszPath || !*lpszPath || !CUtility().ReadWholeFile(lpszPath, kMaxImportBytes, bytes))
        return;
    size_t nStart = 0;
    if (ClassifyImport(bytes, nStart) == IMPORT_BOOK_MESSAGE)
    {
        m_info.ReadBookMessage(bytes.data() + nStart, static_cast<int>(bytes.size() - nStart));
        return;
    }
    // A byte-order mark decides, otherwise the system code page.
    INT32 charSet = 0;
    CString strText;
    if (!DecodePageText(bytes.data(), bytes.size(), charSet, strText))
        return;
    ReadBookHead(m_info, strText);
    m_info.m_Info.Pass = 255;
}

void CBookMaker::PrepareRecord(const SYSTEMTIME& today, const CString& strEntryName, int nMode)
{
    BookInfoRecord& r = m_info.m_Info;
    SetBookInfoText(r.FileName, 32, strEntryName, strEntryName.GetLength());
    r.Pass = static_cast<BYTE>(nMode);
    r.CreatDate = BookCreationDate(today);
    r.BookNumber = 0;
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
    CUtility().MakeTempFileName(strWork);
    if (strWork.IsEmpty())
        return FALSE;
    const bool ok =
        m_info.WriteBookMessage(strWork) && CUtility().ReadWholeFile(strWork, kMaxImportBytes, bytes) && !bytes.empty();
    ::DeleteFileW(strWork);
    return ok;
}

int CBookMaker::Make(CDozazBinder& binder, LPCTSTR lpszTarget, const CString& strMainFile, int nMode,
                     const SYSTEMTIME& today)
{
    // Refused before anything is written: the record's FileName must name
    // the entry the container will store.
    CString strEntry;
    if (!MainPageEntryName(strMainFile, strEntry))
        return BOOK_NAME_REFUSED;
    PrepareRecord(today, strEntry, nMode);
    std::string info;
    if (!RecordBytes(info))
        return BOOK_NO_WORK_FILE;
    return binder.Create(lpszTarget, MainPageFolder(strMainFile), info.data(), static_cast<int>(info.size()), nMode);
}
