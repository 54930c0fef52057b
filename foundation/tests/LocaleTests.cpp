// Run by the ctest entries that start the program with a Chinese locale.
#include "CodePage.h"
#include "LanguageTable.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
// Holds only when the process runs under a Simplified Chinese locale, whose ANSI code page is 936.
TEST(LocaleZhCN, DefaultCodePageIs936)
{
    EXPECT_EQ(936, CCodePage().GetDefaultCodePage());
}

// "auto" reads Hong Kong and Macao as Traditional Chinese (0x0404).
TEST(LocaleZhHK, AutoReadsHongKongAsTraditionalChinese)
{
    // Stops the test under another locale, where the result would say nothing about Hong Kong.
    ASSERT_EQ(0x0C04, GetSystemDefaultLangID());
    MessageBoxRecorder boxes;
    TempFolder folder;
    ProgramDirOverride programDir(folder.Path());
    // 1028 is 0x0404 and 3076 is 0x0C04. Both have an entry, so a lookup without the mapping would
    // give zh_HK and fail the test.
    const Bytes table = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Language><Count>2</Count>"
                        "<UI><Code>1028</Code><SimName>zh_TW</SimName></UI>"
                        "<UI><Code>3076</Code><SimName>zh_HK</SimName></UI></Language>";
    // Each folder gets the same table, so zh_TW cannot come from a fallback for a missing folder.
    for (const wchar_t* code : {L"zh_CN", L"zh_TW", L"zh_HK"})
    {
        MakeFolders(folder / (L"Language\\" + std::wstring(code)));
        WriteBytes(folder / (L"Language\\" + std::wstring(code) + L"\\Language.xml"), table);
    }
    WriteBytes(folder / L"setup.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<language>auto</language>\r\n</setup>\r\n");
    CLanguageTable languages;
    CString strCode;
    EXPECT_EQ(0, languages.GetLanguageCode(strCode));
    EXPECT_EQ(L"zh_TW", std::wstring(strCode));
    // The constructor has to resolve "auto" in the same way as GetLanguageCode.
    EXPECT_EQ(L"zh_TW", std::wstring(languages.GetLoadedCode()));
    EXPECT_TRUE(boxes.Texts().empty());
}
} // namespace
