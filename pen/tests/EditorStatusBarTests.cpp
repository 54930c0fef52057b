// The editor's status bar in a real frame: where its slider and buttons go,
// what SetPage and SetPageCount change, and what it paints.
#include "EditorStatusBar.h"

#include "AfxModule.h"
#include "Resource.h"
#include "TestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testkit;

namespace {

class CBarFrame : public CFrameWnd
{
public:
    CEditorStatusBar m_wndStatusBar;
};

class EditorStatusBar : public ::testing::TestWithParam<const wchar_t*>
{
protected:
    void SetUp() override
    {
        m_hLanguage = LoadLibraryExW((BinFolder() + L"Language\\" + GetParam() + L"\\dUzu.dll").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_hLanguage);
        AfxSetResourceHandle(m_hLanguage);
        m_pFrame = new CBarFrame;
        ASSERT_TRUE(m_pFrame->CreateEx(0, nullptr, L"Vad", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 240), nullptr, 0));
        ASSERT_TRUE(m_pFrame->m_wndStatusBar.Create(m_pFrame));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_pFrame->RecalcLayout();
        m_pFrame->UpdateWindow();
        Pump();
    }
    void TearDown() override
    {
        if (m_pFrame)
            m_pFrame->DestroyWindow(); // the frame deletes itself
        AfxSetResourceHandle(nullptr);
        if (m_hLanguage)
            FreeLibrary(m_hLanguage);
    }
    CEditorStatusBar& Bar() { return m_pFrame->m_wndStatusBar; }
    HWND Child(int nID) { return GetDlgItem(Bar().m_hWnd, nID); }
    // A child's rectangle in the bar's client coordinates.
    CRect PlaceOf(int nID)
    {
        CRect rc;
        ::GetWindowRect(Child(nID), &rc);
        Bar().ScreenToClient(&rc);
        return rc;
    }
    bool Shown(int nID) { return IsWindowVisible(Child(nID)) != FALSE; }
    bool PageControlsShown()
    {
        const bool bSlider = Shown(IDC_EDITOR_PAGE_SLIDER);
        EXPECT_EQ(bSlider, Shown(IDC_EDITOR_PAGE_PREVIOUS));
        EXPECT_EQ(bSlider, Shown(IDC_EDITOR_PAGE_NEXT));
        return bSlider;
    }
    int Width()
    {
        CRect rc;
        Bar().GetClientRect(&rc);
        return rc.Width();
    }

    HMODULE m_hLanguage = nullptr;
    CBarFrame* m_pFrame = nullptr;
};

TEST_P(EditorStatusBar, StartsWithoutPagesAndItsPageControlsHidden)
{
    EXPECT_FALSE(PageControlsShown());
    EXPECT_EQ(-1, Bar().GetPage());
    EXPECT_EQ(0, Bar().GetPageCount());
    EXPECT_EQ(L"", std::wstring(Bar().GetPageText()));
    // The buttons carry their tool tips in the bar's language.
    CString strTip;
    strTip.LoadString(IDS_EDITOR_TIP_NEXT);
    EXPECT_FALSE(strTip.IsEmpty());
}

TEST_P(EditorStatusBar, SliderAndButtonsKeepTheirPlaceFromTheRightEdge)
{
    for (int nFrameWidth : {800, 520})
    {
        m_pFrame->SetWindowPos(nullptr, 0, 0, nFrameWidth, 240, SWP_NOZORDER | SWP_NOMOVE);
        Pump();
        const int w = Width();
        SCOPED_TRACE(w);
        EXPECT_EQ(CRect(w - 257, 3, w - 257 + 80, 3 + 15), PlaceOf(IDC_EDITOR_PAGE_SLIDER));
        EXPECT_EQ(CRect(w - 273, 1, w - 273 + 16, 1 + 16), PlaceOf(IDC_EDITOR_PAGE_PREVIOUS));
        EXPECT_EQ(CRect(w - 178, 1, w - 178 + 16, 1 + 16), PlaceOf(IDC_EDITOR_PAGE_NEXT));
    }
}

TEST_P(EditorStatusBar, PagesAndCountsAsTheEditWindowReportsThem)
{
    CEditorStatusBar& bar = Bar();
    CSkinSlider& slider = bar.GetSlider();

    // A page before any count: the controls show, nothing else changes.
    bar.SetPage(3);
    EXPECT_TRUE(PageControlsShown());
    EXPECT_EQ(-1, bar.GetPage());
    EXPECT_EQ(L"", std::wstring(bar.GetPageText()));

    bar.SetPageCount(10);
    EXPECT_EQ(1, slider.GetRangeMin());
    EXPECT_EQ(10, slider.GetRangeMax());
    // A count of 0 leaves the range as it was.
    bar.SetPageCount(0);
    EXPECT_EQ(10, slider.GetRangeMax());
    bar.SetPageCount(10);

    struct
    {
        int nPage;
        int nWantPage, nWantPos;
        const wchar_t* wantText;
        bool bShown;
    } steps[] = {
        {4, 4, 5, L"5", true},   {10, 4, 5, L"5", true},  // beyond the count: ignored
        {0, 0, 1, L"1", true},   {-1, 0, 1, L"1", false}, // hidden, the page stays for the next show
        {9, 9, 10, L"10", true},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.nPage);
        bar.SetPage(s.nPage);
        EXPECT_EQ(s.nWantPage, bar.GetPage());
        EXPECT_EQ(s.nWantPos, slider.GetPos());
        EXPECT_EQ(s.wantText, std::wstring(bar.GetPageText()));
        EXPECT_EQ(s.bShown, PageControlsShown());
    }

    // The edit window's own texts for the two boxes.
    bar.SetPaneText(0, L"Ln 12, Col 3");
    bar.SetPaneText(1, L"40 lines");
    EXPECT_EQ(L"Ln 12, Col 3", std::wstring(bar.GetPageText()));
    EXPECT_EQ(L"40 lines", std::wstring(bar.GetCountText()));
    bar.SetPaneText(1, nullptr);
    EXPECT_EQ(L"", std::wstring(bar.GetCountText()));
}

// What the bar shows in a rectangle of its client area.
std::vector<DWORD> PaintedPixels(HWND hWnd, const CRect& rc)
{
    UpdateWindow(hWnd);
    return ShownPixels(hWnd, rc);
}

int CountColour(const std::vector<DWORD>& pixels, COLORREF colour)
{
    const DWORD rgb = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    int n = 0;
    for (DWORD p : pixels)
        n += (p & 0xFFFFFF) == rgb;
    return n;
}

// Text is smoothed: its pixels are those nearer the ink than the bar's cream.
int CountInk(const std::vector<DWORD>& pixels, COLORREF ink)
{
    const auto distance = [](DWORD p, COLORREF c) {
        return abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(c)) +
               abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(c)) + abs(static_cast<int>(p & 0xFF) - GetBValue(c));
    };
    const COLORREF kBack = RGB(247, 245, 229);
    int n = 0;
    for (DWORD p : pixels)
        n += distance(p, ink) < distance(p, kBack);
    return n;
}

TEST_P(EditorStatusBar, PaintsTheBoxesAndThePageSeparatorOnlyWithPages)
{
    CEditorStatusBar& bar = Bar();
    const HWND hBar = bar.m_hWnd;
    const int w = Width();
    CRect rc;
    bar.GetClientRect(&rc);
    const int h = rc.Height();
    const COLORREF kSeparator = RGB(178, 182, 157);
    const auto column = [&](int x) { return PaintedPixels(hBar, CRect(x, 2, x + 1, h - 2)); };

    EXPECT_EQ(h - 4, CountColour(column(w - 160), kSeparator));
    EXPECT_EQ(h - 4, CountColour(column(w - 80), kSeparator));
    EXPECT_EQ(0, CountColour(column(w - 276), kSeparator));
    bar.SetPageCount(12);
    EXPECT_EQ(h - 4, CountColour(column(w - 276), kSeparator));
    bar.SetPageCount(0);
    EXPECT_EQ(0, CountColour(column(w - 276), kSeparator));

    // The boxes' texts in blue, the message in brown, each in its own place.
    const CRect rcCount(w - 78, 4, w - 2, h - 4), rcPage(w - 158, 4, w - 82, h - 4);
    const COLORREF kBlue = RGB(0, 80, 255), kBrown = RGB(100, 60, 60);
    EXPECT_EQ(0, CountInk(PaintedPixels(hBar, rcCount), kBlue));
    bar.SetPaneText(1, L"88");
    bar.SetPaneText(0, L"7");
    EXPECT_GT(CountInk(PaintedPixels(hBar, rcCount), kBlue), 0);
    EXPECT_GT(CountInk(PaintedPixels(hBar, rcPage), kBlue), 0);

    // A long message stops before the boxes, and before the slider while
    // there are pages.
    bar.CStatusBar::SetPaneText(0, CString(L'W', 300));
    EXPECT_GT(CountInk(PaintedPixels(hBar, CRect(4, 4, 60, h - 4)), kBrown), 0);
    EXPECT_GT(CountInk(PaintedPixels(hBar, CRect(w - 270, 4, w - 162, h - 4)), kBrown), 0);
    bar.SetPageCount(5);
    EXPECT_EQ(0, CountInk(PaintedPixels(hBar, CRect(w - 277, 0, w - 160, h)), kBrown));
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorStatusBar, ::testing::Values(L"en_US", L"zh_CN"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) { return Utf8(info.param); });

} // namespace
