// The plain-text copy of a page: tags dropped, a backquoted "<" kept, the
// page's encoding kept, nothing half-written.
#include "TextCopy.h"

#include "ReaderTestSupport.h"

#include <gtest/gtest.h>

using namespace readertest;

namespace {

// Gives the page as the bytes of a UTF-16 file: the mark FF FE, then the string's own memory. The
// size is doubled because a wchar_t takes two bytes on Windows.
std::string Utf16(const std::wstring& text)
{
    return std::string("\xFF\xFE") + std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

} // namespace

TEST(TextCopy, TagsAreDroppedAndABackquotedLessThanKept)
{
    struct Case
    {
        const wchar_t* page;
        const wchar_t* plain;
    } cases[] = {
        {L"NOVBOOK<HEAD NAME=x>a`<b>c", L"a<b>c"},
        {L"NOVBOOK<FONT COLOR=\"1>2\">red</FONT> end", L"red end"},
        {L"NOVBOOK\r\n<TITLE>One</TITLE>\r\nline", L"\r\nOne\r\nline"},
        {L"NOVBOOKtext <unclosed", L"text "},
        {L"NOVBOOK`x and ``<", L"`x and `<"},
        {L"NOV", L""},
        {L"NOVBOOK\x4E2D\xD840\xDC0B", L"\x4E2D\xD840\xDC0B"},
    };
    // The page's length is printed with a mismatch as a hint to the row that failed.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.plain), std::wstring(PagePlainText(c.page))) << std::wstring(c.page).size();
}

TEST(TextCopy, TheCopyKeepsThePageEncoding)
{
    const std::wstring folder = NewFolder(L"ovk_textcopy");
    struct Case
    {
        std::string page;
        std::string copy;
    } cases[] = {
        {Utf16(L"NOVBOOK<HEAD>\x4E2D`<\x6587"), Utf16(L"\x4E2D<\x6587")},
        {"\xEF\xBB\xBFNOVBOOK<B>\xE4\xB8\xAD`<", "\xEF\xBB\xBF\xE4\xB8\xAD<"},
        {"NOVBOOK<HEAD NAME=a>plain `< text", "plain < text"},
    };
    // The three pages go through the same two file names, so the second and third copy also have
    // to replace the one before.
    for (const Case& c : cases)
    {
        WriteBytes(folder + L"page.txt", c.page);
        ASSERT_EQ(TEXT_COPY_DONE,
                  WritePlainTextCopy((folder + L"page.txt").c_str(), (folder + L"page[new].txt").c_str()));
        EXPECT_EQ(c.copy, ReadBytes(folder + L"page[new].txt"));
    }
    // Failures leave no copy and no work file.
    DeleteFileW((folder + L"page[new].txt").c_str());
    // Here the source is missing, so reading is what fails.
    EXPECT_EQ(TEXT_COPY_NOT_READ,
              WritePlainTextCopy((folder + L"missing.txt").c_str(), (folder + L"missing[new].txt").c_str()));
    // The last page of the loop is still there to be read; only the target's folder does not
    // exist, so writing is what fails.
    EXPECT_EQ(TEXT_COPY_NOT_WRITTEN,
              WritePlainTextCopy((folder + L"page.txt").c_str(), (folder + L"no\\such\\copy.txt").c_str()));
    DeleteFileW((folder + L"page.txt").c_str());
    // RemoveDirectoryW refuses a folder that is not empty, which makes it the check for leftovers.
    // The trailing backslash is cut off first.
    EXPECT_TRUE(RemoveDirectoryW(folder.substr(0, folder.size() - 1).c_str())) << "files left behind";
}
