// The bookshelf's full-text search over a generated library of 200 books of
// half a megabyte of page text each (decoded text searched per second), and
// one cover page of 24 covers drawn from their books.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "EntryFolder.h"
#include "BookshelfWnd.h"
#include "DozazBinder.h"
#include "FindBookDlg.h"
#include "LibraryApp.h"
#include "Resource.h"
#include "ShelfBenchFolder.h"
#include "TempFiles.h"

using shelfbench::Folder;

namespace {

const int kBooks = 200;
const size_t kPageBytes = 512 * 1024;
const int kCovers = 24;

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
    // A program folder of its own: settings, languages, the container library.
    const std::wstring program = shelfbench::MakeProgramFolder(L"search_bench");
    const std::wstring library = Folder(program + L"library");

    // The books, made once and kept for later runs.
    const std::wstring pages = Folder(program + L"pages");
    const std::string cover = testkit::ReadBytes(BENCH_COVER_W);
    testkit::WriteBytes(pages + L"c.jpg", cover);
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
            testkit::WriteBytes(pages + L"p.htm", page);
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
    testkit::WriteBytes(library + L"library.xml", xml + "</library>\r\n");

    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, nullptr);
    CBookshelfWnd* pShelf = static_cast<CBookshelfWnd*>(CreateLibraryWnd(&host, 0));
    if (!pShelf)
    {
        fprintf(stderr, "search_bench: no bookshelf window\n");
        return 1;
    }

    // The search, and what it cannot do faster than: the same page files
    // only taken out of their containers into memory, the book information
    // read first as the search reads it. Taken in turns, so that both meet
    // the same load of the machine.
    std::vector<double> rounds, decodes;
    int nFound = 0;
    for (int round = 0; round < 5; ++round)
    {
        pShelf->SetSearchOptions(CFindBookDlg::FIND_FULLTEXT | CFindBookDlg::FIND_COUNT);
        double t0 = benchkit::NowMs();
        pShelf->Search(L"needle");
        rounds.push_back(benchkit::NowMs() - t0);
        nFound = pShelf->GetList().GetItemCount();

        CEntryFolder folder;
        std::string bytes; // one buffer for all, as the search has
        t0 = benchkit::NowMs();
        for (int i = 0; i < kBooks; ++i)
        {
            const CString strBook = (library + L"b" + std::to_wstring(i) + L".ovk").c_str();
            CBookInfo book;
            if (!folder.ReadInfo(strBook, book) || !CEntryFolder::ReadEntry(strBook, L"p.htm", bytes))
                fprintf(stderr, "search_bench: book %d not read\n", i);
        }
        decodes.push_back(benchkit::NowMs() - t0);
    }
    const double ms = benchkit::Median(rounds);
    const double mb = static_cast<double>(nTextUnits) * 2 / (1024.0 * 1024.0);
    const double msDecode = benchkit::Median(decodes);
    printf("fulltext_search_200_books: %.1f MB/s\n", mb / (ms / 1000.0));
    printf("fulltext_search_200_books_time: %.0f ms\n", ms);
    printf("page_decode_200_books: %.1f MB/s\n", mb / (msDecode / 1000.0));
    printf("fulltext_search_vs_decode: %.2f\n", msDecode / ms);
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
