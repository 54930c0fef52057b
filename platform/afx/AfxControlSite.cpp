/*
 * Controls are made here from a class identifier and driven afterwards through COM.
 * AfxRegisterControlClass fills a table of factories, and that has to happen before
 * CWnd::CreateControl asks COleControlSite::Create for the same identifier. The site takes one
 * IDispatch and one IControlWindow reference from the new object and gives both back in its
 * destructor. CWnd owns the site, so property and method calls run from CWnd through the site to
 * Invoke, and answer E_UNEXPECTED when there is no site.
 */
#include "AfxControlSite.h"

#include "AfxWnd.h"

#include <vector>

const IID IID_IControlWindow = {0x80de10c0, 0xbb71, 0x4a5f, {0xbf, 0xb8, 0x95, 0xa1, 0x5f, 0x22, 0xb8, 0x51}};

namespace {
struct ControlClass
{
    CLSID clsid;
    AFX_CONTROL_FACTORY pfnCreate;
};

// The table is built on first use, so registration can run during static initialisation in another
// source file.
std::vector<ControlClass>& ControlClasses()
{
    static std::vector<ControlClass> classes;
    return classes;
}

AFX_CONTROL_FACTORY FindControlClass(REFCLSID clsid)
{
    for (const ControlClass& c : ControlClasses())
    {
        if (::IsEqualCLSID(c.clsid, clsid))
            return c.pfnCreate;
    }
    return nullptr;
}
} // namespace

BOOL AfxRegisterControlClass(REFCLSID clsid, AFX_CONTROL_FACTORY pfnCreate)
{
    if (!pfnCreate)
        return FALSE;
    for (ControlClass& c : ControlClasses())
    {
        if (::IsEqualCLSID(c.clsid, clsid))
        {
            c.pfnCreate = pfnCreate;
            return TRUE;
        }
    }
    ControlClasses().push_back({clsid, pfnCreate});
    return TRUE;
}

// ---------------------------------------------------------------- COleControlSite

COleControlSite* COleControlSite::Create(REFCLSID clsid)
{
    AFX_CONTROL_FACTORY pfnCreate = FindControlClass(clsid);
    if (!pfnCreate)
        return nullptr;
    IUnknown* pUnk = nullptr;
    if (FAILED(pfnCreate(&pUnk)) || !pUnk)
        return nullptr;
    COleControlSite* pSite = new COleControlSite;
    HRESULT hrDispatch = pUnk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pSite->m_pDispatch));
    HRESULT hrWindow = pUnk->QueryInterface(IID_IControlWindow, reinterpret_cast<void**>(&pSite->m_pWindow));
    // Both QueryInterface calls took their own references, so the one from the factory is given
    // back whether they succeeded or not.
    pUnk->Release();
    if (FAILED(hrDispatch) || FAILED(hrWindow))
    {
        // The destructor releases whichever of the two interfaces was obtained.
        delete pSite;
        return nullptr;
    }
    return pSite;
}

COleControlSite::~COleControlSite()
{
    if (m_pWindow)
        m_pWindow->Release();
    if (m_pDispatch)
        m_pDispatch->Release();
}

HWND COleControlSite::CreateControlWindow(HWND hWndParent, const RECT& rect, DWORD dwStyle, UINT nID)
{
    HWND hWnd = nullptr;
    if (FAILED(m_pWindow->CreateControlWindow(hWndParent, &rect, dwStyle, nID, &hWnd)))
        return nullptr;
    return hWnd;
}

HRESULT COleControlSite::Invoke(DISPID dispid, WORD wFlags, DISPPARAMS& params, VARIANT* pResult)
{
    // Zeroed because the strings are freed after each call, also when the callee never filled them
    // in. The exception text is dropped and callers see just the HRESULT.
    EXCEPINFO excep = {};
    UINT argErr = 0;
    HRESULT hr = m_pDispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params, pResult, &excep, &argErr);
    ::SysFreeString(excep.bstrSource);
    ::SysFreeString(excep.bstrDescription);
    ::SysFreeString(excep.bstrHelpFile);
    return hr;
}

HRESULT COleControlSite::SetProperty(DISPID dispid, const VARIANT& value)
{
    VARIANT arg = value; // read only by the callee
    // Automation expects the new value of a property put to be a named argument with this
    // identifier.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&arg, &named, 1, 1};
    return Invoke(dispid, DISPATCH_PROPERTYPUT, params, nullptr);
}

HRESULT COleControlSite::GetProperty(DISPID dispid, VARIANT* pValue)
{
    DISPPARAMS params = {nullptr, nullptr, 0, 0};
    return Invoke(dispid, DISPATCH_PROPERTYGET, params, pValue);
}

// The vector holds bitwise copies, so args keeps ownership of strings and objects and nothing is
// freed here. With three arguments a, b, c, the first pass swaps a and c, then i = 1 and j = 2 end
// the loop.
HRESULT COleControlSite::InvokeMethod(DISPID dispid, std::initializer_list<COleVariant> args, VARIANT* pResult)
{
    // Automation takes the arguments last first.
    std::vector<VARIANT> reversed(args.begin(), args.end());
    for (size_t i = 0, j = reversed.size(); i + 1 < j; ++i, --j)
        std::swap(reversed[i], reversed[j - 1]);
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return Invoke(dispid, DISPATCH_METHOD, params, pResult);
}

// ---------------------------------------------------------------- CWnd's control members

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    // Needs a CWnd without a window and a parent that has one.
    if (m_hWnd || !pParentWnd || !pParentWnd->GetSafeHwnd())
        return FALSE;
    COleControlSite* pSite = COleControlSite::Create(clsid);
    if (!pSite)
        return FALSE;
    HWND hWnd = pSite->CreateControlWindow(pParentWnd->GetSafeHwnd(), rect, dwStyle | WS_CHILD, nID);
    if (!hWnd)
    {
        delete pSite;
        return FALSE;
    }
    m_pCtrlSite = pSite;
    BindAndSubclass(hWnd);
    if (lpszWindowName)
        ::SetWindowTextW(hWnd, lpszWindowName);
    return TRUE;
}

HRESULT CWnd::SetProperty(DISPID dispid, const COleVariant& value)
{
    return m_pCtrlSite ? m_pCtrlSite->SetProperty(dispid, value) : E_UNEXPECTED;
}

HRESULT CWnd::GetProperty(DISPID dispid, COleVariant& value) const
{
    // Emptied first because the site writes a raw VARIANT over it; without a site the caller gets
    // an empty value.
    value.Clear();
    return m_pCtrlSite ? m_pCtrlSite->GetProperty(dispid, &value) : E_UNEXPECTED;
}

HRESULT CWnd::InvokeMethod(DISPID dispid, std::initializer_list<COleVariant> args)
{
    return m_pCtrlSite ? m_pCtrlSite->InvokeMethod(dispid, args) : E_UNEXPECTED;
}

void CWnd::ReleaseControlSite()
{
    delete m_pCtrlSite;
    // Cleared so that a second call deletes nothing and later property calls find no site.
    m_pCtrlSite = nullptr;
}
