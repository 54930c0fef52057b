/*
 * Gives the naming, path and date rules for packing and unpacking as free functions that keep no
 * state. Paths are split at the last backslash. InspectBookFolder and MainPageEntryName take entry
 * names from the dozaz functions, so that the checks made before packing go by the container's own
 * naming.
 */
#include "PackRules.h"

#include "BareName.h"
#include "EntryName.h"
#include "Path.h"
#include "SourceFolder.h"

#include <algorithm>
#include <cstring>

INT32 BookCreationDate(const SYSTEMTIME& date)
{
    // Every month counts 31 days and every year 372, so later dates give larger numbers, but
    // differences are not true day counts. 1 January 2000 gives 0, and 15 March 2024 gives 9004.
    return 372 * date.wYear + 31 * date.wMonth + date.wDay - 744032;
}

BOOL IsBareBookName(const CString& strName)
{
    return IsBareFileName(strName.GetString(), static_cast<size_t>(strName.GetLength()));
}

CString FileNamePart(const CString& strPath)
{
    // Without a backslash ReverseFind gives -1, and the whole string is the name.
    return strPath.Mid(strPath.ReverseFind(L'\\') + 1);
}

CString MainPageFolder(const CString& strMainPath)
{
    // The closing backslash stays; a bare file name gives an empty folder.
    return strMainPath.Left(strMainPath.ReverseFind(L'\\') + 1);
}

BookFolderReport InspectBookFolder(const CString& strFolder, const CString& strTarget)
{
    BookFolderReport report;
    std::vector<std::wstring> names, folders;
    report.bReadable = dozaz::listSources(dozaz::fullPath(strFolder), dozaz::fullPath(strTarget), names, &folders);
    // The log lists them by name, whatever order the folder keeps.
    std::sort(names.begin(), names.end());
    std::sort(folders.begin(), folders.end());
    for (const std::wstring& folder : folders)
        report.folders.push_back(folder.c_str());
    for (const std::wstring& name : names)
    {
        const std::wstring entry = dozaz::createdEntryName(name);
        // A shorter entry name means the file name was cut; both go into the report.
        if (entry.size() < name.size())
            report.cut.push_back({name.c_str(), entry.c_str()});
    }
    for (const std::vector<std::wstring>& group : dozaz::sharedEntryNames(names))
    {
        report.shared.push_back({});
        for (const std::wstring& name : group)
            report.shared.back().push_back(name.c_str());
    }
    return report;
}

BOOL MainPageEntryName(const CString& strMainPath, CString& strName)
{
    const CString strFull = FileNamePart(strMainPath);
    WCHAR field[32];
    SetBookInfoText(field, 32, strFull.GetString(), strFull.GetLength());
    // Counted with a bound, since a full field may have no terminating zero.
    int length = 0;
    while (length < 32 && field[length])
        ++length;
    strName = CString(field, length);
    // The container keeps the first 32 units of every file name; the record
    // must name the same entry, and that entry must be extractable again.
    const std::wstring stored = dozaz::storedName(std::wstring(strFull.GetString(), strFull.GetLength()));
    // A name that the record and the container would shorten differently is refused here.
    return IsBareBookName(strName) && stored == std::wstring(strName.GetString(), strName.GetLength());
}

ImportKind ClassifyImport(const std::string& bytes, size_t& nStart)
{
    nStart = 0;
    // UTF-16 text with this mark counts as a page, even if it begins with an XML declaration.
    if (bytes.size() >= 2 && static_cast<BYTE>(bytes[0]) == 0xFF && static_cast<BYTE>(bytes[1]) == 0xFE)
        return IMPORT_PAGE;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        nStart = 3;
    // Letter case as written: "<?XML" is read as a page.
    if (bytes.size() >= nStart + 5 && bytes.compare(nStart, 5, "<?xml") == 0)
        return IMPORT_BOOK_MESSAGE;
    // A page is handed on from its first byte, with the mark that decides its decoding.
    nStart = 0;
    return IMPORT_PAGE;
}

CString UnpackFolder(const CString& strDestination, const CString& strBookPath)
{
    CString strFolder = strDestination;
    strFolder.TrimRight();
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != L'\\')
        strFolder += L'\\';
    CString strName = FileNamePart(strBookPath);
    // The first dot counts, not the last: "Tales.v2.ovk" unpacked to "D:\Out" gives
    // "D:\Out\Tales".
    const int nDot = strName.Find(L'.');
    if (nDot >= 0)
        strName = strName.Left(nDot);
    return strFolder + strName;
}

CString TextCopyPath(const CString& strPagePath)
{
    const int nNameStart = strPagePath.ReverseFind(L'\\') + 1;
    const int nDot = strPagePath.ReverseFind(L'.');
    // A dot in a folder name does not count: "C:\my.dir\page" becomes "C:\my.dir\page[new].txt",
    // and "page.htm" becomes "page[new].txt".
    const CString strStem = nDot >= nNameStart ? strPagePath.Left(nDot) : strPagePath;
    return strStem + L"[new].txt";
}

CString BooksText(const CStringArray& books)
{
    // A single book keeps its full path; several give quoted file names, each followed by a blank,
    // and none gives an empty text.
    if (books.GetSize() == 1)
        return books[0];
    CString strText;
    for (int i = 0; i < books.GetSize(); ++i)
        strText += L"\"" + FileNamePart(books[i]) + L"\" ";
    return strText;
}
