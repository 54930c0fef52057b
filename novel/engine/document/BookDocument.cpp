/*
 * Supplies a book's page text and the files it uses, either from a container or from a loose page
 * file and its folder. Open decides which. ReadContainer tries to unpack a container once: small
 * entries stay in memory in m_kept, the others are noted in m_tooLarge and unpacked on demand.
 * Fetch then gives bytes and FetchFile a path. Copies on disk share one work folder: LeavePage
 * sets aside those of the page just left, FetchFile can take them back, and DropUnfetched deletes
 * the rest.
 */
#include "BookDocument.h"

#include <algorithm>

#include "BareName.h"
#include "BookContainer.h"
#include "PageFile.h"
#include "Folders.h"
#include "WholeFile.h"

namespace {

// Interlocked, so that two documents opened on different threads of the process get different
// numbers; the first is 1.
int NextWorkDirNumber()
{
    static LONG s_nNext = 0;
    return static_cast<int>(InterlockedIncrement(&s_nNext));
}

// Upper case makes lookups ignore case, as Windows does for file names. m_left uses it on whole
// paths, the other maps on bare names.
std::wstring KeyOf(const CString& strName)
{
    CString strKey = strName;
    strKey.MakeUpper();
    return strKey.GetString();
}

} // namespace

CString CBookDocument::RemarkNameOf(const CString& strName)
{
    const int nDot = strName.ReverseFind(L'.');
    const int nSlash = strName.ReverseFind(L'\\');
    // A dot counts only behind the last backslash: page.txt gives page.rmk, while a.b\page gives
    // a.b\page.rmk.
    return (nDot > nSlash ? strName.Left(nDot) : strName) + L".rmk";
}

CBookDocument::CBookDocument(CDozazBinder& binder) : m_binder(binder)
{
    m_book.Clear();
}

CBookDocument::~CBookDocument()
{
    // RemoveDirectoryW takes only an empty folder, so the copies have to go first.
    DeleteExtracted();
    if (!m_strWorkDir.IsEmpty())
        RemoveDirectoryW(m_strWorkDir);
}

int CBookDocument::Open(LPCTSTR lpszPath, LPCTSTR lpszEntry)
{
    m_strPath = lpszPath;
    CBookContainer container(m_binder);
    const CBookContainer::Result infoRead = container.ReadBook(m_strPath, m_book);
    if (infoRead != CBookContainer::BOOK_NOT_CONTAINER)
    {
        m_bContainer = TRUE;
        if (infoRead == CBookContainer::BOOK_INFO_TOO_LONG)
            return OPEN_INFO_TOO_LONG;
        // The container's own error number is passed on, shifted by the base to keep it apart from
        // the other results.
        if (infoRead == CBookContainer::BOOK_NO_INFO)
            return OPEN_INFO_ERROR_BASE + container.GetInfoError();
        return ReadContainer(lpszEntry);
    }
    m_bContainer = FALSE;
    BookInfoRecord& info = m_book.m_Info;
    if (!ReadPageFile(m_strPath, info.CharSet, m_text))
        return OPEN_LOOSE_UNREADABLE;
    // Without a backslash ReverseFind gives -1, and Mid(0) takes the whole path as the name.
    m_strEntry = m_strPath.Mid(m_strPath.ReverseFind(L'\\') + 1);
    SetBookInfoText(info.FileName, 32, m_strEntry, m_strEntry.GetLength());
    info.Pass = 255;
    info.Word = static_cast<INT32>(m_text.size());
    return 0;
}

int CBookDocument::ReadContainer(LPCTSTR lpszEntry)
{
    BookInfoRecord& info = m_book.m_Info;
    CString strEntry = lpszEntry ? CString(lpszEntry) : CString(info.FileName, 32);
    // The name field may fill all 32 characters without a terminator, so it is taken at full width
    // and then cut at the first NUL.
    m_strEntry = strEntry.Left(static_cast<int>(wcsnlen(strEntry, strEntry.GetLength())));
    if (m_strEntry.IsEmpty())
        return OPEN_NO_ENTRY_NAME;
    // Checked before the name is joined to the work folder's path.
    if (!IsBareFileName(m_strEntry))
        return OPEN_ENTRY_UNREADABLE;
    const CString strRemarks = RemarkNameOf(m_strEntry);
    if (IsBareFileName(strRemarks))
        m_strRemarkEntry = strRemarks;
    // Needs both entry names set, since it leaves those two copies on disk. Its result can be
    // ignored: if it fails, ExtractEntry unpacks single entries.
    TakeOutWhole();
    // The page entry is read from its copy, which goes at once: the text
    // stays in memory.
    const CString strCopy = ExtractEntry(m_strEntry);
    if (strCopy.IsEmpty())
        return OPEN_ENTRY_UNREADABLE;
    const bool bRead = ReadPageFile(strCopy, info.CharSet, m_text);
    DeleteFileW(strCopy);
    if (!bRead)
        return OPEN_ENTRY_UNREADABLE;
    return 0;
}

BOOL CBookDocument::TakeOutWhole()
{
    // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32: high 1
    // and low 0 make 4294967296 bytes.
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(m_strPath, GetFileExInfoStandard, &data) ||
        ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) > kWholeContainerBytes ||
        !EnsureWorkDir() || m_binder.Extract(m_strPath, m_strWorkDir, L"") != 0)
        return FALSE;
    // From here on ExtractEntry takes a name that is neither kept nor in m_tooLarge for no entry,
    // so each other file found below must land in one of the two.
    m_bWhole = TRUE;
    WIN32_FIND_DATAW found = {};
    HANDLE hFind = FindFirstFileW(m_strWorkDir + L"*", &found);
    if (hFind == INVALID_HANDLE_VALUE)
        return TRUE;
    const std::wstring pageKey = KeyOf(m_strEntry), remarkKey = KeyOf(m_strRemarkEntry);
    do
    {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const CString strName = found.cFileName;
        const std::wstring key = KeyOf(strName);
        if (key == pageKey || key == remarkKey)
            continue;
        const CString strCopy = m_strWorkDir + strName;
        auto bytes = std::make_shared<std::string>();
        // The limits are tested here although Keep tests them too, because Keep refuses silently
        // and the entry would then pass for missing. A file that cannot be read is also put down
        // for unpacking on demand.
        if (ReadWholeFile(strCopy, kMaxKeptEntry, *bytes) && m_nKeptBytes + bytes->size() <= kKeptBytes)
            Keep(strName, std::move(bytes));
        else
            m_tooLarge[key] = true;
        DeleteFileW(strCopy);
    } while (FindNextFileW(hFind, &found));
    FindClose(hFind);
    return TRUE;
}

// Returns the path of a copy in the work folder, or an empty string. The copy is the caller's to
// delete: ReadContainer and Fetch do so after reading, FetchFile passes the path on.
CString CBookDocument::ExtractEntry(const CString& strName)
{
    if (!EnsureWorkDir())
        return CString();
    const CString strCopy = m_strWorkDir + strName;
    if (m_bWhole)
    {
        // Taken out at open: the page and remark entries' copies are still
        // there; any other name not kept is too large to keep or no entry.
        const std::wstring key = KeyOf(strName);
        // These two are not unpacked again, so the result is empty once their copy has been
        // deleted.
        if (key == KeyOf(m_strEntry) || key == KeyOf(m_strRemarkEntry))
            return GetFileAttributesW(strCopy) == INVALID_FILE_ATTRIBUTES ? CString() : strCopy;
        if (m_tooLarge.count(key) == 0)
            return CString();
    }
    // A copy left from before is not taken for the entry.
    DeleteFileW(strCopy);
    if (m_binder.Extract(m_strPath, m_strWorkDir, strName) != 0)
        return CString();
    return strCopy;
}

// Null bytes stand for a missing entry and cost nothing. Something over the limits is not kept,
// and the caller is not told. The total only grows, so a name must not be kept twice; Fetch and
// FetchFile look it up first.
void CBookDocument::Keep(const CString& strKey, std::shared_ptr<const std::string> bytes)
{
    const size_t nSize = bytes ? bytes->size() : 0;
    if (nSize > kMaxKeptEntry || m_nKeptBytes + nSize > kKeptBytes)
        return;
    m_nKeptBytes += nSize;
    m_kept[KeyOf(strKey)] = std::move(bytes);
}

std::shared_ptr<const std::string> CBookDocument::Fetch(const CString& strName)
{
    if (strName.IsEmpty() || m_strPath.IsEmpty() || !IsBareFileName(strName))
        return nullptr;
    if (!m_bContainer)
    {
        // Either kind of slash may come last. For C:\b\p.txt the position is 4 and Left(5) gives
        // C:\b\; with no slash the folder part is empty.
        const int nSlash = std::max(m_strPath.ReverseFind(L'\\'), m_strPath.ReverseFind(L'/'));
        auto bytes = std::make_shared<std::string>();
        if (!ReadWholeFile(m_strPath.Left(nSlash + 1) + strName, kMaxKeptEntry * 4, *bytes))
            return nullptr;
        return bytes;
    }
    const auto kept = m_kept.find(KeyOf(strName));
    // May be null, which is the remembered answer for a missing entry.
    if (kept != m_kept.end())
        return kept->second;
    const CString strCopy = ExtractEntry(strName);
    std::shared_ptr<std::string> bytes;
    if (!strCopy.IsEmpty())
    {
        bytes = std::make_shared<std::string>();
        // The limit is four times that for keeping, so an entry in between is returned but
        // unpacked anew at each call.
        if (!ReadWholeFile(strCopy, kMaxKeptEntry * 4, *bytes))
            bytes.reset();
        DeleteFileW(strCopy);
    }
    // A missing entry is remembered as missing.
    Keep(strName, bytes);
    return bytes;
}

// strName goes in as a bare name and comes out as a full path, or empty with FETCH_NONE.
int CBookDocument::FetchFile(CString& strName)
{
    if (strName.IsEmpty())
        return FETCH_NONE;
    // Only a bare name: a book never reaches a file outside its container
    // or its page file's folder.
    if (m_strPath.IsEmpty() || !IsBareFileName(strName))
    {
        strName.Empty();
        return FETCH_NONE;
    }
    if (m_bContainer)
    {
        const auto kept = m_kept.find(KeyOf(strName));
        CString strCopy;
        if (kept == m_kept.end())
        {
            strCopy = ExtractEntry(strName);
            if (!strCopy.IsEmpty())
            {
                auto bytes = std::make_shared<std::string>();
                // An entry too large to keep still has its copy returned; only the memory copy is
                // left out.
                if (ReadWholeFile(strCopy, kMaxKeptEntry, *bytes))
                    Keep(strName, std::move(bytes));
            }
            else
                Keep(strName, nullptr);
        }
        else if (kept->second && EnsureWorkDir())
        {
            // The entry's bytes are in memory: its copy is written from them,
            // unless the page just left has it there still.
            strCopy = m_strWorkDir + strName;
            const auto left = m_left.find(KeyOf(strCopy));
            // Taking it off m_left saves the file from DropUnfetched, as the new page uses it now.
            if (left != m_left.end() && GetFileAttributesW(strCopy) != INVALID_FILE_ATTRIBUTES)
                m_left.erase(left);
            else if (!WriteWholeFile(strCopy, *kept->second))
                strCopy.Empty();
        }
        // A name remembered as missing passes both branches above, so strCopy is still empty here.
        strName = strCopy;
        return strName.IsEmpty() ? FETCH_NONE : FETCH_WORK_COPY;
    }
    const int nSlash = std::max(m_strPath.ReverseFind(L'\\'), m_strPath.ReverseFind(L'/'));
    strName = m_strPath.Left(nSlash + 1) + strName;
    // A missing file is missing as a missing entry is.
    const DWORD nAttributes = GetFileAttributesW(strName);
    if (nAttributes == INVALID_FILE_ATTRIBUTES || (nAttributes & FILE_ATTRIBUTE_DIRECTORY))
    {
        strName.Empty();
        return FETCH_NONE;
    }
    return FETCH_BESIDE;
}

BOOL CBookDocument::EnsureWorkDir()
{
    if (!m_strWorkDir.IsEmpty())
        return TRUE;
    CString strTemp;
    strTemp = TemporaryFolder();
    // CreateDirectoryW fails on a name already in use, so a folder left behind under the same
    // process id is skipped and not shared. Each try takes a new number: process 4321 begins with
    // ovkview4321-1.
    for (int i = 0; i < 100; ++i)
    {
        CString strDir;
        strDir.Format(L"%sovkview%lu-%d\\", strTemp.GetString(), GetCurrentProcessId(), NextWorkDirNumber());
        if (CreateDirectoryW(strDir, nullptr))
        {
            m_strWorkDir = strDir;
            return TRUE;
        }
    }
    return FALSE;
}

void CBookDocument::LeavePage()
{
    // Comes first, so that m_left holds just the copies of the page being left and older ones are
    // deleted.
    DropUnfetched();
    // Keyed by the whole path, the same key FetchFile builds when it looks for a copy to take
    // back.
    for (INT_PTR i = 0; i < m_arrExtracted.GetSize(); ++i)
        m_left[KeyOf(m_arrExtracted[i])] = m_arrExtracted[i];
    m_arrExtracted.RemoveAll();
}

void CBookDocument::DropUnfetched()
{
    for (const auto& left : m_left)
        DeleteFileW(left.second);
    m_left.clear();
}

void CBookDocument::DeleteExtracted()
{
    // Copies can be in either list, set aside or still in use, so both are cleared.
    DropUnfetched();
    for (INT_PTR i = 0; i < m_arrExtracted.GetSize(); ++i)
        DeleteFileW(m_arrExtracted[i]);
    m_arrExtracted.RemoveAll();
}
