// library.xml of 10,000 books written and read, the category tree filled
// with their counts, and the book list of the bookshelf filled with a class
// of 334 books and with 1,000 search hits, the books' files in the library
// folder. Medians of five rounds.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "AfxWin.h"
#include "BookshelfWnd.h"
#include "CategoryTable.h"
#include "FindBookDlg.h"
#include "LibraryApp.h"
#include "LibraryFile.h"
#include "ShelfBenchFolder.h"
#include "TempFiles.h"

namespace {

const int kBooks = 10000;

// GetTempPathW ends its path with a backslash, so file names are appended to the result as they
// are.
std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp);
}

// Ten roots of ten categories of ten classes each: 1,110 categories.
std::string SortXml()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories>\r\n";
    // Appends to text by reference, so the order of the calls is the order in the file. An empty
    // sort marks a class, which has nothing below it.
    auto add = [&](int id, const std::string& sort) {
        text += "<ui><id>" + std::to_string(id) + "</id><name>类别" + std::to_string(id) + "</name><sort>" + sort +
                "</sort></ui>\r\n";
    };
    for (int root = 1; root <= 10; ++root)
        add(root, std::to_string(root * 100) + "-" + std::to_string(root * 100 + 9));
    // Numbers whose last two digits are 10 or more belong to no root and are skipped, leaving 100
    // to 109, 200 to 209 and so on up to 1000 to 1009. Category 100 takes classes 11000 to 11009,
    // and 1009 takes 20090 to 20099.
    for (int inner = 100; inner <= 1009; ++inner)
        if (inner % 100 < 10)
            add(inner, std::to_string(inner * 10 + 10000) + "-" + std::to_string(inner * 10 + 10009));
    for (int inner = 100; inner <= 1009; ++inner)
        if (inner % 100 < 10)
            for (int k = 0; k < 10; ++k)
                add(inner * 10 + 10000 + k, "");
    return text + "</Categories>\r\n";
}

// The last digit of i picks the root, the tens digit the category and the hundreds digit the
// class. For i = 1234 that is inner 503 and class 15032. The pattern repeats after 1,000 books, so
// 10,000 books put ten in each of the 1,000 classes.
int ClassOfBook(int i)
{
    const int inner = 100 * (1 + i % 10) + (i / 10) % 10;
    return inner * 10 + 10000 + (i / 100) % 10;
}

// The bookshelf's list in list mode: a class of 334 books listed, and a
// search by name that finds 1,000 books.
bool MeasureListFills(double& msClass, double& msHits)
{
    const std::wstring program = shelfbench::MakeProgramFolder(L"shelf_bench");
    const std::wstring library = shelfbench::Folder(program + L"library");
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<library>\r\n<count>1000</count>\r\n";
    // Every third number from 0 to 999 goes to class 10001, which makes 334. The recorded size of
    // 123456 differs from the 2,048 bytes of each file written below, so the last check can tell
    // which one the list shows.
    for (int i = 0; i < 1000; ++i)
        xml += "<ui>\r\n<file>b" + std::to_string(i) + ".ovk</file>\r\n<name>书 " + std::to_string(i) +
               "</name>\r\n<author>作者</author>\r\n<size>123456</size>\r\n<class>" +
               std::to_string(i % 3 == 0 ? 10001 : 10002) + "</class>\r\n<pass>0</pass>\r\n</ui>\r\n";
    testkit::WriteBytes(library + L"library.xml", xml + "</library>\r\n");
    // The books themselves, so that each listed book's size is found in the
    // folder rather than missed there.
    const std::string book(2048, 'b');
    for (int i = 0; i < 1000; ++i)
        testkit::WriteBytes(library + L"b" + std::to_wstring(i) + L".ovk", book);

    CWnd host;
    // The host is visible so that the UpdateWindow calls below have something to paint and the
    // drawing counts in the times.
    host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                  nullptr);
    CBookshelfWnd* pShelf = static_cast<CBookshelfWnd*>(CreateLibraryWnd(&host, 0));
    if (!pShelf)
        return false;
    std::vector<double> classes, hits;
    bool ok = true;
    for (int round = 0; round < 5; ++round)
    {
        double t0 = benchkit::NowMs();
        pShelf->FillBooks(10001);
        pShelf->UpdateWindow();
        classes.push_back(benchkit::NowMs() - t0);
        ok = ok && pShelf->GetList().GetItemCount() == 334;

        // Goes back to the top before the clock is started again, so this step is not counted as
        // search time.
        pShelf->FillCategories(TVI_ROOT);
        pShelf->ShowPath(TVI_ROOT);
        pShelf->SetSearchOptions(CFindBookDlg::FIND_NAME);
        t0 = benchkit::NowMs();
        pShelf->Search(L"书");
        pShelf->UpdateWindow();
        hits.push_back(benchkit::NowMs() - t0);
        ok = ok && pShelf->GetList().GetItemCount() == 1000;
    }
    // The sizes listed are those of the files, not the ones recorded.
    ok = ok && pShelf->GetList().GetItemText(0, 2) == L"2048";
    // The child window goes before its host, and the object is deleted by hand because destroying
    // its window does not free it.
    pShelf->DestroyWindow();
    delete pShelf;
    host.DestroyWindow();
    msClass = benchkit::Median(classes);
    msHits = benchkit::Median(hits);
    return ok;
}

} // namespace

int main()
{
    const std::wstring folder = TempFolder();
    const std::wstring path = folder + L"shelf_bench_library.xml";
    const std::wstring sortPath = folder + L"shelf_bench_sort.xml";

    CLibrary library;
    for (int i = 0; i < kBooks; ++i)
    {
        LibraryRecord record = {};
        swprintf(record.File, 32, L"book%05d.ovk", i);
        swprintf(record.Name, 64, L"书名 %d：一本用来测量的书", i);
        swprintf(record.Author, 32, L"作者 %d", i % 97);
        record.Size = 100000 + i;
        record.Class = ClassOfBook(i);
        library.Add(record);
    }

    std::vector<double> writes, reads, fills;
    for (int round = 0; round < 5; ++round)
    {
        double t0 = benchkit::NowMs();
        CLibraryFile writer;
        if (writer.Write(path.c_str(), library) != 0)
        {
            fprintf(stderr, "shelf_bench: cannot write library.xml\n");
            return 1;
        }
        writes.push_back(benchkit::NowMs() - t0);

        CLibrary readBack;
        t0 = benchkit::NowMs();
        CLibraryFile reader;
        reader.Read(path.c_str(), readBack);
        reads.push_back(benchkit::NowMs() - t0);
        // The count is checked so that a short read is not reported as a fast one.
        if (readBack.GetCount() != kBooks)
        {
            fprintf(stderr, "shelf_bench: read %d books\n", readBack.GetCount());
            return 1;
        }
    }

    if (FILE* f = _wfopen(sortPath.c_str(), L"wb"))
    {
        const std::string sort = SortXml();
        fwrite(sort.data(), 1, sort.size(), f);
        fclose(f);
    }
    CWnd parent;
    // Neither window is shown, so the fills are timed without painting.
    parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr);
    CTreeCtrl tree;
    tree.Create(WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 200), &parent, 701);
    for (int round = 0; round < 5; ++round)
    {
        // A new table each round, since the counts would otherwise add up from round to round;
        // loading it stays outside the time.
        CCategoryTable table;
        table.LoadFile(sortPath.c_str());
        const double t0 = benchkit::NowMs();
        for (int i = 0; i < library.GetCount(); ++i)
            table.AddBookCount(library[i].Class);
        table.FillTree(tree, TRUE);
        fills.push_back(benchkit::NowMs() - t0);
    }
    // Taken before the tree is destroyed; the number becomes part of the measure's printed name.
    const UINT items = tree.GetCount();
    tree.DestroyWindow();
    parent.DestroyWindow();
    DeleteFileW(path.c_str());
    DeleteFileW(sortPath.c_str());

    printf("library_write_10000_books: %.1f ms\n", benchkit::Median(writes));
    printf("library_read_10000_books: %.1f ms\n", benchkit::Median(reads));
    printf("tree_fill_10000_books_%u_items: %.1f ms\n", items, benchkit::Median(fills));
    // These stay zero when the shelf window cannot be made, because the times are only handed out
    // at the end of a full run. A failed check is reported, but the times are still printed.
    double msClass = 0, msHits = 0;
    if (!MeasureListFills(msClass, msHits))
        fprintf(stderr, "shelf_bench: the list did not show 334 books and 1,000 hits with the sizes of their files\n");
    printf("list_fill_334_books: %.1f ms\n", msClass);
    printf("list_fill_1000_hits: %.1f ms\n", msHits);
    return 0;
}
