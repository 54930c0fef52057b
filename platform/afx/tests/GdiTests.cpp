// Drawing objects, device contexts read back pixel by pixel, and events.
#include "AfxWin.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Counts font selections to show that a call through a CDC pointer reaches the override. The using
// line keeps the pen, brush and bitmap overloads visible, which the override would otherwise hide.
class CCountingDC : public CDC
{
public:
    int fontSelections = 0;
    using CDC::SelectObject;
    CFont* SelectObject(CFont* pFont) override
    {
        ++fontSelections;
        // The qualified name calls the base version; an unqualified call would recurse.
        return CDC::SelectObject(pFont);
    }
};

} // namespace

TEST(DeviceContext, MemoryDrawingReadsBack)
{
    CClientDC screen(nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    // Made from the screen, not from dc: a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 32, 32));
    CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(pOldBitmap, nullptr);

    dc.FillSolidRect(0, 0, 32, 32, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    // Right and bottom edges are exclusive: the border lies on 4 and 11, and (12, 12) stays white.
    dc.Rectangle(4, 4, 12, 12);
    dc.MoveTo(0, 20);
    // The end point is not drawn, so the line's last pixel is x = 31.
    dc.LineTo(32, 20);
    // Takes a width and a height: 10 by 10 from (16, 2) reaches (25, 11). The second colour owns
    // the lower left corner, so (16, 10) is green and (16, 11) black.
    dc.Draw3dRect(16, 2, 10, 10, RGB(0, 255, 0), RGB(0, 0, 0));
    // The pen and brush are destroyed before dc, so they must be deselected by then.
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);

    struct Case
    {
        int x, y;
        COLORREF colour;
    } cases[] = {
        {4, 4, RGB(255, 0, 0)},   {11, 11, RGB(255, 0, 0)}, {8, 8, RGB(0, 0, 255)},      {12, 12, RGB(255, 255, 255)},
        {5, 20, RGB(255, 0, 0)},  {31, 20, RGB(255, 0, 0)}, {16, 2, RGB(0, 255, 0)},     {25, 11, RGB(0, 0, 0)},
        {16, 10, RGB(0, 255, 0)}, {16, 11, RGB(0, 0, 0)},   {20, 6, RGB(255, 255, 255)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.colour) << c.x << "," << c.y;
    dc.SelectObject(pOldBitmap);
}

TEST(DeviceContext, FontSelectionIsVirtualAndGivesBackWrappers)
{
    CCountingDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CDC* pBase = &dc;
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
    CFont* pPrevious = pBase->SelectObject(&font);
    ASSERT_NE(pPrevious, nullptr);
    EXPECT_EQ(dc.fontSelections, 1);
    // A new DC starts with the system font, so the wrapper returned first must carry that handle.
    EXPECT_EQ(pPrevious->m_hObject, ::GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(pBase->GetCurrentFont(), &font);
    EXPECT_EQ(pBase->SelectObject(pPrevious), &font); // the attached object, not a copy
    EXPECT_EQ(dc.fontSelections, 2);
}

TEST(GdiObjects, AttachDetachAndTemporaryWrappers)
{
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    {
        CBrush brush;
        ASSERT_TRUE(brush.Attach(hBrush));
        // While attached, the handle leads back to this very object; after Detach the lookup
        // yields a different, temporary wrapper.
        EXPECT_EQ(CBrush::FromHandle(hBrush), &brush);
        EXPECT_EQ(brush.Detach(), hBrush);
        CBrush* pTemp = CBrush::FromHandle(hBrush);
        ASSERT_NE(pTemp, nullptr);
        EXPECT_NE(pTemp, &brush);
        EXPECT_EQ(pTemp->m_hObject, hBrush);
    }
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH)); // detached: not deleted
    AfxDeleteTempMaps();
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH)); // temporaries never own
    {
        // This brush still owns the handle when its scope ends, so its destructor deletes it and
        // the type becomes 0.
        CBrush owner;
        owner.Attach(hBrush);
    }
    EXPECT_EQ(::GetObjectType(hBrush), 0u);
}

TEST(GdiObjects, EachThreadHasItsOwnTemporaries)
{
    // A stock object, so no thread has to delete it.
    HBRUSH hBrush = static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH));
    CBrush* pMine = CBrush::FromHandle(hBrush);
    CBrush* pOther = nullptr;
    // join makes pOther ready to read. It is only compared, never dereferenced, as its thread has
    // ended.
    std::thread([&] { pOther = CBrush::FromHandle(hBrush); }).join();
    EXPECT_NE(pMine, pOther); // so one thread's clean-up never frees another's
    EXPECT_EQ(CBrush::FromHandle(hBrush), pMine);
    AfxDeleteTempMaps();
}

TEST(Sync, ManualResetEventStaysSignalledUntilReset)
{
    // Starts unsignalled, with manual reset. Lock(0) polls without waiting, and a successful one
    // does not use up the signal.
    CEvent event(FALSE, TRUE);
    EXPECT_FALSE(event.Lock(0));
    event.SetEvent();
    EXPECT_TRUE(event.Lock(0));
    EXPECT_TRUE(event.Lock(0));
    event.ResetEvent();
    EXPECT_FALSE(event.Lock(0));

    CCriticalSection section;
    // Tries from another thread because a critical section lets its owner enter again.
    auto otherThreadEnters = [&section] {
        bool entered = false;
        std::thread([&] {
            entered = ::TryEnterCriticalSection(&section.m_sect) != FALSE;
            if (entered)
                section.Unlock();
        }).join();
        return entered;
    };
    {
        CSingleLock lock(&section, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_FALSE(otherThreadEnters());
    }
    EXPECT_TRUE(otherThreadEnters());
}
