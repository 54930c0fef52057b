// CControlObject: the common part of the controls this suite makes in
// process (CWnd::CreateControl): the object's identity and reference count,
// dispatch by identifier, and the control's window.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "AfxControlSite.h"
#include "AfxModule.h"

#include <vector>

class CControlObject : public IDispatch, public IControlWindow
{
public:
    CControlObject(const CControlObject&) = delete;
    CControlObject& operator=(const CControlObject&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IDispatch: by identifier only, no type information.
    STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
    STDMETHODIMP GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHODIMP Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                        VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    // IControlWindow
    STDMETHODIMP CreateControlWindow(HWND hWndParent, const RECT* prc, DWORD dwStyle, UINT nID, HWND* phWnd) override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // A value converted for a property or argument; FALSE when it does not convert.
    static BOOL ToLong(const VARIANT& v, long* pValue);
    static BOOL ToDouble(const VARIANT& v, double* pValue);
    static BOOL ToString(const VARIANT& v, CString* pValue);
    static void SetResult(VARIANT* pResult, long value);
    static void SetResult(VARIANT* pResult, double value);
    static void SetResult(VARIANT* pResult, LPCWSTR value);

protected:
    CControlObject() = default;
    virtual ~CControlObject() = default;

    // DISP_E_MEMBERNOTFOUND for an identifier the control does not have.
    virtual HRESULT PutProperty(DISPID dispid, const VARIANT& value) = 0;
    virtual HRESULT GetProperty(DISPID dispid, VARIANT* pResult) = 0;
    // Arguments in the order the method declares them; pResult may be null.
    virtual HRESULT CallMethod(DISPID dispid, const std::vector<VARIANT>& args, VARIANT* pResult) = 0;

    // The window's messages; the default is the system's.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window exists (called once, before CreateControlWindow returns).
    virtual void OnWindowCreated() {}
    // The window is going: stop playing and let go of what is played.
    virtual void OnWindowDestroyed() {}

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LONG m_nRefs = 1;
};
