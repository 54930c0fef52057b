// Work files: unique names, removed unless moved into place.
#include "Dozaz.h"
#include "TempFile.h"
#include "TestSupport.h"

using namespace dztest;

namespace {

TEST_F(DozazTest, WorkFilesHaveUniqueNamesAndCleanUp)
{
    std::wstring one, two;
    {
        dozaz::TempFile a(root_, 5), b(root_, 5);
        ASSERT_TRUE(a.valid() && b.valid());
        one = a.path();
        two = b.path();
        EXPECT_NE(one, two);
        for (const std::wstring& p : {one, two})
            EXPECT_TRUE(dozaz::TempFile::isTempName(p.substr(p.find_last_of(L'\\') + 1))) << p.c_str();
        EXPECT_TRUE(exists(one) && exists(two));
    }
    EXPECT_FALSE(exists(one));
    EXPECT_FALSE(exists(two));

    std::wstring target = path(L"target.bin");
    writeText(target, "old");
    {
        dozaz::TempFile t(root_, 2);
        ASSERT_TRUE(t.file().write("new", 3));
        ASSERT_TRUE(t.commit(target));
    }
    EXPECT_EQ(Bytes({'n', 'e', 'w'}), readFile(target));
    EXPECT_EQ(std::vector<std::wstring>{L"target.bin"}, listFolder(root_));

    EXPECT_FALSE(dozaz::TempFile(path(L"missing"), 1).valid());
    for (const wchar_t* name : {L"fb%.tmp", L"fb%x-1.tmp", L"fb%1.txt", L"page.tmp"})
        EXPECT_FALSE(dozaz::TempFile::isTempName(name)) << name;
}

TEST_F(DozazTest, AnotherOperationsWorkFileIsNotPacked)
{
    std::wstring src = makeFolder(L"src");
    writeText(src + L"\\a.txt", "alpha");
    {
        // Stands for a container another process is writing into this folder.
        dozaz::TempFile other(src, 5);
        ASSERT_TRUE(other.valid());
        std::wstring box = src + L"\\book.ovk";
        ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
        RawContainer c = parseContainer(readFile(box));
        ASSERT_EQ(1u, c.entries.size());
        EXPECT_EQ(L"A.TXT", c.entries[0].name);
    }
}

} // namespace
