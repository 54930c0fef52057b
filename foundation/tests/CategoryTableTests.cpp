// The category table of sort.xml filled into a real tree control: sort-list
// ranges, leaving out empty classes, roots, names and lists that loop.
#include <gtest/gtest.h>

#include "CategoryTable.h"
#include "TempFiles.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Writes small category files to a temporary path, loads them into a CCategoryTable and checks the
// records, the book counts and the tree that FillTree builds. SortXml or a literal gives the
// bytes, Load writes and reads them, book counts are added after the load and before the fill, and
// Dump turns the tree control into a short text to compare. Message boxes land in the global
// g_boxes through a hook, so a test can count them; SetUp empties that list for each test.
struct Category
{
    int id;
    std::string name;
    std::string sort;
};

std::string SortXml(const std::vector<Category>& categories)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories>\r\n";
    // Values go in unescaped, so names and lists here must hold no markup characters. The records
    // keep the order of the vector, which several expected trees depend on.
    for (const Category& c : categories)
        text +=
            "<ui><id>" + std::to_string(c.id) + "</id><name>" + c.name + "</name><sort>" + c.sort + "</sort></ui>\r\n";
    return text + "</Categories>\r\n";
}

std::wstring TempFile(const wchar_t* name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps two test runs at the same time apart: process 4120 gets
    // ovkcat4120sort.xml.
    return std::wstring(temp) + L"ovkcat" + std::to_wstring(GetCurrentProcessId()) + name;
}

std::vector<std::wstring> g_boxes;
// Stands in for the message box: it keeps the text and answers OK at once, so no modal box halts
// the run.
int RecordBox(LPCTSTR lpszText, LPCTSTR, UINT)
{
    g_boxes.push_back(lpszText);
    return IDOK;
}

// The tree as identifiers with their children in braces: "1{10000 5{}}".
std::string Dump(const CTreeCtrl& tree, HTREEITEM hParent)
{
    std::string text;
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h))
    {
        if (!text.empty())
            text += ' ';
        text += std::to_string(static_cast<int>(tree.GetItemData(h)));
        // A leaf is written as its bare number; braces appear once an item has at least one child.
        if (tree.GetChildItem(h))
            text += '{' + Dump(tree, h) + '}';
    }
    return text;
}

class CategoryTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_boxes.clear();
        AfxSetMessageBoxHook(RecordBox);
        m_path = TempFile(L"sort.xml");
        // A child window needs a parent, and this popup is created without the visible style. If
        // this assertion fails, the test body is skipped but TearDown still runs.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr));
        ASSERT_TRUE(m_tree.Create(WS_CHILD | TVS_HASBUTTONS | TVS_HASLINES, CRect(0, 0, 200, 200), &m_parent, 701));
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
        DeleteFileW(m_path.c_str());
        AfxSetMessageBoxHook(nullptr);
    }
    int Load(const std::string& bytes)
    {
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. Repeated
        // calls reuse one path and one table, so the looping tests also check that a load replaces
        // the earlier records.
        EXPECT_TRUE(testkit::WriteBytes(m_path, bytes));
        return m_table.LoadFile(m_path.c_str());
    }

    std::wstring m_path;
    CWnd m_parent;
    CTreeCtrl m_tree;
    CCategoryTable m_table;
};

TEST_F(CategoryTable, LoadResults)
{
    const std::string body = "<Categories><ui><id>1</id></ui></Categories>";
    struct
    {
        const char* what;
        std::string bytes;
        int result;
        int count;
    } cases[] = {
        {"three records", SortXml({{1, "A", ""}, {2, "B", ""}, {10000, "C", ""}}), 0, 3},
        {"no ui end", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Categories></Categories>", 2, 0},
        {"not XML", "just text /ui", 4, 0},
        {"version (refused by the XML reader as it opens)", "<?xml version=\"1.1\" encoding=\"UTF-8\"?>" + body, 4, 0},
        {"encoding", "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + body, 6, 0},
        {"root", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Sorts><ui></ui></Sorts>", 7, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.result, Load(c.bytes)) << c.what;
        // Failing rows are judged by their result code alone; their count of 0 is not compared.
        if (c.result == 0)
        {
            EXPECT_EQ(c.count, m_table.GetCount()) << c.what;
        }
    }
    EXPECT_EQ(CCategoryTable::LOAD_CANNOT_OPEN, m_table.LoadFile(TempFile(L"none.xml").c_str()));
    EXPECT_EQ(0, m_table.GetCount());
    // Failures told by a result code show no box. Damage inside the records is the opposite case,
    // tested further down: the load returns 0 and a box appears.
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(CategoryTable, FieldsInAnyOrderAndNamesCutTo39)
{
    const std::string longName(50, 'x');
    ASSERT_EQ(0, Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories>\r\n"
                      "<ui><sort>10000</sort><name>" +
                      longName +
                      "</name><id>7</id><note>skipped</note></ui>\r\n"
                      "<ui><id>10000</id><name>文学</name></ui>\r\n</Categories>\r\n"));
    ASSERT_EQ(2, m_table.GetCount());
    EXPECT_EQ(7, m_table.GetRecord(0).nId);
    EXPECT_EQ(39, m_table.GetRecord(0).strName.GetLength());
    EXPECT_EQ(CString(L"10000"), m_table.GetRecord(0).strSort);
    // The name is written as narrow bytes under a UTF-8 declaration, so the literal must be
    // compiled as UTF-8 to come back as these two characters.
    EXPECT_EQ(CString(L"文学"), m_table.GetRecord(1).strName);
}

TEST_F(CategoryTable, FieldBeforeTheFirstUiEndsTheReading)
{
    // The id 3 stands before any record and stops the reading, yet the load succeeds. One record
    // remains with identifier 0: neither the 3 nor the later 1 is stored.
    ASSERT_EQ(0, Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories><id>3</id>"
                      "<ui><id>1</id></ui></Categories>"));
    ASSERT_EQ(1, m_table.GetCount());
    EXPECT_EQ(0, m_table.GetRecord(0).nId);
}

struct FillCase
{
    const char* what;
    std::vector<Category> categories;
    std::map<int, int> books; // class -> books
    bool skipEmpty;
    std::string tree;
};

TEST_F(CategoryTable, FillsTheTreeFromTheSortLists)
{
    // The range matches 10002 and then 10000, as they stand in that order in the table; 10001 does
    // not exist. Class 5 shows up twice, as a child of 1 and as a root, while 10009 is in no list
    // and appears nowhere.
    const std::vector<Category> ranged = {
        {1, "Root", "10000-10002,5"}, {10002, "C", ""}, {5, "Five", ""}, {10000, "A", ""}, {10009, "Z", ""}};
    // In the fourth case only 10002 has books, so 10001 goes, Prose goes once 10004 has gone, and
    // Lit and Poems stay as the path to 10002. In the third, root 5 survives without books because
    // its list is empty from the start.
    const std::vector<FillCase> cases = {
        {"a range adds the classes that exist in table order, then the single one",
         ranged,
         {},
         false,
         "1{10002 10000 5} 5"},
        {"a record with identifier 100 is never a root", {{100, "Inner", ""}, {2, "Two", ""}}, {}, false, "2"},
        {"skip-empty without counts keeps only roots with empty lists", ranged, {}, true, "5"},
        {"skip-empty leaves out empty classes and emptied categories",
         {{1, "Lit", "101,102"},
          {101, "Poems", "10001-10003"},
          {102, "Prose", "10004"},
          {10001, "Tang", ""},
          {10002, "Song", ""},
          {10004, "Essays", ""}},
         {{10002, 3}},
         true,
         "1{101{10002}}"},
        {"an unknown identifier adds nothing",
         {{1, "Root", "4242,10000"}, {10000, "A", ""}},
         {{10000, 1}},
         true,
         "1{10000}"},
    };
    for (const FillCase& c : cases)
    {
        ASSERT_EQ(0, Load(SortXml(c.categories))) << c.what;
        // Each call adds one book, so the entry 10002 with 3 becomes three calls.
        for (const auto& entry : c.books)
            for (int i = 0; i < entry.second; ++i)
                m_table.AddBookCount(entry.first);
        // The tree is not emptied between cases; items left over from the case before would show
        // in the dump.
        EXPECT_EQ(1, m_table.FillTree(m_tree, c.skipEmpty)) << c.what;
        EXPECT_EQ(c.tree, Dump(m_tree, TVI_ROOT)) << c.what;
    }
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(CategoryTable, CategoriesGetTheSumOfTheirSubtreeAndItemsCarryIdentifiers)
{
    ASSERT_EQ(0, Load(SortXml({{1, "Lit", "101,10003"},
                               {101, "Poems", "10001-10002"},
                               {10001, "Tang", ""},
                               {10002, "Song", ""},
                               {10003, "Novels", ""}})));
    // 4242 is not in the table, so its book is dropped and its count reads 0.
    for (int id : {10001, 10001, 10002, 10003, 4242})
        m_table.AddBookCount(id);
    EXPECT_EQ(2, m_table.GetBookCount(10001));
    EXPECT_EQ(0, m_table.GetBookCount(4242));
    // The fill works out the sums: 101 gets 2 + 1 = 3 from its range, and 1 gets 3 + 1 = 4 with
    // 10003.
    ASSERT_EQ(1, m_table.FillTree(m_tree, TRUE));
    EXPECT_EQ(4, m_table.GetBookCount(1));
    EXPECT_EQ(3, m_table.GetBookCount(101));
    HTREEITEM hRoot = m_tree.GetChildItem(TVI_ROOT);
    EXPECT_EQ(CString(L"Lit"), m_tree.GetItemText(hRoot));
    // Starting at -1 keeps a failed query from passing as image 0.
    int nImage = -1, nSelected = -1;
    m_tree.GetItemImage(hRoot, nImage, nSelected);
    EXPECT_EQ(1, nImage);
    EXPECT_EQ(0, nSelected);
}

// A damaged sort.xml shows one box however often it is loaded: the last
// token read, then the file and what is wrong with it in words.
TEST_F(CategoryTable, DamagedFileShowsOneBoxNamingTheFileAndTheFault)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Categories>\r\n";
    const struct
    {
        const char* what;
        std::string bytes;
        const wchar_t* words;
    } cases[] = {
        {"an end tag that closes nothing open", head + "<ui><id>1</id><name>q</ui>\r\n</Categories>\r\n",
         L"line 3: an end tag does not close the element opened last: </ui> (open: <name>)"},
        {"no end of the root", head + "<ui><id>1</id><name>q</name></ui>\r\n",
         L"line 4: the file ends before the document is complete"},
        {"a value without quotes", head + "<ui><id>1</id><name x=1>q</name></ui>\r\n</Categories>\r\n",
         L"line 3: an attribute value has no closing double quote: <name x=1>"},
    };
    for (const auto& c : cases)
    {
        g_boxes.clear();
        // The same bytes are loaded three times and one box is expected. The next case damages the
        // same path differently and must be reported again.
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(0, Load(c.bytes)) << c.what;
        ASSERT_EQ(1u, g_boxes.size()) << c.what;
        EXPECT_NE(std::wstring::npos, g_boxes[0].find(L"\n" + m_path + L"\n")) << c.what;
        EXPECT_NE(std::wstring::npos, g_boxes[0].find(c.words)) << c.what;
    }
}

TEST_F(CategoryTable, ListsThatLoopAreCutOnceAndReportedOnce)
{
    // In the second case 101 drops its ancestor 1 and keeps 102, which in turn drops 101. In the
    // third the range 1-200 covers the root itself, and 150 is kept.
    const std::vector<FillCase> cases = {
        {"a category listing itself", {{1, "Root", "1,10000"}, {10000, "A", ""}}, {}, false, "1{10000}"},
        {"a child listing its ancestor",
         {{1, "Root", "101"}, {101, "Inner", "1,102"}, {102, "Deep", "101"}},
         {},
         false,
         "1{101{102}}"},
        {"a range over the category itself", {{1, "Root", "1-200"}, {150, "Inner", ""}}, {}, false, "1{150}"},
    };
    for (const FillCase& c : cases)
    {
        g_boxes.clear();
        ASSERT_EQ(0, Load(SortXml(c.categories))) << c.what;
        m_table.FillTree(m_tree, c.skipEmpty);
        EXPECT_EQ(c.tree, Dump(m_tree, TVI_ROOT)) << c.what;
        EXPECT_GT(m_table.GetCycleCount(), 0) << c.what;
        EXPECT_EQ(1u, g_boxes.size()) << c.what;
    }
}

TEST_F(CategoryTable, ListsThatRepeatEachOtherStopAtTheItemCap)
{
    // Each level lists the next one twice: 2^30 items without a cap.
    std::vector<Category> categories = {{1, "Root", "100,100"}};
    // Classes 100 to 129 each name their successor twice; the last one names 130, which does not
    // exist.
    for (int level = 0; level < 30; ++level)
        categories.push_back({100 + level, "L", std::to_string(101 + level) + "," + std::to_string(101 + level)});
    ASSERT_EQ(0, Load(SortXml(categories)));
    ASSERT_EQ(1, m_table.FillTree(m_tree, FALSE));
    EXPECT_LE(static_cast<int>(m_tree.GetCount()), CCategoryTable::kMaxTreeItems);
}

TEST_F(CategoryTable, EmptyTableFillsNothing)
{
    CCategoryTable empty;
    // The old item shows that a fill from an empty table still clears the tree, though it returns
    // 0.
    m_tree.InsertItem(L"old");
    EXPECT_EQ(0, empty.FillTree(m_tree, FALSE));
    EXPECT_EQ(0u, m_tree.GetCount());
    EXPECT_EQ(0, empty.GetBookCount(1));
}

} // namespace
