/*
 * Checks that a font object keeps its description and its GDI font in step, and that a drawing
 * context takes its sizes from that description. Setters return the value from before the call and
 * may adjust what they are given. A context works out its cell and work area when a font is
 * selected, so the last test selects the font again after each change.
 */
#include "LogFont.h"
#include "SuperDC.h"
#include "TestPage.h"

#include <gtest/gtest.h>

#include <cwchar>

TEST(LogFont, DefaultDescription)
{
    CLogFont f;
    ASSERT_TRUE(f.m_hObject);
    LOGFONT lf{};
    ASSERT_TRUE(f.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfPitchAndFamily, FF_SWISS | VARIABLE_PITCH);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
}

TEST(LogFont, SettersReturnTheOldValueAndRecreate)
{
    CLogFont f;
    HGDIOBJ first = f.m_hObject;
    // A negative size is turned into a larger positive height: 12 becomes 14, and 13 below becomes
    // 15.
    EXPECT_EQ(f.SetSize(-12), 16);
    EXPECT_EQ(f.m_logFont.lfHeight, 14);
    // GetObjectType gives 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(first), 0u) << "old handle deleted";
    EXPECT_EQ(f.SetSize(-13), 14);
    EXPECT_EQ(f.m_logFont.lfHeight, 15);
    EXPECT_EQ(f.SetSize(0), 15);
    EXPECT_EQ(f.m_logFont.lfHeight, 16) << "height 0 becomes 16";
    f.SetSize(-2147483647 - 1); // no overflow
    EXPECT_GT(f.m_logFont.lfHeight, 0);

    EXPECT_EQ(f.SetWeight(600), 400);
    // Boldness is read from the weight, so 600 counts as bold; switching it writes 400 or 700.
    EXPECT_EQ(f.SetBold(FALSE), TRUE);
    EXPECT_EQ(f.m_logFont.lfWeight, 400);
    EXPECT_EQ(f.SetBold(TRUE), FALSE);
    EXPECT_EQ(f.m_logFont.lfWeight, 700);
    EXPECT_EQ(f.SetItalic(1), 0);
    EXPECT_EQ(f.SetItalic(0), 1);
    EXPECT_EQ(f.SetUnderline(1), 0);
    EXPECT_EQ(f.SetStrikeOut(1), 0);

    LOGFONT lf{};
    f.GetLogFont(&lf);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfStrikeOut, 1);

    f.SetFaceName(L"A face name that is much longer than thirty-one characters");
    // The face name array has 32 places, one of them for the terminator.
    EXPECT_EQ(wcslen(f.m_logFont.lfFaceName), 31u);
    LOGFONT whole{};
    whole.lfHeight = 0;
    whole.lfWidth = 9;
    wcscpy(whole.lfFaceName, L"SimHei");
    f.SetLogFont(whole);
    f.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_EQ(lf.lfWidth, 9);
    EXPECT_STREQ(lf.lfFaceName, L"SimHei");
}

TEST(LogFont, SelectedThroughTheDrawingContextSetsTheCell)
{
    TestPage page(10, 10, 32);
    CSuperDC dc(page.dc);
    CLogFont f;
    f.SetSize(20);
    dc.SelectObject(&f);
    EXPECT_EQ(dc.m_nCellWidth, 20);
    EXPECT_EQ(dc.m_nCharHeight, 20);
    EXPECT_EQ(dc.m_nWorkWidth, 40);
    f.SetSize(21);
    dc.SelectObject(&f);
    EXPECT_EQ(dc.m_nWorkWidth, 44);
    EXPECT_EQ(dc.m_nWorkHeight, 42);
    LOGFONT lf = f.m_logFont;
    // A width of 9 makes a cell of 18 and a work width of 36, whatever the height of 21.
    lf.lfWidth = 9;
    f.SetLogFont(lf);
    CFont* previous = dc.SelectObject(&f);
    EXPECT_EQ(dc.m_nCellWidth, 18);
    EXPECT_EQ(dc.m_nWorkWidth, 36);
    EXPECT_TRUE(previous);
    EXPECT_EQ(GetCurrentObject(page.dc, OBJ_FONT), f.m_hObject);
}
