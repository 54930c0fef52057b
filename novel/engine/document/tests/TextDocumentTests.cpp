// The plain-text reader's open text, without a window: which encoding a
// file is decoded in, and what a file that cannot be read leaves.
#include <gtest/gtest.h>

#include <string>

#include "TempFiles.h"
#include "TextDocument.h"

namespace {

const std::wstring kStory = L"山不在高，有仙则名。水不在深，有龙则灵。\r\n斯是陋室，惟吾德馨。\r\n";

std::string CodePage(UINT nCodePage, const std::wstring& text)
{
    const int n =
        WideCharToMultiByte(nCodePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(nCodePage, 0, text.c_str(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

TEST(TextDocument, AMarkDecidesTheEncodingElseTheOneItOpensIn)
{
    testkit::TempFolder dir(L"textdocument");
    const struct
    {
        const char* what;
        std::string bytes;
        int nOpenIn;
        int nFound;
        std::wstring text; // empty: not the story, but every byte there
    } cases[] = {
        {"GBK in 936", CodePage(936, kStory), 936, 936, kStory},
        {"Big5 in 950", CodePage(950, L"有龍則靈。\r\n"), 950, 950, L"有龍則靈。\r\n"},
        {"UTF-8 mark over UTF-16", "\xEF\xBB\xBF" + testkit::Utf8(kStory), 1, 2, kStory},
        {"UTF-16 mark over 936", "\xFF\xFE" + Utf16(kStory), 936, 1, kStory},
        {"UTF-16 without a mark in UTF-16", Utf16(kStory), 1, 1, kStory},
        {"UTF-8 without a mark in UTF-8", testkit::Utf8(kStory), 2, 2, kStory},
        {"no bytes", "", 950, 950, L""},
        {"a UTF-8 mark alone", "\xEF\xBB\xBF", 0, 2, L""},
    };
    for (const auto& c : cases)
    {
        const std::wstring path = dir / L"story.txt";
        ASSERT_TRUE(testkit::WriteBytes(path, c.bytes)) << c.what;
        CTextDocument document;
        EXPECT_EQ(0, document.Open(path.c_str(), c.nOpenIn)) << c.what;
        EXPECT_EQ(c.nFound, document.GetEncoding()) << c.what;
        EXPECT_EQ(c.text, document.GetText()) << c.what;
        EXPECT_STREQ(path.c_str(), document.GetPath()) << c.what;
        EXPECT_STREQ(L"story.txt", document.GetName()) << c.what;
    }
}

// UTF-16 read as a code page is decoded by the byte count: the zero bytes
// of its units stay characters rather than ending the text.
TEST(TextDocument, ZeroBytesInsideDoNotEndTheText)
{
    testkit::TempFolder dir(L"textdocument");
    const std::wstring path = dir / L"utf16.txt";
    ASSERT_TRUE(testkit::WriteBytes(path, Utf16(L"ab")));
    CTextDocument document;
    ASSERT_EQ(0, document.Open(path.c_str(), 1252));
    EXPECT_EQ(std::wstring(L"a\0b\0", 4), document.GetText());
}

TEST(TextDocument, AFileThatCannotBeReadOpensNothing)
{
    testkit::TempFolder dir(L"textdocument");
    const std::wstring held = dir / L"held.txt";
    ASSERT_TRUE(testkit::WriteBytes(held, CodePage(936, kStory)));
    // Another program holds the file without sharing it.
    HANDLE hHolder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHolder);
    const struct
    {
        const char* what;
        std::wstring path;
    } cases[] = {
        {"no such file", dir / L"none.txt"},
        {"a folder", dir.Path()},
        {"held by another program", held},
    };
    for (const auto& c : cases)
    {
        CTextDocument document;
        EXPECT_EQ(CTextDocument::OPEN_UNREADABLE, document.Open(c.path.c_str(), 936)) << c.what;
        EXPECT_TRUE(document.GetText().empty()) << c.what;
        EXPECT_TRUE(document.GetPath().IsEmpty()) << c.what;
    }
    CloseHandle(hHolder);
}

} // namespace
