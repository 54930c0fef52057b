// The bookshelf's full-text search over a generated library of 200 books of
// half a megabyte of page text each (decoded text searched per second), and
// one cover page of 24 covers drawn from their books.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BookshelfWnd.h"
#include "DozazBinder.h"
#include "FindBookDlg.h"
#include "LibraryApp.h"
#include "Resource.h"

namespace {

const int kBooks = 200;
const size_t kPageBytes = 512 * 1024;
const int kCovers = 24;

std::wstring Folder(const std::wstring& path)
{
    CreateDirectoryW(path.c_str(), nullptr);
    return path + L"\\";
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
    return ok && put == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    bytes.resize(got);
    return bytes;
}

void CopyTree(const std::wstring& from, const std::wstring& to)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((from + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + name + L"\\", Folder(to + name));
        else
            CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE);
    } while (FindNextFileW(h, &data));
    FindClose(h);
}

// Half a megabyte of Chinese prose with markup; the sought word once near
// the end of every tenth book.
std::string Page(int nBook)
{
    static const std::string kLine =
        "<FONT COLOR=\"0,0,128\">\xE5\xBA\x8A\xE5\x89\x8D\xE6\x98\x8E\xE6\x9C\x88\xE5\x85\x89"
        "</FONT>\xEF\xBC\x8C\xE7\x96\x91\xE6\x98\xAF\xE5\x9C\xB0\xE4\xB8\x8A\xE9\x9C\x9C"
        "\xE3\x80\x82 text of the book \r\n";
    std::string page = "\xEF\xBB\xBFNOVBOOK<HEAD NAME=\"bench\">\r\n";
    while (page.size() < kPageBytes - 64)
        page += kLine;
    if (nBook % 10 == 0)
        page += "needle";
    return page;
}

std::string Info(int nBook, bool bCover)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n"
           "<FileName>p.htm</FileName>\r\n<BookName>Book " +
           std::to_string(nBook) + "</BookName>\r\n<BookClass>10001</BookClass>\r\n" +
           (bCover ? "<LCover>c.jpg</LCover>\r\n" : "") + "</BookMessage>\r\n";
}

} // namespace

int main()
{
    wchar_t exe[MAX_PATH] = L"", temp[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring bin = exe;
    bin = bin.substr(0, bin.rfind(L'\\') + 1);
    GetTempPathW(MAX_PATH, temp);

    // A program folder of its own: settings, languages, the container library.
    const std::wstring program = Folder(std::wstring(temp) + L"search_bench");
    CopyTree(bin + L"Language\\", Folder(program + L"Language"));
    CopyFileW((bin + L"Dozaz.dll").c_str(), (program + L"Dozaz.dll").c_str(), FALSE);
    std::string setup = ReadFileBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>zh_CN</language>");
    WriteFileBytes(program + L"setup.xml", setup);
    AfxSetProgramDir(program.c_str());
    const std::wstring library = Folder(program + L"library");

    // The books, made once and kept for later runs.
    const std::wstring pages = Folder(program + L"pages");
    const std::string cover = ReadFileBytes(BENCH_COVER_W);
    WriteFileBytes(pages + L"c.jpg", cover);
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<library>\r\n<count>" + std::to_string(kBooks) + "</count>\r\n";
    size_t nTextUnits = 0;
    for (int i = 0; i < kBooks; ++i)
    {
        const std::wstring name = L"b" + std::to_wstring(i) + L".ovk";
        const std::string page = Page(i);
        nTextUnits += static_cast<size_t>(
            MultiByteToWideChar(CP_UTF8, 0, page.data() + 3, static_cast<int>(page.size() - 3), nullptr, 0));
        if (GetFileAttributesW((library + name).c_str()) == INVALID_FILE_ATTRIBUTES)
        {
            WriteFileBytes(pages + L"p.htm", page);
            const std::string info = Info(i, !cover.empty());
            CDozazBinder binder;
            if (binder.Create((library + name).c_str(), pages.c_str(), info.data(), static_cast<int>(info.size()), 0) !=
                0)
            {
                fprintf(stderr, "search_bench: book %d could not be made\n", i);
                return 1;
            }
        }
        xml += "<ui>\r\n<file>b" + std::to_string(i) + ".ovk</file>\r\n<name>Book " + std::to_string(i) +
               "</name>\r\n<author>A</author>\r\n<size>1</size>\r\n<class>10001</class>\r\n<pass>0</pass>\r\n</ui>\r\n";
    }
    WriteFileBytes(library + L"library.xml", xml + "</library>\r\n");

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, nullptr);
    CBookshelfWnd* pShelf = static_cast<CBookshelfWnd*>(CreateLibraryWnd(&host, 0));
    if (!pShelf)
    {
        fprintf(stderr, "search_bench: no bookshelf window\n");
        return 1;
    }

    printf("# search_bench\n");
    std::vector<double> rounds;
    int nFound = 0;
    for (int round = 0; round < 3; ++round)
    {
        pShelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_COUNT);
        const double t0 = benchkit::NowMs();
        pShelf->Search(L"needle");
        rounds.push_back(benchkit::NowMs() - t0);
        nFound = pShelf->GetList().GetItemCount();
    }
    const double ms = benchkit::Median(rounds);
    const double mb = static_cast<double>(nTextUnits) * 2 / (1024.0 * 1024.0);
    printf("fulltext_search_200_books: %.1f MB/s\n", mb / (ms / 1000.0));
    printf("fulltext_search_200_books_time: %.0f ms\n", ms);
    if (nFound != kBooks / 10)
        fprintf(stderr, "search_bench: %d books found, %d expected\n", nFound, kBooks / 10);

    // One page of covers: the class listed, the cover view laid out and
    // drawn from the books.
    pShelf->FillBooks(10001);
    pShelf->SendMessage(WM_COMMAND, ID_VIEW_LARGEICON, 0);
    std::vector<double> pages24;
    for (int round = 0; round < 5; ++round)
    {
        const double t0 = benchkit::NowMs();
        pShelf->GetCoverView().Layout();
        pages24.push_back(benchkit::NowMs() - t0);
    }
    printf("cover_page_24_covers: %.1f ms\n", benchkit::Median(pages24));

    pShelf->DestroyWindow();
    delete pShelf;
    host.DestroyWindow();
    return 0;
}
