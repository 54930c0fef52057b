// The scoped handle owners give their handles back on every way out of a
// scope, including an exception thrown half-way through a drawing.
#include "AfxBackBuffer.h"
#include "AfxCore.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A type of its own lets the test catch just the planned failure; another exception would still
// fail the test.
struct DrawingFailed : std::runtime_error
{
    DrawingFailed() : std::runtime_error("drawing failed") {}
};

// Selects a font and a pen through scoped owners, then leaves the scope by
// returning early, running to the end, or throwing.
enum class Exit
{
    Early,
    End,
    Throw
};

// The two owners are destroyed in reverse order, the pen going back before the font, whichever way
// the function is left. The caller keeps ownership of both objects, since only the selection is
// scoped.
void DrawAndLeave(HDC hdc, HGDIOBJ hFont, HGDIOBJ hPen, Exit exit)
{
    ScopedSelect font(hdc, hFont);
    ScopedSelect pen(hdc, hPen);
    // Both objects are already selected here, so even the early return has something to undo.
    if (exit == Exit::Early)
        return;
    ::MoveToEx(hdc, 0, 0, nullptr);
    ::LineTo(hdc, 4, 4);
    if (exit == Exit::Throw)
        throw DrawingFailed();
}

TEST(ScopedHandles, SelectedObjectsAreRestoredOnEveryWayOut)
{
    // A null source gives a memory context compatible with the screen, so the test needs no
    // window.
    ScopedMemoryDC dc(nullptr);
    ASSERT_NE(static_cast<HDC>(dc), nullptr);
    const HGDIOBJ hFontBefore = ::GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ hPenBefore = ::GetCurrentObject(dc, OBJ_PEN);
    // The context is declared first and so outlives the pen. The pen can be deleted only because
    // DrawAndLeave has taken it out of the context by then; GDI does not delete a pen that is
    // still selected.
    ScopedGdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    // One context serves all three passes, so a selection left behind by one pass would also
    // distort the next.
    for (Exit exit : {Exit::Early, Exit::End, Exit::Throw})
    {
        SCOPED_TRACE(static_cast<int>(exit));
        // The exception is swallowed so that the checks below run after the unwinding, on the same
        // terms as for the other two exits.
        try
        {
            DrawAndLeave(dc, ::GetStockObject(ANSI_FIXED_FONT), pen, exit);
        }
        catch (const DrawingFailed&)
        {
        }
        EXPECT_EQ(hFontBefore, ::GetCurrentObject(dc, OBJ_FONT));
        EXPECT_EQ(hPenBefore, ::GetCurrentObject(dc, OBJ_PEN));
    }
}

TEST(ScopedHandles, NestedSelectionsUnwindInReverseOrder)
{
    ScopedMemoryDC dc(nullptr);
    const HGDIOBJ hOriginal = ::GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ hBlack = ::GetStockObject(BLACK_BRUSH);
    {
        ScopedSelect outer(dc, ::GetStockObject(WHITE_BRUSH));
        // GetPrevious reports what the selection replaced, which is also what the destructor must
        // put back: here the brush the context started with.
        EXPECT_EQ(hOriginal, outer.GetPrevious());
        {
            ScopedSelect inner(dc, hBlack);
            // The inner owner remembers the white brush, not the original one. Restoring in any
            // other order than inner first would leave the wrong brush selected.
            EXPECT_EQ(::GetStockObject(WHITE_BRUSH), inner.GetPrevious());
            EXPECT_EQ(hBlack, ::GetCurrentObject(dc, OBJ_BRUSH));
        }
        EXPECT_EQ(::GetStockObject(WHITE_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
    }
    EXPECT_EQ(hOriginal, ::GetCurrentObject(dc, OBJ_BRUSH));
    // A null context or object selects nothing and restores nothing.
    ScopedSelect none(nullptr, hBlack);
    // Both empty owners live until the test ends, so their destructors also run with nothing to
    // restore.
    ScopedSelect nothing(dc, nullptr);
    EXPECT_EQ(nullptr, none.GetPrevious());
    EXPECT_EQ(nullptr, nothing.GetPrevious());
}

TEST(ScopedHandles, ObjectsContextsAndHandlesAreFreedAtTheEndOfTheScope)
{
    // Raw copies of the handles outlive the owners, so the handles can be examined once the scope
    // has closed.
    HDC hMemory = nullptr;
    HGDIOBJ hBitmap = nullptr;
    HANDLE hEvent = nullptr;
    {
        ScopedClientDC screen(nullptr);
        ASSERT_NE(static_cast<HDC>(screen), nullptr);
        ScopedMemoryDC dc(screen);
        ScopedGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, 8, 8));
        // Must be declared after the bitmap. Destruction runs backwards, so the bitmap is
        // deselected before its owner deletes it; a bitmap still selected in a context would not
        // be deleted.
        ScopedSelect select(dc, bitmap);
        ScopedHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        hMemory = dc;
        hBitmap = bitmap;
        hEvent = event;
        // The handles are shown to be live first; otherwise the zeros after the scope would prove
        // nothing.
        ASSERT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(hMemory));
        ASSERT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(hBitmap));
        DWORD flags = 0;
        ASSERT_TRUE(::GetHandleInformation(hEvent, &flags));
    }
    // GetObjectType gives 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, ::GetObjectType(hMemory));
    EXPECT_EQ(0u, ::GetObjectType(hBitmap));
    DWORD flags = 0;
    // Querying a closed handle fails. The check comes straight after the scope, before a new
    // handle could be given the same value.
    EXPECT_FALSE(::GetHandleInformation(hEvent, &flags));
}

TEST(ScopedHandles, ReleasedObjectsAndHandlesStayWithTheCaller)
{
    HBITMAP hBitmap = nullptr;
    HANDLE hFile = nullptr;
    {
        ScopedGdiObject<HBITMAP> bitmap(::CreateBitmap(4, 4, 1, 32, nullptr));
        // Release hands the handle over and leaves the owner with nothing to delete, so the caller
        // has to free it, as the end of the test does.
        hBitmap = bitmap.Release();
        ScopedHandle file(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        hFile = file.Release();
        ScopedHandle invalid(INVALID_HANDLE_VALUE); // no CloseHandle on it
        // INVALID_HANDLE_VALUE is not null, so the owner has to treat it as empty separately.
        EXPECT_FALSE(invalid.IsValid());
    }
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(hBitmap));
    DWORD flags = 0;
    EXPECT_TRUE(::GetHandleInformation(hFile, &flags));
    ::DeleteObject(hBitmap);
    ::CloseHandle(hFile);
}

TEST(BackBuffer, DrawsBlackPixelsAndGivesEverythingBack)
{
    HDC hMemory = nullptr;
    HGDIOBJ hBitmap = nullptr;
    {
        CBackBuffer buffer;
        struct Case
        {
            int nBits;
            bool bHasBits;
        };
        // A depth of 0 gives a bitmap without accessible pixel memory, while 32 and 24 give one
        // whose bits can be read directly. The same buffer object is reused for all three.
        for (const Case& c : {Case{0, false}, Case{32, true}, Case{24, true}})
        {
            SCOPED_TRACE(c.nBits);
            ASSERT_EQ(0, buffer.Create(nullptr, 10, 6, c.nBits));
            EXPECT_EQ(10, buffer.GetSize().cx);
            EXPECT_EQ(6, buffer.GetSize().cy);
            EXPECT_EQ(c.bHasBits, buffer.GetBits() != nullptr);
            EXPECT_EQ(buffer.GetBitmap(), ::GetCurrentObject(buffer.GetDC(), OBJ_BITMAP));
            // (9, 5) is the last pixel of a 10 by 6 picture, so this also shows that the clearing
            // reached the far corner.
            EXPECT_EQ(RGB(0, 0, 0), ::GetPixel(buffer.GetDC(), 9, 5));
            ::SetPixel(buffer.GetDC(), 9, 5, RGB(255, 255, 255));
            EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(buffer.GetDC(), 9, 5));
            if (c.bHasBits)
            {
                // Top-down rows of whole 32-bit words: the last pixel of the last row.
                const int nStride = (10 * c.nBits + 31) / 32 * 4;
                ::GdiFlush();
                // At 24 bits a row is (240 + 31) / 32 * 4 = 32 bytes, so the byte read is 32 * 5 +
                // 3 * 9 = 187. At 32 bits it is 40 * 5 + 4 * 9 = 236. The flush comes first
                // because GDI may batch drawing calls, and the memory could otherwise still be
                // black.
                EXPECT_NE(0, static_cast<const BYTE*>(buffer.GetBits())[nStride * 5 + (c.nBits / 8) * 9]);
            }
        }
        // Remembered before the next Create, after which the buffer no longer reports them.
        hMemory = buffer.GetDC();
        hBitmap = buffer.GetBitmap();
        // Another Create gives the previous buffer back first; a failed one holds nothing.
        EXPECT_EQ(CBackBuffer::BACK_NO_BITMAP, buffer.Create(nullptr, 0, 6));
        EXPECT_FALSE(buffer.IsValid());
        EXPECT_EQ(0u, ::GetObjectType(hMemory));
        EXPECT_EQ(0u, ::GetObjectType(hBitmap));
        // A failed Create leaves the object usable. This buffer is left for the destructor to
        // free, the other way out.
        ASSERT_EQ(0, buffer.Create(nullptr, 4, 4));
        hMemory = buffer.GetDC();
        hBitmap = buffer.GetBitmap();
    }
    EXPECT_EQ(0u, ::GetObjectType(hMemory));
    EXPECT_EQ(0u, ::GetObjectType(hBitmap));
}

TEST(ScopedHandles, ModulesAreFreedAndResourceModulesPutBack)
{
    const HINSTANCE hBefore = AfxGetResourceHandle();
    // The library must not be loaded beforehand, or the check at the end could not show that the
    // owner dropped the last reference.
    ASSERT_EQ(nullptr, ::GetModuleHandleW(L"afx_core_testdll.dll"));
    {
        ScopedModule module(::LoadLibraryW(L"afx_core_testdll.dll"));
        ASSERT_NE(nullptr, module.Get());
        {
            // Nested inside the module's scope so that the resource module is switched back while
            // the library is still loaded; the other order would leave resource lookups pointing
            // at an unloaded module.
            ScopedResourceHandle resources(module);
            EXPECT_EQ(module.Get(), AfxGetResourceHandle());
            ScopedResourceHandle none(nullptr); // leaves it as it is
            EXPECT_EQ(module.Get(), AfxGetResourceHandle());
        }
        EXPECT_EQ(hBefore, AfxGetResourceHandle());
    }
    EXPECT_EQ(nullptr, ::GetModuleHandleW(L"afx_core_testdll.dll"));
}

} // namespace
