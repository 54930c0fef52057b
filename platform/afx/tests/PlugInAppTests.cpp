// The plug-in libraries' shared start-up: once, the library's own steps
// first, the language module made the resource module (again on every later
// request), one box when it is missing; and their windows made as children
// the way the hosts expect them.
#include <gtest/gtest.h>

#include "AfxFrame.h"
#include "AfxPlugInApp.h"
#include "TestKit.h"

#include <string>
#include <vector>

namespace {

// A plug-in whose steps are recorded; its "language module" is the test
// library beside the program (any module serves as resources here).
class CTestPlugIn : public CPlugInApp
{
public:
    CTestPlugIn(bool bStarts, const wchar_t* pszLanguage)
        : CPlugInApp(L"TestPlugIn"), m_bStarts(bStarts), m_pszLanguage(pszLanguage)
    {
    }

    std::vector<std::wstring> m_steps;

protected:
    bool StartLibrary() override
    {
        m_steps.push_back(L"library");
        return m_bStarts;
    }
    HMODULE LoadLanguage() override
    {
        m_steps.push_back(L"language");
        return LoadLibraryW(m_pszLanguage);
    }

private:
    bool m_bStarts;
    const wchar_t* m_pszLanguage;
};

class PlugInApp : public ::testing::Test
{
protected:
    void SetUp() override { m_hBefore = AfxGetResourceHandle(); }
    void TearDown() override { AfxSetResourceHandle(m_hBefore); }

    HINSTANCE m_hBefore = nullptr;
    testkit::BoxCapture m_boxes;
};

TEST_F(PlugInApp, StartsOnceAndMakesItsLanguageModuleTheResourceModuleAgainOnEveryRequest)
{
    CTestPlugIn app(true, L"afx_window_testdll.dll");
    app.Start();
    ASSERT_NE(nullptr, app.GetResourceModule());
    EXPECT_EQ(app.GetResourceModule(), AfxGetResourceHandle());
    // The host switches the resource module; the next window request of
    // the plug-in takes it back without starting again.
    AfxSetResourceHandle(m_hBefore);
    app.Start();
    EXPECT_EQ(app.GetResourceModule(), AfxGetResourceHandle());
    EXPECT_EQ((std::vector<std::wstring>{L"library", L"language"}), app.m_steps);
    EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(PlugInApp, AMissingLanguageModuleGivesOneBoxAndAFailedLibraryStepLoadsNothing)
{
    {
        CTestPlugIn app(true, L"no_such_language.dll");
        app.Start();
        app.Start();
        EXPECT_EQ(nullptr, app.GetResourceModule());
        EXPECT_EQ(m_hBefore, AfxGetResourceHandle());
        EXPECT_EQ(std::vector<std::wstring>{L"Language File No Found!"}, m_boxes.Texts());
    }
    m_boxes.Clear();
    CTestPlugIn app(false, L"afx_window_testdll.dll");
    app.Start();
    app.Start();
    EXPECT_EQ(std::vector<std::wstring>{L"library"}, app.m_steps);
    EXPECT_EQ(nullptr, app.GetResourceModule());
    EXPECT_TRUE(m_boxes.Texts().empty());
}

int g_nDeleted = 0;

class CCountedWnd : public CWnd
{
public:
    ~CCountedWnd() override { ++g_nDeleted; }
};

TEST_F(PlugInApp, WindowsAreVisibleChildrenOfTheHostWithThePlugInIdentifier)
{
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    g_nDeleted = 0;
    CWnd* pWnd = CPlugInApp::CreateChild(new CCountedWnd, &host);
    ASSERT_NE(nullptr, pWnd);
    EXPECT_EQ(host.m_hWnd, ::GetParent(pWnd->m_hWnd));
    EXPECT_EQ(0xFFFF, ::GetDlgCtrlID(pWnd->m_hWnd));
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), pWnd->GetStyle() & (WS_CHILD | WS_VISIBLE));
    pWnd->DestroyWindow();
    delete pWnd;
    EXPECT_EQ(1, g_nDeleted);
    // Without a host window the object is deleted and nothing is made.
    EXPECT_EQ(nullptr, CPlugInApp::CreateChild(new CCountedWnd, nullptr));
    EXPECT_EQ(2, g_nDeleted);
    EXPECT_EQ(nullptr, CPlugInApp::CreateChild(nullptr, &host));
    host.DestroyWindow();
}

} // namespace
