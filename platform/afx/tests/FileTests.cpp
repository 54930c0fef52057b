/*
 * Exercises the library's file and file-search classes against real files. Tests that need a disk
 * start with a TempDir, have the test kit write fixtures into it, then open or search them. The
 * folder is declared first, so it is destroyed last, after the file and search objects that may
 * still hold handles in it. ReadAll goes through CFile itself, so it relies on the opening and
 * reading that the tests check.
 */
#include "AfxCore.h"

#include <gtest/gtest.h>

#include "TempFiles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fresh folder under the temporary folder, removed with its files.
class TempDir
{
public:
    TempDir()
    {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        // Process id and tick count keep runs apart. GetTempPathW ends its result with a backslash
        // and the format adds another at the end, so names can be appended as they are.
        m_path.Format(L"%safx_file_%lu_%lu\\", tmp, GetCurrentProcessId(), GetTickCount());
        CreateDirectoryW(m_path, nullptr);
    }
    // Cleans one level: RemoveDirectoryW takes only empty folders, so a test must not leave files
    // in a subfolder.
    ~TempDir()
    {
        CFileFind finder;
        BOOL more = finder.FindFile(m_path + L"*.*");
        while (more)
        {
            // Makes the next match current and tells whether another follows. The entry is
            // therefore handled after the call, and the last one is handled although more is
            // already FALSE.
            more = finder.FindNextFile();
            if (finder.IsDirectory())
                RemoveDirectoryW(finder.GetFilePath());
            else
                DeleteFileW(finder.GetFilePath());
        }
        // An open search keeps the folder in use, so it must end before the folder can be removed.
        finder.Close();
        RemoveDirectoryW(m_path);
    }
    CString operator+(LPCWSTR name) const { return m_path + name; }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// Fixtures are written by the kit, not by the class under test.
void WriteFileBytes(const CString& path, const char* bytes)
{
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper, not
    // the test that called it.
    ASSERT_TRUE(testkit::WriteBytes(path.GetString(), bytes));
}

// A file that cannot be opened gives a marker text, which keeps it distinct from an empty file.
std::string ReadAll(const CString& path)
{
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return "<missing>";
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    // Skips the read for an empty file, where there is no first character to point at, and trims
    // the string to the bytes actually read.
    if (!s.empty())
        s.resize(f.Read(&s[0], static_cast<UINT>(s.size())));
    return s;
}

TEST(CFile, RoundTripSeekAndLength)
{
    TempDir dir;
    // The name lies outside ASCII, so the path has to stay wide all the way to the system.
    CString path = dir + L"\x4E66.bin";
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    EXPECT_EQ(f.GetFilePath(), path);
    EXPECT_EQ(f.GetFileName(), L"\x4E66.bin");
    EXPECT_EQ(f.GetFileTitle(), L"\x4E66");
    EXPECT_TRUE(f.Write("hello world", 11));
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.GetPosition(), 11u);
    f.SeekToBegin();
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, 5), 5u);
    EXPECT_STREQ(buf, "hello");
    // Three bytes before the end of 11 is position 8. Three bytes remain, so the next read asks
    // for 16 and gets 3.
    EXPECT_EQ(f.Seek(-3, CFile::end), 8u);
    EXPECT_EQ(f.Read(buf, 16), 3u);
    EXPECT_EQ(f.Read(buf, 16), 0u); // at the end
    EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
    // Relative to the 2 set just before, hence 3.
    EXPECT_EQ(f.Seek(1, CFile::current), 3u);
    // Cuts "hello world" to its first four bytes, which ReadAll finds as "hell" at the end.
    EXPECT_TRUE(f.SetLength(4));
    EXPECT_EQ(f.GetLength(), 4u);
    EXPECT_EQ(f.SeekToEnd(), 4u);
    EXPECT_TRUE(f.Flush());
    f.Close();
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);
    EXPECT_EQ(ReadAll(path), "hell");
}

TEST(CFile, OpenFlagsDecideCreationAndSharing)
{
    TempDir dir;
    CString path = dir + L"a.txt";
    CFile f;
    EXPECT_FALSE(f.Open(path, CFile::modeRead)); // no file, no creation
    EXPECT_FALSE(f.Open(nullptr, CFile::modeRead));
    WriteFileBytes(path, "abc");

    // modeNoTruncate keeps the three bytes already there. The same creation further down without
    // that flag empties the file.
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(f.GetLength(), 3u);
    f.Close();

    // shareDenyWrite lets others read but not write.
    ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::shareDenyWrite));
    CFile other;
    // The sharing chosen by the first opener decides; shareDenyNone on the second handle does not
    // help it to write.
    EXPECT_FALSE(other.Open(path, CFile::modeWrite | CFile::shareDenyNone));
    EXPECT_TRUE(other.Open(path, CFile::modeRead | CFile::shareDenyNone));
    other.Close();
    f.Close();

    // shareExclusive shuts everyone out.
    ASSERT_TRUE(f.Open(path, CFile::modeRead | CFile::shareExclusive));
    EXPECT_FALSE(other.Open(path, CFile::modeRead | CFile::shareDenyNone));
    f.Close();

    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite)); // truncates
    EXPECT_EQ(f.GetLength(), 0u);
    EXPECT_EQ(f.Read(nullptr, 0), 0u);
    f.Close();

    CString renamed = dir + L"b.txt";
    EXPECT_TRUE(CFile::Rename(path, renamed));
    // The rename moved the file away, so nothing is left under the old name to remove.
    EXPECT_FALSE(CFile::Remove(path));
    EXPECT_TRUE(CFile::Remove(renamed));
    EXPECT_EQ(ReadAll(renamed), "<missing>");
}

TEST(CFile, ClosedFileFailsQuietly)
{
    CFile f;
    char c;
    EXPECT_EQ(f.Read(&c, 1), 0u);
    EXPECT_FALSE(f.Write("x", 1));
    // A failed seek is reported as the largest ULONGLONG, since 0 would be a valid position.
    EXPECT_EQ(f.Seek(0, CFile::begin), static_cast<ULONGLONG>(-1));
    EXPECT_EQ(f.GetLength(), 0u);
    EXPECT_FALSE(f.SetLength(0));
    f.Close();
}

TEST(CFileFind, WildcardsVisitEveryMatchOnce)
{
    TempDir dir;
    WriteFileBytes(dir + L"one.xml", "1");
    WriteFileBytes(dir + L"two.xml", "22");
    WriteFileBytes(dir + L"three.txt", "333");
    CreateDirectoryW(dir + L"sub", nullptr);

    struct Case
    {
        LPCWSTR pattern;
        LPCWSTR names; // sorted, directories marked with a slash
    } cases[] = {
        {L"*.xml", L"one.xml two.xml "},
        {L"t*.*", L"three.txt two.xml "},
        {L"*.*", L". .. one.xml sub/ three.txt two.xml "},
        {L"one.xml", L"one.xml "},
        {L"none.*", L""},
    };
    for (const auto& c : cases)
    {
        CFileFind finder;
        std::vector<std::wstring> names;
        BOOL more = finder.FindFile(dir + c.pattern);
        while (more)
        {
            more = finder.FindNextFile();
            std::wstring name(finder.GetFileName());
            // The dot entries are directories too, but the expected lists show them without a
            // slash.
            if (finder.IsDirectory() && !finder.IsDots())
                name += L"/";
            EXPECT_EQ(finder.GetFilePath(), dir + finder.GetFileName());
            names.push_back(name);
        }
        // The order in which a search returns names depends on the file system, so they are sorted
        // before comparing.
        std::sort(names.begin(), names.end());
        std::wstring joined;
        for (const auto& n : names)
            joined += n + L" ";
        // Prints the pattern's address, because a narrow stream has no text output for wide
        // strings.
        EXPECT_EQ(joined, c.names) << static_cast<const void*>(c.pattern);
    }
}

TEST(CFileFind, RelativePatternGivesFullPaths)
{
    TempDir dir;
    WriteFileBytes(dir + L"a.xml", "1");
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    // The current folder belongs to the whole process and cannot be deleted while in use. The old
    // one is restored at the end, before TempDir's destructor runs.
    ASSERT_TRUE(SetCurrentDirectoryW(dir.Path()));
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(L"*.xml"));
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFilePath(), dir + L"a.xml");
    finder.Close();
    SetCurrentDirectoryW(old);
}

TEST(CFileFind, ReportsTheCurrentFile)
{
    TempDir dir;
    WriteFileBytes(dir + L"book.name.ovk", "12345");
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(dir + L"*.ovk"));
    EXPECT_TRUE(finder.GetFileName().IsEmpty()); // nothing current before FindNextFile
    EXPECT_FALSE(finder.FindNextFile());         // the only match is the last
    EXPECT_EQ(finder.GetFileName(), L"book.name.ovk");
    // Only the last extension is dropped, so the inner dot stays.
    EXPECT_EQ(finder.GetFileTitle(), L"book.name");
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    finder.Close();
    EXPECT_TRUE(finder.GetFileName().IsEmpty());
    EXPECT_FALSE(finder.FindNextFile());
}

} // namespace
