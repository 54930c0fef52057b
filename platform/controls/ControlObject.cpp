/*
 * Implements the shared COM base of windowed controls: interface lookup, reference counting,
 * late-bound calls and the child window. Invoke sorts each request into a property put, a property
 * get or a method call and hands it to the derived class, which can use the To and SetResult
 * helpers to convert values. CreateControlWindow passes the object to StaticWindowProc, which ties
 * the two together and routes messages to the virtual WindowProc. The object starts with one
 * reference for its creator, and the window adds another from WM_NCCREATE to WM_NCDESTROY, so the
 * object outlives its window even if the other holders let go first.
 */
#include "ControlObject.h"

#include "AfxWin.h"

namespace {
const wchar_t kWindowClass[] = L"OvkControlObject";

// Registered once per module that makes controls.
BOOL RegisterWindowClass(WNDPROC proc)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    WNDCLASSEXW wc = {};
    if (::GetClassInfoExW(hInst, kWindowClass, &wc))
        return TRUE;
    wc.cbSize = sizeof(wc);
    // Without CS_DBLCLKS a control would see two plain button presses instead of a double-click
    // message.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    return ::RegisterClassExW(&wc) != 0;
}

VARIANT* Source(const VARIANT& v)
{
    return const_cast<VARIANT*>(&v); // the system's variant functions take non-const sources
}
} // namespace

STDMETHODIMP CControlObject::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // COM compares IUnknown pointers to tell whether two interfaces are the same object, so this
    // request must get the same base pointer each time.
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

STDMETHODIMP_(ULONG) CControlObject::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_nRefs));
}

STDMETHODIMP_(ULONG) CControlObject::Release()
{
    // The count is kept in a local because m_nRefs is gone after the delete.
    LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return static_cast<ULONG>(n);
}

STDMETHODIMP CControlObject::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 0;
    return S_OK;
}

STDMETHODIMP CControlObject::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    if (ppTInfo)
        *ppTInfo = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CControlObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CControlObject::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                    VARIANT* pVarResult, EXCEPINFO*, UINT*)
{
    if (!pDispParams)
        return E_POINTER;
    // Initialised, not cleared: whatever the caller left in the result is overwritten without
    // being freed.
    if (pVarResult)
        ::VariantInit(pVarResult);
    if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))
    {
        if (pDispParams->cArgs != 1 || !pDispParams->rgvarg)
            return DISP_E_BADPARAMCOUNT;
        return PutProperty(dispIdMember, pDispParams->rgvarg[0]);
    }
    // Some callers set both the get and the method flag. The property is tried first, and the call
    // goes on as a method only when the control has no such property; other errors are returned at
    // once.
    if ((wFlags & DISPATCH_PROPERTYGET) && pDispParams->cArgs == 0 && pVarResult)
    {
        HRESULT hr = GetProperty(dispIdMember, pVarResult);
        if (hr != DISP_E_MEMBERNOTFOUND || !(wFlags & DISPATCH_METHOD))
            return hr;
    }
    if (!(wFlags & DISPATCH_METHOD))
        return DISP_E_MEMBERNOTFOUND;
    if (pDispParams->cNamedArgs != 0)
        return DISP_E_NONAMEDARGS;
    if (pDispParams->cArgs && !pDispParams->rgvarg)
        return E_POINTER;
    // A shallow copy: strings and interfaces in it still belong to the caller, so CallMethod must
    // not clear them.
    std::vector<VARIANT> args(pDispParams->rgvarg, pDispParams->rgvarg + pDispParams->cArgs);
    // Swaps the ends inward. With c, b, a the first pass gives a, b, c, and then i=1, j=2 ends the
    // loop.
    for (size_t i = 0, j = args.size(); i + 1 < j; ++i, --j)
        std::swap(args[i], args[j - 1]); // automation passes them last first
    return CallMethod(dispIdMember, args, pVarResult);
}

STDMETHODIMP CControlObject::CreateControlWindow(HWND hWndParent, const RECT* prc, DWORD dwStyle, UINT nID, HWND* phWnd)
{
    if (!prc || !phWnd)
        return E_POINTER;
    *phWnd = nullptr;
    // One window at a time; a new one can be made after WM_NCDESTROY has reset m_hWnd.
    if (m_hWnd || !RegisterWindowClass(&StaticWindowProc))
        return E_UNEXPECTED;
    // CreateWindowExW wants a size, not a right and bottom edge: 10, 20, 110, 70 becomes 100 by
    // 50. For a child window the menu argument carries the control's identifier.
    HWND hWnd = ::CreateWindowExW(0, kWindowClass, L"", dwStyle | WS_CHILD | WS_CLIPCHILDREN, prc->left, prc->top,
                                  prc->right - prc->left, prc->bottom - prc->top, hWndParent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), AfxGetInstanceHandle(), this);
    if (!hWnd)
        return E_FAIL;
    // WM_CREATE has already reached WindowProc by now, so an override can't count on what
    // OnWindowCreated sets up.
    OnWindowCreated();
    *phWnd = hWnd;
    return S_OK;
}

LRESULT CControlObject::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CALLBACK CControlObject::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return AfxGuardWndProc(hWnd, message, [&]() -> LRESULT {
        if (message == WM_NCCREATE)
        {
            auto* self = static_cast<CControlObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->m_hWnd = hWnd;
            self->AddRef(); // the window holds the object until it goes
        }
        // The object pointer lives in the window's user data, so derived controls must not store
        // anything there.
        auto* self = reinterpret_cast<CControlObject*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (!self)
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        // The order matters: OnWindowDestroyed still sees a valid m_hWnd, then the link is cut,
        // and Release comes last because it may delete the object.
        if (message == WM_NCDESTROY)
        {
            self->OnWindowDestroyed();
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
            self->m_hWnd = nullptr;
            LRESULT r = ::DefWindowProcW(hWnd, message, wParam, lParam);
            self->Release();
            return r;
        }
        return self->WindowProc(message, wParam, lParam);
    });
}

BOOL CControlObject::ToLong(const VARIANT& v, long* pValue)
{
    VARIANT out;
    ::VariantInit(&out);
    // Converts into a separate variant, so the source stays as it was and *pValue is untouched on
    // failure. A VT_I4 result owns no memory and needs no clearing.
    if (FAILED(::VariantChangeType(&out, Source(v), 0, VT_I4)))
        return FALSE;
    *pValue = out.lVal;
    return TRUE;
}

BOOL CControlObject::ToDouble(const VARIANT& v, double* pValue)
{
    VARIANT out;
    ::VariantInit(&out);
    if (FAILED(::VariantChangeType(&out, Source(v), 0, VT_R8)))
        return FALSE;
    *pValue = out.dblVal;
    return TRUE;
}

BOOL CControlObject::ToString(const VARIANT& v, CString* pValue)
{
    VARIANT out;
    ::VariantInit(&out);
    // The converted string is a new allocation, so it is copied to *pValue before being cleared. A
    // null BSTR counts as empty text.
    if (FAILED(::VariantChangeType(&out, Source(v), 0, VT_BSTR)))
        return FALSE;
    *pValue = out.bstrVal ? out.bstrVal : L"";
    ::VariantClear(&out);
    return TRUE;
}

void CControlObject::SetResult(VARIANT* pResult, long value)
{
    if (!pResult)
        return;
    ::VariantInit(pResult);
    pResult->vt = VT_I4;
    pResult->lVal = value;
}

void CControlObject::SetResult(VARIANT* pResult, double value)
{
    if (!pResult)
        return;
    ::VariantInit(pResult);
    pResult->vt = VT_R8;
    pResult->dblVal = value;
}

void CControlObject::SetResult(VARIANT* pResult, LPCWSTR value)
{
    if (!pResult)
        return;
    ::VariantInit(pResult);
    pResult->vt = VT_BSTR;
    // The caller owns the new string and frees it with VariantClear.
    pResult->bstrVal = ::SysAllocString(value ? value : L"");
}
