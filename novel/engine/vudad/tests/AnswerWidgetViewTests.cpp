// The answer widgets inside the test-paper view: made from the page's
// OBJECT tags (the icon picture fetched as the page's files are), their
// answers stored in the paper's variables until it is graded.
#include <gtest/gtest.h>

#include "AnswerWidget.h"
#include "BoxCapture.h"
#include "NovelApp.h"
#include "Pump.h"
#include "Resource.h"
#include "TempFiles.h"
#include "TestPaperView.h"

namespace {

using testkit::Utf8;

// Drives a real test-paper view inside a host window by sending it mouse messages, and reads the
// outcome from the view's variables. The fixture writes the icon strip, Open writes and loads a
// paper beside it, and Drag works the widget windows found by their control ids. The derived view
// exists to look up the inherited m_vars by variable id.
class CPaperView : public CTestPaperView
{
public:
    // The record starts zeroed, so when Get does not fill it the answer reads as empty text.
    CString Answer(LPCWSTR id) const
    {
        TestVar v = {};
        m_vars.Get(m_vars.Find(id), v);
        return v.text;
    }
    // A record left unfilled gives 0, which is TEST_ANSWERED, so a missing variable cannot pass
    // for TEST_RIGHT.
    int Result(LPCWSTR id) const
    {
        TestVar v = {};
        m_vars.Get(m_vars.Find(id), v);
        return v.result;
    }
};

// A 24-bit strip of two 20 x 20 icons, red and blue.
std::string TwoIcons()
{
    // A row takes 120 bytes, already a multiple of four as bitmap rows must be, so no padding is
    // needed.
    const int width = 40, height = 20, rowBytes = width * 3;
    std::string bytes(54 + rowBytes * height, '\0');
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(bytes.size()), 0, 0, 54};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, 24};
    memcpy(&bytes[0], &file, sizeof(file));
    memcpy(&bytes[14], &info, sizeof(info));
    // Pixels are stored blue, green, red: offset 2 makes the left 20 columns red, offset 0 the
    // rest blue.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bytes[54 + y * rowBytes + x * 3 + (x < 20 ? 2 : 0)] = '\xDC';
    return bytes;
}

class AnswerWidgetView : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { AfxGetNovelApp().Start(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                                    400, nullptr, nullptr));
        // The host has to exist first because the view is its child; TearDown destroys them in the
        // opposite order.
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
        ASSERT_TRUE(testkit::WriteBytes(m_dir / L"icons.bmp", TwoIcons()));
    }

    void TearDown() override
    {
        m_view.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Returns the result of OpenDocument, 0 on success. Messages are pumped first, so work queued
    // by the opening is done before a test looks for widgets.
    int Open(const std::wstring& body)
    {
        const std::wstring path = m_dir / L"paper.txt";
        testkit::WriteBytes(path, "\xEF\xBB\xBF" + Utf8(L"TESTPAP" + body));
        const int nResult = m_view.OpenDocument(path.c_str(), nullptr);
        testkit::Pump();
        return nResult;
    }

    // Presses at from and lets go at to, in the widget's own coordinates.
    static void Drag(HWND hWidget, POINT from, POINT to)
    {
        ::SendMessageW(hWidget, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        ::SendMessageW(hWidget, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::SendMessageW(hWidget, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }

    // Declared first and so destroyed last, after the windows that use its files.
    testkit::TempFolder m_dir{L"widgetview"};
    testkit::BoxCapture m_boxes;
    CWnd m_host;
    CPaperView m_view;
};

// Two left and two right items 30 x 30; two targets and the homes of two
// 20 x 20 icons; a grade link below.
const wchar_t kPaper[] = L"<HEAD WIDTH=400 HEIGHT=200><VAR ID=Q1 TYPE=9 ML=0 KEY=\"B*\" DESVAR=\"S\"><VAR ID=S TYPE=4 "
                         L"ML=0><VAR ID=Q2 TYPE=10 ML=0><VAR ID=M ML=0>"
                         L"<OBJECT TYPE=LINKLINE X=10 Y=10 WIDTH=200 HEIGHT=100 TEXT=\"Q1\" "
                         L"ARRAY=\"1,2,2,200,0,0,10,10,40,40,10,60,40,90,150,10,180,40,150,60,180,90\">"
                         L"<OBJECT TYPE=DRAGICON X=220 Y=10 WIDTH=150 HEIGHT=100 TEXT=\"Q2,icons.bmp\" "
                         L"ARRAY=\"1,2,2,0,20,20,0,0,0,0,10,10,40,40,60,10,90,40,10,70,60,70\">"
                         L"<HOTAREA RECT=\"0,150,100,190\" EVENT=\"GRAD:\\\\M\">";

TEST_F(AnswerWidgetView, WidgetsAnswerIntoTheirVariablesUntilGraded)
{
    ASSERT_EQ(0, Open(kPaper));
    const HWND hLines = ::GetDlgItem(m_view.m_hWnd, IDC_ENGINE_LINK_WIDGET);
    const HWND hIcons = ::GetDlgItem(m_view.m_hWnd, IDC_ENGINE_DRAG_WIDGET);
    ASSERT_NE(nullptr, hLines);
    ASSERT_NE(nullptr, hIcons) << "the icon picture is fetched from beside the page file";
    // Screen coordinates are mapped into the view, where X=10, Y=10, WIDTH=200 and HEIGHT=100 must
    // give 10, 10, 210, 110.
    RECT rc;
    ::GetWindowRect(hLines, &rc);
    ::MapWindowPoints(nullptr, m_view.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_TRUE(rc.left == 10 && rc.top == 10 && rc.right == 210 && rc.bottom == 110);

    // The points lie in the boxes 10,10,40,40 and 150,60,180,90 of ARRAY. Left item 0 gets B for
    // right item 1, and left item 1, still unlinked, shows as *.
    Drag(hLines, POINT{25, 25}, POINT{165, 75}); // left 0 to right 1
    EXPECT_STREQ(L"B*", m_view.Answer(L"Q1").GetString());
    // Icon 1 has its home at 60,70 and is 20 x 20, so 70,80 grabs its middle; 75,25 is the middle
    // of target 1, the box 60,10,90,40.
    Drag(hIcons, POINT{70, 80}, POINT{75, 25}); // icon 1 into target 1
    EXPECT_STREQ(L"*B", m_view.Answer(L"Q2").GetString());

    // The point 50,170 lies inside the grade link's area 0,150,100,190. Q1 then holds B*, the same
    // as its KEY, hence TEST_RIGHT.
    m_view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 170));
    m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 170));
    m_view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 170));
    testkit::Pump();
    EXPECT_EQ(TEST_RIGHT, m_view.Result(L"Q1"));
    // The widget is looked up again instead of reusing hLines, so the check does not depend on the
    // window surviving the grading.
    const HWND hGraded = ::GetDlgItem(m_view.m_hWnd, IDC_ENGINE_LINK_WIDGET);
    ASSERT_NE(nullptr, hGraded);
    // This would link left item 1 to right item 0 and so alter the second place of the answer if
    // the widget still took input.
    Drag(hGraded, POINT{25, 75}, POINT{165, 25});
    EXPECT_STREQ(L"B*", m_view.Answer(L"Q1").GetString()) << "a graded answer does not change";
}

} // namespace
