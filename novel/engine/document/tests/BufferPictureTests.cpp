// The page pictures the layout draws from a document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BufferPicture.h"
#include "Canvas.h"
#include "TempFiles.h"

namespace {

// A 24-bit BMP whose every pixel differs from its neighbours.
std::string GradientBmp(int width, int height)
{
    const int rowBytes = (width * 3 + 3) & ~3;
    std::string pixels(static_cast<size_t>(rowBytes) * height, '\0');
    for (int y = 0; y < height; ++y) // bottom-up rows
        for (int x = 0; x < width; ++x)
        {
            char* p = &pixels[static_cast<size_t>(y) * rowBytes + x * 3];
            p[0] = static_cast<char>(x * 7);
            p[1] = static_cast<char>(y * 11);
            p[2] = static_cast<char>(200 + x - y);
        }
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    return std::string(reinterpret_cast<const char*>(&file), sizeof(file)) +
           std::string(reinterpret_cast<const char*>(&info), sizeof(info)) + pixels;
}

// A back buffer of the given size: a DIB section of `bits` per pixel, or a
// bitmap of the screen's kind (0).
struct Buffer
{
    CBackBuffer buffer;
    HDC dc = nullptr;

    Buffer(int width, int height, int bits)
    {
        buffer.Create(nullptr, width, height, bits, CDibSection::BOTTOM_UP);
        dc = buffer.GetDC();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                SetPixel(dc, x, y, RGB(x * 3, 100 + y, (x + y) * 2));
    }
};

// The fold of every spread is blended into a back buffer that is a DIB
// section in place; the pixels are those the picture buffer's own blend
// gives, also where the picture runs over the buffer's edges.
TEST(BufferPicture, BlendInPlaceGivesThePixelsOfTheBuffersOwnBlend)
{
    const std::wstring dir = testkit::NewFolder(L"bufferpicture");
    ASSERT_TRUE(testkit::WriteBytes(dir + L"fold.bmp", GradientBmp(36, 32)));
    CBufferPicture picture;
    ASSERT_TRUE(picture.Load((dir + L"fold.bmp").c_str()));
    const POINT places[] = {{10, 5}, {50, 30}, {-8, -6}};
    for (int bits : {24, 32})
        for (const POINT& at : places)
        {
            Buffer inPlace(64, 48, bits), copied(64, 48, 0);
            picture.DrawBlend(inPlace.dc, at.x, at.y, 176, -1, -1);
            // The buffer's own blend, through its work bitmap.
            CImageBuffer same;
            ASSERT_NE(nullptr, same.Load((dir + L"fold.bmp").c_str()));
            same.DrawBlend(copied.dc, at.x, at.y, 176, -1, -1);
            int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
            EXPECT_EQ(testkit::ReadPixels(copied.dc, w2, h2), testkit::ReadPixels(inPlace.dc, w1, h1))
                << bits << " bits at " << at.x << "," << at.y;
        }
    testkit::RemoveTree(dir);
}

} // namespace
