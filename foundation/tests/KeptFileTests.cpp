// Folders made for files the programs keep, and copies kept of damaged files.
#include "DamagedCopy.h"
#include "FolderFor.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

// The cases share one folder and run in order: the third finds the Work folder that the second
// made, and must still succeed.
TEST(FolderFor, MakesTheMissingFoldersAboveAFileAndNothingInPlaceOfAFile)
{
    TempFolder folder;
    // A file already holds this name, so the two cases below it cannot make a folder there and
    // must return FALSE.
    WriteBytes(folder / L"Plain", "a file where a folder would go");
    struct Case
    {
        const wchar_t* file;
        BOOL made;
        const wchar_t* folder; // that exists afterwards
    } const cases[] = {
        {L"here.xml", TRUE, L""},
        {L"Work\\MakeBat.xml", TRUE, L"Work"},
        {L"Work\\MakeBat.xml", TRUE, L"Work"}, // again: already there
        {L"a\\b.c\\d\\NewNover.xml", TRUE, L"a\\b.c\\d"},
        {L"a/e/x.xml", TRUE, L"a\\e"},
        {L"Plain\\x.xml", FALSE, nullptr},
        {L"Plain\\deeper\\x.xml", FALSE, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.made, MakeFolderFor((folder / c.file).c_str())) << c.file;
        if (c.folder)
        {
            EXPECT_TRUE(PathExists(folder / c.folder)) << c.file;
        }
        EXPECT_FALSE(PathExists(folder / c.file)) << "only the folder is made: " << c.file;
    }
    // Without a path, or with a name that has no folder part, there is nothing to make and the
    // result is FALSE.
    EXPECT_FALSE(MakeFolderFor(nullptr));
    EXPECT_FALSE(MakeFolderFor(L"bare.xml"));
}

// The extension is what follows the last dot of the file name alone: "two.dots.xml" keeps its
// first dot, and the dot in the folder "v1.2" does not count for "v1.2\list".
TEST(DamagedCopy, TheCopyIsNamedAfterTheFileBesideIt)
{
    TempFolder folder;
    MakeFolders(folder / L"v1.2\\");
    struct Case
    {
        const wchar_t* file;
        const wchar_t* copy;
    } const cases[] = {
        {L"MakeBat.xml", L"MakeBat.damaged.xml"},
        {L"library.xml", L"library.damaged.xml"},
        {L"NOEXT", L"NOEXT.damaged"},
        {L"v1.2\\list", L"v1.2\\list.damaged"},
        {L"two.dots.xml", L"two.dots.damaged.xml"},
    };
    for (const Case& c : cases)
    {
        // The bytes differ by case, from "<damaged a" for the first to "<damaged e" for the fifth,
        // so a copy of another case's file would not pass.
        const std::string bytes = std::string("<damaged ") + static_cast<char>('a' + (&c - cases));
        WriteBytes(folder / c.file, bytes);
        EXPECT_EQ(CString((folder / c.copy).c_str()), KeepDamagedCopy((folder / c.file).c_str())) << c.file;
        EXPECT_EQ(bytes, ReadBytes(folder / c.copy)) << c.file;
        EXPECT_EQ(bytes, ReadBytes(folder / c.file)) << "the file itself is left as it is: " << c.file;
    }
    // Nothing to keep: no copy, no name.
    EXPECT_EQ(CString(), KeepDamagedCopy((folder / L"missing.xml").c_str()));
    EXPECT_FALSE(PathExists(folder / L"missing.damaged.xml"));
    EXPECT_EQ(CString(), KeepDamagedCopy(nullptr));
}

} // namespace
