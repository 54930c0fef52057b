/*
 * Checks the text reader's settings on their way between a setup.xml file and a TextReaderSettings
 * struct. Most tests write a file first, then read it through the CSettings object that File()
 * makes on its first call, and compare the struct's fields. Some go on to write the struct back
 * and look at the file again. The cases cover a full file, values out of range, missing elements
 * and no file at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Settings.h"
#include "TextSettings.h"

#include "TempFiles.h"

namespace {

// The words between percent signs are places SetupText fills in. The other elements are fixed, so
// a test can expect FontStyle 5 or PageFoot 21 without passing them. The line breaks around the
// font name, and the one that is all BKPic holds, must not show up in the values read.
const char kSetup[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                      "<setup>\r\n<novel>\r\n"
                      "<FontFace>\r\n%FACE%\r\n</FontFace>\r\n<FontSize>%SIZE%</FontSize>\r\n"
                      "<FontStyle>5</FontStyle>\r\n<FontColor>255</FontColor>\r\n<FontSmooth>%SMOOTH%</FontSmooth>\r\n"
                      "<PageUp>%UP%</PageUp>\r\n<PageDown>40</PageDown>\r\n<PageLeft>%LEFT%</PageLeft>\r\n"
                      "<PageRight>30</PageRight>\r\n<PageBrow>20</PageBrow>\r\n<PageFoot>21</PageFoot>\r\n"
                      "<LineStep>%LINE%</LineStep>\r\n<WordStep>2</WordStep>\r\n<ParagraphStep>8</ParagraphStep>\r\n"
                      "<Format>%FORMAT%</Format>\r\n<BKColor>15335423</BKColor>\r\n<BKPic>\r\n</BKPic>\r\n"
                      "</novel>\r\n</setup>\r\n";

// Replaces the first occurrence of each given mark. A mark that is not in the template makes find
// return npos, and replace then throws std::out_of_range. A mark left out of the list stays in the
// text as it is, so callers pass all seven.
std::string SetupText(std::initializer_list<std::pair<std::string, std::string>> values)
{
    std::string text = kSetup;
    for (const auto& v : values)
        text.replace(text.find(v.first), v.first.size(), v.second);
    return text;
}

class TextSettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file name is appended without a separator, so the folder's name has to end with one.
        m_dir = testkit::NewFolder(L"textsettings");
        m_path = m_dir + L"setup.xml";
    }
    void TearDown() override { testkit::RemoveTree(m_dir); }

    // The settings object of the file, as the reader holds it.
    CSettings& File()
    {
        // Made on first use because m_path is known only after SetUp. Later calls return the same
        // object, so a write goes through the one that did the read.
        if (!m_file)
            m_file.reset(new CSettings(m_path.c_str()));
        return *m_file;
    }

    std::wstring m_dir, m_path;
    std::unique_ptr<CSettings> m_file;
};

TEST_F(TextSettingsFile, ReadsEveryKeyAndWritesThemBack)
{
    ASSERT_TRUE(testkit::WriteBytes(m_path, SetupText({{"%FACE%", "SimSun"},
                                                       {"%SIZE%", "18"},
                                                       {"%SMOOTH%", "2"},
                                                       {"%UP%", "40"},
                                                       {"%LEFT%", "41"},
                                                       {"%LINE%", "26"},
                                                       {"%FORMAT%", "1"}})));
    TextReaderSettings s;
    ASSERT_TRUE(ReadTextSettings(File(), s));
    EXPECT_EQ(s.fontFace, CString(L"SimSun"));
    EXPECT_EQ(s.fontSize, 18);
    EXPECT_EQ(s.fontStyle, 5);
    EXPECT_EQ(s.fontColor, 255u);
    EXPECT_EQ(s.pageLeft, 41);
    EXPECT_EQ(s.pageFoot, 21);
    EXPECT_EQ(s.lineStep, 26);
    EXPECT_EQ(s.format, 1);
    EXPECT_EQ(s.bkColor, 15335423u);
    EXPECT_TRUE(s.bkPic.IsEmpty());

    // The Chinese font name and picture path have to come back unchanged from the file. lineStep
    // is not touched here and must still read 26 after the write.
    s.fontFace = L"楷体";
    s.pageUp = 12;
    s.bkColor = RGB(1, 2, 3);
    s.bkPic = L"C:\\图片\\纸.jpg";
    ASSERT_TRUE(WriteTextSettings(File(), s));
    TextReaderSettings back;
    CSettings written(m_path.c_str()); // the file as another program reads it
    ASSERT_TRUE(ReadTextSettings(written, back));
    EXPECT_EQ(back.fontFace, s.fontFace);
    EXPECT_EQ(back.pageUp, 12);
    EXPECT_EQ(back.bkColor, RGB(1, 2, 3));
    EXPECT_EQ(back.bkPic, s.bkPic);
    EXPECT_EQ(back.lineStep, 26);
}

// Each value lies outside its range and is pulled to a limit: size 0 becomes 1, smoothing 9
// becomes 3, a margin of -5 becomes 0 and one of 99999 becomes 1024. The face name of 40 letters
// is cut to 31, which with its terminator fills the 32 characters a LOGFONT has room for.
TEST_F(TextSettingsFile, ValuesOutsideTheDialogsRangesAreBroughtIn)
{
    ASSERT_TRUE(testkit::WriteBytes(m_path, SetupText({{"%FACE%", std::string(40, 'F')},
                                                       {"%SIZE%", "0"},
                                                       {"%SMOOTH%", "9"},
                                                       {"%UP%", "-5"},
                                                       {"%LEFT%", "99999"},
                                                       {"%LINE%", "0"},
                                                       {"%FORMAT%", "7"}})));
    TextReaderSettings s;
    ASSERT_TRUE(ReadTextSettings(File(), s));
    EXPECT_EQ(s.fontFace.GetLength(), 31);
    EXPECT_EQ(s.fontSize, 1);
    EXPECT_EQ(s.fontSmooth, 3);
    EXPECT_EQ(s.pageUp, 0);
    EXPECT_EQ(s.pageLeft, 1024);
    EXPECT_EQ(s.lineStep, 1);
    EXPECT_EQ(s.format, 1);
}

TEST_F(TextSettingsFile, MissingKeysKeepTheirValues)
{
    ASSERT_TRUE(testkit::WriteBytes(m_path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<novel>\r\n"
                                            "<PageUp>7</PageUp>\r\n</novel>\r\n</setup>\r\n"));
    TextReaderSettings s;
    // Set beforehand to values the file does not contain, so a reader that reset missing elements
    // would be noticed.
    s.pageDown = 33;
    s.lineStep = 20;
    ASSERT_TRUE(ReadTextSettings(File(), s));
    EXPECT_EQ(s.pageUp, 7);
    EXPECT_EQ(s.pageDown, 33);
    EXPECT_EQ(s.lineStep, 20);
    // Elements that are not in the file are not made.
    ASSERT_TRUE(WriteTextSettings(File(), s));
    EXPECT_EQ(testkit::ReadBytes(m_path).find("PageDown"), std::string::npos);
}

// Nothing is written to the path first. The failed read must leave pageUp at 9, and the failed
// write must not create the file.
TEST_F(TextSettingsFile, NoFileReadsNothingAndWritesNothing)
{
    TextReaderSettings s;
    s.pageUp = 9;
    EXPECT_FALSE(ReadTextSettings(File(), s));
    EXPECT_EQ(s.pageUp, 9);
    EXPECT_FALSE(WriteTextSettings(File(), s));
    EXPECT_FALSE(testkit::FileExists(m_path));
}

} // namespace
