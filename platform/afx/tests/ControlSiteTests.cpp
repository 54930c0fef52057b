// Controls made by class identifier and driven by dispatch identifier,
// through a small control of the test's own registered in process.
#include "AfxWin.h"
#include "AfxControlSite.h"
#include "WindowTestHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// {6A1C3E52-2F4B-4C1D-9B7E-1D2C3B4A5F60}
const CLSID CLSID_TestControl = {0x6a1c3e52, 0x2f4b, 0x4c1d, {0x9b, 0x7e, 0x1d, 0x2c, 0x3b, 0x4a, 0x5f, 0x60}};
// {6A1C3E52-2F4B-4C1D-9B7E-1D2C3B4A5F61}: never registered
const CLSID CLSID_Unknown = {0x6a1c3e52, 0x2f4b, 0x4c1d, {0x9b, 0x7e, 0x1d, 0x2c, 0x3b, 0x4a, 0x5f, 0x61}};

const DISPID kEcho = 7;       // method: returns its arguments joined with '|'
const DISPID kWindowGone = 8; // property: 1 once the window was destroyed

// Raised by the constructor and lowered by the destructor, so zero means the last reference to
// every control was released. The tests compare it with absolute values, so a control leaked by
// one test would upset a later one.
int g_liveControls = 0;

// Properties are kept as given; the window is a plain static control.
class CTestControl : public IDispatch, public IControlWindow
{
public:
    CTestControl() { ++g_liveControls; }
    virtual ~CTestControl() { --g_liveControls; }

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        // IUnknown is answered with the IDispatch pointer, the same one Create hands out, so that
        // comparing IUnknown pointers identifies the object.
        if (::IsEqualIID(riid, IID_IUnknown) || ::IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        else if (::IsEqualIID(riid, IID_IControlWindow))
            *ppv = static_cast<IControlWindow*>(this);
        else
        {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // A plain increment, not an interlocked one, so a control must stay on one thread.
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count is kept in a local because m_refs can't be read once the object has deleted
        // itself.
        ULONG n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }
    STDMETHODIMP GetTypeInfoCount(UINT* pn) override
    {
        *pn = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD wFlags, DISPPARAMS* p, VARIANT* pResult, EXCEPINFO*,
                        UINT*) override
    {
        // Puts are handled before any identifier is looked at, so every identifier can be stored.
        // A put to kWindowGone doesn't change what reading it returns, since that is answered from
        // the flag before the map is consulted.
        if (wFlags & DISPATCH_PROPERTYPUT)
        {
            // A property put carries exactly one value, and that value must be named
            // DISPID_PROPERTYPUT.
            if (p->cArgs != 1 || p->cNamedArgs != 1 || p->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_BADPARAMCOUNT;
            // The cast relies on COleVariant having the same layout as a plain VARIANT.
            m_props[id] = static_cast<const COleVariant&>(p->rgvarg[0]);
            return S_OK;
        }
        if (id == kWindowGone)
        {
            ::VariantInit(pResult);
            pResult->vt = VT_I4;
            pResult->lVal = m_windowGone ? 1 : 0;
            return S_OK;
        }
        // The count check comes first because indexing the map would add an empty entry, and an
        // identifier that was never put would then read as a success instead of
        // DISP_E_MEMBERNOTFOUND.
        if ((wFlags & DISPATCH_PROPERTYGET) && m_props.count(id))
            return ::VariantCopy(pResult, &m_props[id]);
        if ((wFlags & DISPATCH_METHOD) && id == kEcho)
        {
            // A caller that doesn't want the result may pass null.
            if (!pResult)
                return S_OK;
            CString joined;
            // Dispatch arguments are stored last to first, so the loop runs downwards to restore
            // the declared order. With three arguments i is 2, 1, 0, and the separator is skipped
            // at 0, giving "0|movie.swf|1.5".
            for (UINT i = p->cArgs; i-- > 0;)
            {
                joined += static_cast<const COleVariant&>(p->rgvarg[i]).AsString();
                if (i)
                    joined += L"|";
            }
            COleVariant result(joined);
            // The local variant frees its string on return, so the caller gets a copy of its own.
            return ::VariantCopy(pResult, &result);
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    // The window holds a reference of its own to the control, taken only once the window exists,
    // so a failed creation leaves nothing to undo. WindowGone gives it back, which keeps the raw
    // pointer passed as subclass data valid for as long as the window lives.
    STDMETHODIMP CreateControlWindow(HWND hWndParent, const RECT* prc, DWORD dwStyle, UINT nID, HWND* phWnd) override
    {
        *phWnd = ::CreateWindowExW(0, L"STATIC", L"", dwStyle, prc->left, prc->top, prc->right - prc->left,
                                   prc->bottom - prc->top, hWndParent, reinterpret_cast<HMENU>(UINT_PTR(nID)), nullptr,
                                   nullptr);
        if (!*phWnd)
            return E_FAIL;
        // The control lets go of its window when the window goes.
        AddRef();
        ::SetWindowSubclass(*phWnd, &WindowGone, 1, reinterpret_cast<DWORD_PTR>(this));
        return S_OK;
    }

    // The reference the object is born with passes to the caller, so there is no AddRef here.
    static HRESULT Create(IUnknown** ppUnk)
    {
        *ppUnk = static_cast<IDispatch*>(new CTestControl);
        return S_OK;
    }

private:
    static LRESULT CALLBACK WindowGone(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref)
    {
        // WM_NCDESTROY is the last message a window receives, so the subclass is removed here and
        // the window's reference given back.
        if (msg == WM_NCDESTROY)
        {
            auto* self = reinterpret_cast<CTestControl*>(ref);
            ::RemoveWindowSubclass(hWnd, &WindowGone, 1);
            // The flag is set before Release, which may delete the control. After that only the
            // window handle and the message are used.
            self->m_windowGone = true;
            self->Release();
        }
        return ::DefSubclassProc(hWnd, msg, wp, lp);
    }

    ULONG m_refs = 1;
    bool m_windowGone = false;
    std::map<DISPID, COleVariant> m_props;
};

class ControlSite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, so registering the same class repeatedly has to succeed. If
        // either assertion fails, the test body is skipped.
        ASSERT_TRUE(AfxRegisterControlClass(CLSID_TestControl, &CTestControl::Create));
        ASSERT_TRUE(CreateHiddenWindow(parent));
    }
    void TearDown() override { parent.DestroyWindow(); }
    CWnd parent;
};

TEST_F(ControlSite, MakesTheControlAsAChildWindowWithItsIdentifierAndRectangle)
{
    CWnd ctrl;
    // Only WS_VISIBLE is passed, yet WS_CHILD is expected below, so CreateControl has to supply
    // it. The rectangle gives corners, making a window 100 wide and 50 high.
    ASSERT_TRUE(ctrl.CreateControl(CLSID_TestControl, L"", WS_VISIBLE, CRect(10, 20, 110, 70), &parent, 1255));
    EXPECT_EQ(::GetParent(ctrl.m_hWnd), parent.m_hWnd);
    EXPECT_EQ(ctrl.GetDlgCtrlID(), 1255);
    EXPECT_TRUE(ctrl.GetStyle() & WS_CHILD);
    CRect rc;
    ctrl.GetWindowRect(&rc);
    // GetWindowRect reports screen coordinates, which must be mapped back to the parent's client
    // area before comparing.
    parent.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(10, 20, 110, 70));
    EXPECT_EQ(CWnd::FromHandlePermanent(ctrl.m_hWnd), &ctrl);
}

TEST_F(ControlSite, PropertiesAndMethodsGoThroughTheDispatchInterface)
{
    CWnd ctrl;
    ASSERT_TRUE(ctrl.CreateControl(CLSID_TestControl, nullptr, 0, CRect(0, 0, 50, 50), &parent, 1));
    CString name(L"C:\\x.avi");
    // The control keeps whatever identifier it is given, so 40, 13 and 11 are just separate keys,
    // one each for an integer, a double and a string.
    EXPECT_EQ(ctrl.SetProperty(40, 1), S_OK);
    EXPECT_EQ(ctrl.SetProperty(13, 2.5), S_OK);
    EXPECT_EQ(ctrl.SetProperty(11, name), S_OK);
    COleVariant v;
    EXPECT_EQ(ctrl.GetProperty(40, v), S_OK);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.AsLong(), 1);
    EXPECT_EQ(ctrl.GetProperty(13, v), S_OK);
    EXPECT_DOUBLE_EQ(v.AsDouble(), 2.5);
    EXPECT_EQ(ctrl.GetProperty(11, v), S_OK);
    EXPECT_EQ(v.AsString(), name);
    // Nothing was put under 99, so the control's own error must come back through the site
    // unchanged.
    EXPECT_EQ(ctrl.GetProperty(99, v), DISP_E_MEMBERNOTFOUND);

    // Arguments arrive in their declared order.
    COleVariant result;
    ASSERT_EQ(ctrl.GetControlSite()->InvokeMethod(kEcho, {0, L"movie.swf", 1.5}, &result), S_OK);
    EXPECT_EQ(result.AsString(), CString(L"0|movie.swf|1.5"));
    EXPECT_EQ(ctrl.InvokeMethod(kEcho), S_OK);
}

TEST_F(ControlSite, DestroyingTheWindowReleasesTheControl)
{
    {
        CWnd ctrl;
        ASSERT_TRUE(ctrl.CreateControl(CLSID_TestControl, nullptr, 0, CRect(0, 0, 50, 50), &parent, 1));
        EXPECT_EQ(g_liveControls, 1);
        // Both the window's reference and those held on the hosting side must be gone for the
        // count to drop to zero, even though ctrl itself is still in scope.
        EXPECT_TRUE(ctrl.DestroyWindow());
        EXPECT_EQ(ctrl.m_hWnd, nullptr);
        EXPECT_EQ(g_liveControls, 0);
        COleVariant v;
        EXPECT_EQ(ctrl.SetProperty(40, 1), E_UNEXPECTED);
    }
    {
        CWnd ctrl; // the object going out of scope takes its window along
        ASSERT_TRUE(ctrl.CreateControl(CLSID_TestControl, nullptr, 0, CRect(0, 0, 50, 50), &parent, 1));
    }
    EXPECT_EQ(g_liveControls, 0);
    EXPECT_EQ(::GetWindow(parent.m_hWnd, GW_CHILD), nullptr);
}

TEST_F(ControlSite, AnUnknownClassMakesNoWindow)
{
    CWnd ctrl;
    // A failed creation must leave the object without a window and the parent without a child, and
    // later property and method calls must report an error.
    EXPECT_FALSE(ctrl.CreateControl(CLSID_Unknown, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 1));
    EXPECT_EQ(ctrl.m_hWnd, nullptr);
    EXPECT_EQ(::GetWindow(parent.m_hWnd, GW_CHILD), nullptr);
    EXPECT_EQ(ctrl.SetProperty(40, 1), E_UNEXPECTED);
    COleVariant v;
    EXPECT_EQ(ctrl.GetProperty(40, v), E_UNEXPECTED);
    EXPECT_EQ(ctrl.InvokeMethod(1), E_UNEXPECTED);
}

} // namespace
