// Work files: unique names, removed unless moved into place.
#include "Dozaz.h"
#include "TempFile.h"
#include "TestSupport.h"

using namespace dztest;

namespace {

TEST_F(DozazTest, WorkFilesHaveUniqueNamesAndCleanUp)
{
    // The names are kept outside the inner block so that they can be looked up again after both
    // destructors have run.
    std::wstring one, two;
    {
        dozaz::TempFile a(root_, 5), b(root_, 5);
        ASSERT_TRUE(a.valid() && b.valid());
        one = a.path();
        two = b.path();
        EXPECT_NE(one, two);
        for (const std::wstring& p : {one, two})
        {
            const std::wstring name = p.substr(p.find_last_of(L'\\') + 1);
            // The digit after the percent sign is the number given to the constructor, here 5.
            EXPECT_EQ(L"fb%5-", name.substr(0, 5)) << p.c_str();
            EXPECT_EQ(L".tmp", name.substr(name.size() - 4)) << p.c_str();
        }
        EXPECT_TRUE(exists(one) && exists(two));
    }
    EXPECT_FALSE(exists(one));
    EXPECT_FALSE(exists(two));

    std::wstring target = path(L"target.bin");
    writeText(target, "old");
    {
        // The target already exists, so this also checks that commit replaces a file. The block
        // ends before the checks, which shows that the destructor leaves a committed file in
        // place.
        dozaz::TempFile t(root_, 2);
        ASSERT_TRUE(t.file().write("new", 3));
        ASSERT_TRUE(t.commit(target));
    }
    EXPECT_EQ(Bytes({'n', 'e', 'w'}), readFile(target));
    // A single name in the listing proves that the work file was moved and not copied.
    EXPECT_EQ(std::vector<std::wstring>{L"target.bin"}, listFolder(root_));

    // A folder that does not exist gives an object that reports itself invalid.
    EXPECT_FALSE(dozaz::TempFile(path(L"missing"), 1).valid());
}

TEST_F(DozazTest, UserFilesNamedLikeWorkFilesArePacked)
{
    // The container is made inside its source folder, so its own work file
    // lies there while it is written: only that one stays out.
    std::wstring src = makeFolder(L"src");
    // The names cover the work file prefix with an ordinary ending, a full work file look-alike
    // and an upper-case form, so leaving files out by pattern would lose at least one of them.
    const std::pair<const wchar_t*, const char*> files[] = {
        {L"a.txt", "alpha"},
        {L"fb%1-notes.tmp", "notes"},
        {L"fb%5-1-2-0000abcd.tmp", "looks like a container being written"},
        {L"FB%2-X.TMP", "upper case"},
    };
    for (const auto& f : files)
        writeText(src + L"\\" + f.first, f.second);
    std::wstring box = src + L"\\book.ovk";
    ASSERT_EQ(0, DozazCreat(box.c_str(), src.c_str(), "i", 1, 0));
    // Four source files and book.ovk itself make five.
    EXPECT_EQ(std::size(files) + 1, listFolder(src).size()) << "no work file is left";
    std::wstring out = makeFolder(L"out");
    ASSERT_EQ(0, DozazExtract(box.c_str(), out.c_str(), nullptr));
    // Four files come out, so neither the container nor its work file was packed into itself.
    EXPECT_EQ(std::size(files), listFolder(out).size());
    for (const auto& f : files)
    {
        const std::string text = f.second;
        // Latin names may come back in capitals, but Windows ignores case by default when it opens
        // a path, so the original spelling still finds the file.
        EXPECT_EQ(Bytes(text.begin(), text.end()), readFile(out + L"\\" + f.first)) << f.second;
    }
    // They would pass for work files left behind.
    removeTree(src);
    removeTree(out);
}

} // namespace
