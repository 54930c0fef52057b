// Batch files and steps: what is written, what is read back, what is refused.
#include "BatchSteps.h"

#include "BoxCapture.h"
#include "TempFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BatchSteps, KindsAndParameterLines)
{
    struct Case
    {
        const wchar_t* step;
        int kind;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {L"0\n^p\r\n", 0, {L"^p", L""}},
        {L"0\r\n^p\r\n\r\n", 0, {L"^p", L"", L""}}, // as read from a file
        {L"3\n", 3, {L""}},
        {L"3\r\n", 3, {L""}},
        {L"12\nx", 12, {L"x"}},
        {L"", -1, {}},
        {L"x\n", -1, {L""}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.kind, CBatchSteps::KindOf(c.step)) << c.step;
        EXPECT_EQ(c.lines, CBatchSteps::LinesOf(c.step)) << c.step;
    }
}

TEST(BatchSteps, SavedFilesReadBack)
{
    testkit::TempFolder folder(L"batch");
    const std::wstring path = folder / L"b.xml";
    // A replace step of two lines ending in a line break, a step without
    // parameters, an unknown kind, and text the XML must escape.
    const std::vector<std::wstring> steps = {L"0\n^p\r\n&lt;\r\n", L"3\n", L"12\n", L"0\n<a>\r\n&"};
    ASSERT_TRUE(CBatchSteps::Save(path.c_str(), steps));
    const std::string bytes = testkit::ReadBytes(path);
    EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    EXPECT_NE(std::string::npos, bytes.find("<PARA>^p</PARA>"));
    EXPECT_NE(std::string::npos, bytes.find("<PARA>&amp;lt;</PARA>"));
    EXPECT_NE(std::string::npos, bytes.find("<TITLE>12</TITLE>")); // an unknown kind shows its number
    // Two PARA for the first step (no empty one for its last line break),
    // none for the second and third, two for the last.
    size_t paras = 0;
    for (size_t at = bytes.find("<PARA>"); at != std::string::npos; at = bytes.find("<PARA>", at + 1))
        ++paras;
    EXPECT_EQ(4u, paras);

    std::vector<std::wstring> read;
    CString error;
    ASSERT_EQ(CBatchSteps::LOAD_OK, CBatchSteps::Load(path.c_str(), read, error));
    const std::vector<std::wstring> expected = {L"0\r\n^p\r\n&lt;\r\n", L"3\r\n", L"12\r\n", L"0\r\n<a>\r\n&\r\n"};
    EXPECT_EQ(expected, read);
}

// A batch file in a folder longer than the system's temporary names take:
// written whole beside its old self, read back, no work file left.
TEST(BatchSteps, AreSavedInAFolderOfAnyLength)
{
    testkit::TempFolder root(L"batchlong");
    const std::vector<std::wstring> steps = {L"0\n^p\r\nx\r\n", L"3\n"};
    for (const size_t length : {300u, 1000u})
    {
        const std::wstring folder = testkit::LongFolder(root.Path(), length);
        const std::wstring path = folder + L"MakeBat.xml";
        ASSERT_TRUE(testkit::WriteBytes(path, "an old batch"));
        EXPECT_TRUE(CBatchSteps::Save(path.c_str(), steps)) << length;
        EXPECT_EQ(std::vector<std::wstring>{L"MakeBat.xml"}, testkit::FileNamesIn(folder)) << length;
        std::vector<std::wstring> read;
        CString error;
        EXPECT_EQ(CBatchSteps::LOAD_OK, CBatchSteps::Load(path.c_str(), read, error)) << length;
        EXPECT_EQ((std::vector<std::wstring>{L"0\r\n^p\r\nx\r\n", L"3\r\n"}), read) << length;
    }
}

TEST(BatchSteps, OtherFilesAreRefusedAndDamagedOnesKeepWhatCameBefore)
{
    testkit::TempFolder folder(L"batch");
    struct Case
    {
        const char* bytes;
        int result;
        size_t steps;
        const wchar_t* what; // in the error text, after the file's path
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<makebookbat><UI><ID>3</ID></UI></makebookbat>",
         CBatchSteps::LOAD_NOT_A_BATCH, 1, L"root element is <makebookbat>"},
        {"<?xml version=\"1.1\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT><UI><ID>3</ID></UI></MAKEBOOKBAT>",
         CBatchSteps::LOAD_NOT_A_BATCH, 1, L"<?xml version=\"1.0\"?>"},
        {"<MAKEBOOKBAT><UI><ID>3</ID></UI></MAKEBOOKBAT>", CBatchSteps::LOAD_NOT_A_BATCH, 1, L"XML declaration"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT><UI><ID>3</ID></UI><UI><ID>5</ID></UI>\r\n",
         CBatchSteps::LOAD_DAMAGED, 2, L"line 3: the file ends"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n<UI><ID>3</ID></UI>\r\n<UI><ID>5</UI>",
         CBatchSteps::LOAD_DAMAGED, 2, L"line 4"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT>\r\n<UI><ID x=3>3</ID></UI></MAKEBOOKBAT>",
         CBatchSteps::LOAD_DAMAGED, 0, L"line 3"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MAKEBOOKBAT><UI><ID>3</ID></UI></MAKEBOOKBAT>",
         CBatchSteps::LOAD_OK, 1, L""},
    };
    const std::wstring path = folder / L"b.xml";
    for (const Case& c : cases)
    {
        ASSERT_TRUE(testkit::WriteBytes(path, c.bytes));
        std::vector<std::wstring> steps = {L"9\n"};
        CString error;
        testkit::BoxCapture boxes;
        EXPECT_EQ(c.result, CBatchSteps::Load(path.c_str(), steps, error)) << c.bytes;
        EXPECT_EQ(c.steps, steps.size()) << c.bytes;
        // What is wrong is told in words, once, by whoever shows it.
        EXPECT_TRUE(boxes.Boxes().empty()) << c.bytes;
        const std::wstring text = error.GetString();
        if (c.result == CBatchSteps::LOAD_OK)
        {
            EXPECT_TRUE(text.empty()) << testkit::Utf8(text);
        }
        else
        {
            EXPECT_EQ(0u, text.find(path)) << testkit::Utf8(text);
            EXPECT_NE(std::wstring::npos, text.find(c.what, path.size())) << testkit::Utf8(text);
        }
    }
    std::vector<std::wstring> steps;
    CString error;
    EXPECT_EQ(CBatchSteps::LOAD_NO_FILE, CBatchSteps::Load((folder / L"none.xml").c_str(), steps, error));
    EXPECT_FALSE(CBatchSteps::Save((folder / L"no folder\\b.xml").c_str(), steps));
}

} // namespace
