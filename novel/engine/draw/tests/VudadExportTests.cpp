// Vudad exports the path outline by its C++ name and at ordinal 1; a program
// compiled against the declaration binds to it through the import library.
#include "DashLine.h"
#include "TestPage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path);
    return s.substr(0, s.find_last_of(L"\\/") + 1);
}

} // namespace

TEST(Vudad, PathOutlineByNameAndOrdinal)
{
    HMODULE lib = LoadLibraryW((ProgramFolder() + L"Vudad.dll").c_str());
    ASSERT_TRUE(lib);
    FARPROC byName = GetProcAddress(lib, "_Z15DrawPathOutlineR3CDCmiRKm");
    FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCEA(1));
    EXPECT_TRUE(byName);
    EXPECT_EQ(byName, byOrdinal);
    FreeLibrary(lib);
}

TEST(Vudad, DeclarationLinksToTheExport)
{
    TestPage page(40, 20, 32);
    CDC dc;
    dc.Attach(page.dc);
    dc.BeginPath();
    dc.MoveTo(5, 10);
    dc.LineTo(30, 10);
    dc.EndPath();
    const COLORREF colour = RGB(1, 2, 3);
    DrawPathOutline(dc, 4, 1, colour);
    EXPECT_EQ(page.At(15, 10), colour);
    EXPECT_EQ(page.At(15, 15), RGB(255, 255, 255));
    dc.Detach();
}
