#include <gtest/gtest.h>

#include "TempFiles.h"

#include <cstdio>
#include <string>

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
    int quality = -1;
    EXPECT_TRUE(ReadTextQualitySetting(path.c_str(), quality));
    EXPECT_EQ(2, quality);
    WriteTextQualitySetting(path.c_str(), 0);
    EXPECT_TRUE(ReadTextQualitySetting(path.c_str(), quality));
    EXPECT_EQ(0, quality);
    DeleteFileW(path.c_str());

    // No file, no element: nothing read, nothing created.
    quality = 3;
    EXPECT_FALSE(ReadTextQualitySetting(path.c_str(), quality));
    WriteTextQualitySetting(path.c_str(), 1);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str()));
    WriteBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<setup><novel/></setup>\r\n");
    EXPECT_FALSE(ReadTextQualitySetting(path.c_str(), quality));
    EXPECT_EQ(3, quality);
    DeleteFileW(path.c_str());
}

} // namespace
