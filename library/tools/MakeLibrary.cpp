// Build step: the library.xml of a folder of book containers, each book's
// name, author, class and Pass read from its information through the
// container library, as the bookshelf's own file writer writes it.
// Usage: MakeLibrary <library folder> <book file name>...
#include "BookInfo.h"
#include "DozazBinder.h"
#include "LibraryFile.h"

#include <cstdio>
#include <vector>

namespace {

BOOL ReadBook(const CString& strFolder, const CString& strFile, LibraryRecord& record)
{
    const CString strPath = strFolder + L"\\" + strFile;
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!::GetFileAttributesExW(strPath, GetFileExInfoStandard, &data))
        return FALSE;
    CDozazBinder binder;
    const UINT nLength = binder.GetInfoLen(strPath);
    if (nLength == 0)
        return FALSE;
    std::vector<char> bytes(nLength + 1, 0);
    if (binder.GetInfo(strPath, bytes.data(), nLength + 1) == 0)
        return FALSE;
    CBookInfo book;
    book.ReadBookMessage(bytes.data(), static_cast<int>(nLength));
    record = LibraryRecord{};
    SetBookInfoText(record.File, 32, strFile);
    SetBookInfoText(record.Name, 64, book.m_Info.BookName);
    SetBookInfoText(record.Author, 32, book.m_Info.Author);
    record.Size = static_cast<INT32>(data.nFileSizeLow);
    record.Class = book.m_Info.BookClass;
    record.Pass = book.m_Info.Pass;
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
    {
        fprintf(stderr, "usage: MakeLibrary <library folder> <book file name>...\n");
        return 2;
    }
    const CString strFolder = argv[1];
    CLibrary library;
    library.Allocate(0);
    for (int i = 2; i < argc; ++i)
    {
        LibraryRecord record;
        if (!ReadBook(strFolder, argv[i], record))
        {
            fprintf(stderr, "MakeLibrary: cannot read the book %ls\n", argv[i]);
            return 3;
        }
        library.Add(record);
    }
    CLibraryFile file;
    const int nResult = file.Write(strFolder + L"\\library.xml", library);
    if (nResult != 0)
    {
        fprintf(stderr, "MakeLibrary: library.xml not written (%d)\n", nResult);
        return 1;
    }
    return 0;
}
