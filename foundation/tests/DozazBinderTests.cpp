/*
 * Exercises the binder against three states of the program folder: no library, a stub library with
 * a single export, and the real one. Each test settles the program folder first and constructs the
 * binder afterwards, because the library is looked up during construction. The fixture's box
 * capture records the messages shown on the way, so a test can demand one complaint or none. Calls
 * that have no export behind them are recognised by fixed results: 20 for the container operations
 * and 0 for the information queries.
 */
#include "DozazBinder.h"

#include <gtest/gtest.h>
#include <tchar.h>

#include "TestKit.h"

#include <string>
#include <vector>

namespace {
using testkit::NewFolder;

class Binder : public ::testing::Test
{
protected:
    // The program folder outlives the fixture, so it is set again after each test, including one
    // that stopped at a failed ASSERT.
    void TearDown() override { AfxSetProgramDir(_T("")); }
    testkit::BoxCapture m_boxes;
};

TEST_F(Binder, WithoutTheLibraryEveryMemberGivesItsUnboundResult)
{
    const std::wstring empty = NewFolder(L"binder_none");
    AfxSetProgramDir(empty.c_str());
    CDozazBinder binder;
    // The message is already there before any member is called, so it comes from the constructor.
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(L"Dll[Dozaz.dll] not Load!", m_boxes.Texts()[0]);
    EXPECT_FALSE(binder.IsLoaded());
    char buffer[8] = "keep";
    wchar_t text[8] = L"keep";
    EXPECT_EQ(20, binder.Extract(L"a.ovk", L"c:\\", L"x"));
    EXPECT_EQ(20, binder.Create(L"a.ovk", L"c:\\", "i", 1, 0));
    EXPECT_EQ(20, binder.Replace(L"a.ovk", L"x", L"y"));
    EXPECT_EQ(0u, binder.GetInfoLen(L"a.ovk"));
    EXPECT_EQ(0u, binder.GetInfo(L"a.ovk", buffer, sizeof buffer));
    EXPECT_EQ(0, binder.GetLastErrorMsg(text, 8));
    // An unbound GetInfo must leave the caller's buffer untouched, not just return 0.
    EXPECT_STREQ("keep", buffer);
    RemoveDirectoryW(empty.c_str());
}

TEST_F(Binder, TheLibraryIsTakenFromTheProgramFolderNotTheCurrentFolder)
{
    // A stub with a single export sits in the current folder; the real
    // library in the program folder must be the one bound.
    const std::wstring planted = NewFolder(L"binder_cwd");
    // The source path is built before the current folder changes. The program folder ends in a
    // backslash, so the subfolder is appended directly.
    CopyFileW((AfxGetProgramDir() + _T("binder_stub\\Dozaz.dll")).GetString(), (planted + L"Dozaz.dll").c_str(), FALSE);
    wchar_t old[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, old);
    SetCurrentDirectoryW(planted.c_str());
    {
        CDozazBinder binder;
        EXPECT_TRUE(binder.IsLoaded());
        // The stub has no export for Extract, so binding it by mistake would give 20. Any other
        // result, even a failure for the missing container, shows that the real library answered.
        EXPECT_NE(20, binder.Extract(L"missing.ovk", planted.c_str(), nullptr));
    }
    // Windows does not remove a folder that is a process's current one, so the old folder comes
    // back before the cleanup.
    SetCurrentDirectoryW(old);
    DeleteFileW((planted + L"Dozaz.dll").c_str());
    RemoveDirectoryW(planted.c_str());
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(Binder, ALibraryLackingExportsStillServesTheOthers)
{
    AfxSetProgramDir((AfxGetProgramDir() + _T("binder_stub\\")).GetString());
    CDozazBinder binder;
    EXPECT_TRUE(binder.IsLoaded());
    EXPECT_TRUE(m_boxes.Texts().empty());
    // 77 is the stub's fixed answer for a name that is not empty.
    EXPECT_EQ(77u, binder.GetInfoLen(L"book.ovk"));
    EXPECT_EQ(20, binder.Extract(L"book.ovk", L"c:\\", L"x"));
    EXPECT_EQ(20, binder.Replace(L"book.ovk", L"x", L"y"));
    char buffer[100] = "keep";
    // The stub's length of 77 fits in 100 bytes, so the 0 comes from the missing export and not
    // from a short buffer.
    EXPECT_EQ(0u, binder.GetInfo(L"book.ovk", buffer, sizeof buffer));
    EXPECT_STREQ("keep", buffer);
}

TEST_F(Binder, GetInfoChecksTheBufferAgainstTheInfoLength)
{
    const std::wstring src = NewFolder(L"binder_src");
    testkit::WriteBytes(src + L"page.txt", "NOVBOOK hello");
    // Dropping the trailing backslash turns "binder_src\" into "binder_src.ovk", which puts the
    // container beside its source folder and not inside it.
    const std::wstring box = src.substr(0, src.size() - 1) + L".ovk";
    const std::string info = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><BookMessage/>";
    {
        CDozazBinder binder;
        ASSERT_EQ(0, binder.Create(box.c_str(), src.c_str(), info.data(), static_cast<int>(info.size()), 0));
        const UINT length = binder.GetInfoLen(box.c_str());
        ASSERT_EQ(info.size(), length);

        // One byte too few must be refused outright; the 'k' filling would reveal a partial copy.
        std::vector<char> small(length - 1, 'k');
        EXPECT_EQ(0u, binder.GetInfo(box.c_str(), small.data(), length - 1));
        EXPECT_EQ(std::vector<char>(length - 1, 'k'), small);

        // The length counts no terminating zero, so a buffer of exactly that size is enough and
        // the text is rebuilt from its range.
        std::vector<char> exact(length, 0);
        EXPECT_EQ(length, binder.GetInfo(box.c_str(), exact.data(), length));
        EXPECT_EQ(info, std::string(exact.begin(), exact.end()));
    }
    // A second binder outlives a first one made and released after it.
    {
        CDozazBinder outer;
        {
            CDozazBinder inner;
            EXPECT_EQ(info.size(), inner.GetInfoLen(box.c_str()));
        }
        // Releasing the inner binder must not take the library away from the outer one.
        EXPECT_EQ(info.size(), outer.GetInfoLen(box.c_str()));
    }
    DeleteFileW(box.c_str());
    DeleteFileW((src + L"page.txt").c_str());
    RemoveDirectoryW(src.c_str());
    EXPECT_TRUE(m_boxes.Texts().empty());
}

} // namespace
