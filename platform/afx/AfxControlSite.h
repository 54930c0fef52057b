// Controls made inside this process by class identifier.
//
// A control object implements IDispatch for its properties and methods and
// IControlWindow to make its window. A module registers the control classes
// it offers once (AfxRegisterControlClass); CWnd::CreateControl then finds
// them here. Nothing is looked up in the registry.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <initializer_list>

#include "AfxOleVariant.h"

struct IControlWindow : public IUnknown
{
    // Creates the control's window as a child of hWndParent. The control
    // lets go of everything it plays once that window is destroyed.
    virtual HRESULT STDMETHODCALLTYPE CreateControlWindow(HWND hWndParent, const RECT* prc, DWORD dwStyle, UINT nID,
                                                          HWND* phWnd) = 0;
};

// {80DE10C0-BB71-4A5F-BFB8-95A15F22B851}
extern const IID IID_IControlWindow;

// Makes a new control object with one reference.
typedef HRESULT (*AFX_CONTROL_FACTORY)(IUnknown** ppUnk);

// A later registration of the same class identifier replaces the earlier one.
BOOL AfxRegisterControlClass(REFCLSID clsid, AFX_CONTROL_FACTORY pfnCreate);

// The container's side of one control: its object and dispatch interface.
class COleControlSite
{
public:
    // Null when the class is not registered or the object lacks an interface.
    static COleControlSite* Create(REFCLSID clsid);
    ~COleControlSite();
    COleControlSite(const COleControlSite&) = delete;
    COleControlSite& operator=(const COleControlSite&) = delete;

    HWND CreateControlWindow(HWND hWndParent, const RECT& rect, DWORD dwStyle, UINT nID);
    HRESULT SetProperty(DISPID dispid, const VARIANT& value);
    HRESULT GetProperty(DISPID dispid, VARIANT* pValue);
    // Arguments in the order the method declares them.
    HRESULT InvokeMethod(DISPID dispid, std::initializer_list<COleVariant> args, VARIANT* pResult = nullptr);

private:
    COleControlSite() = default;
    HRESULT Invoke(DISPID dispid, WORD wFlags, DISPPARAMS& params, VARIANT* pResult);

    IDispatch* m_pDispatch = nullptr;
    IControlWindow* m_pWindow = nullptr;
};
