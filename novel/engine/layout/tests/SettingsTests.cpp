/*
 * Checks reading and writing the text quality through one settings object on a temporary XML file:
 * first with the element present, then with the file gone, then with the file there but the
 * element missing.
 */
#include <gtest/gtest.h>

#include "TempFiles.h"

#include <cstdio>
#include <string>

#include "Settings.h"
#include "TextQuality.h"

namespace {

std::wstring TempFile(const wchar_t* name)
{
    WCHAR dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

using testkit::WriteBytes;

TEST(TextQualitySetting, ReadAndWrittenBackInPlace)
{
    const std::wstring path = TempFile(L"layout_setup_test.xml");
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                     "<setup><novel><FontSmooth>2</FontSmooth></novel></setup>\r\n");
    CSettings settings(path.c_str());
    int quality = -1;
    EXPECT_TRUE(ReadTextQualitySetting(settings, quality));
    EXPECT_EQ(2, quality);
    WriteTextQualitySetting(settings, 0);
    EXPECT_TRUE(ReadTextQualitySetting(settings, quality));
    EXPECT_EQ(0, quality);
    DeleteFileW(path.c_str());

    // No file, no element: nothing read, nothing created.
    quality = 3;
    // The settings object from above is used again, so after the deletion it must not answer with
    // the 0 read before.
    EXPECT_FALSE(ReadTextQualitySetting(settings, quality));
    WriteTextQualitySetting(settings, 1);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()));
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup><novel/></setup>\r\n");
    EXPECT_FALSE(ReadTextQualitySetting(settings, quality));
    // Both failed reads have left the caller's 3 alone.
    EXPECT_EQ(3, quality);
    DeleteFileW(path.c_str());
}

} // namespace
