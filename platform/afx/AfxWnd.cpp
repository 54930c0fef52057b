/*
 * Ties window handles to C++ objects and routes messages to them. CreateEx sets a per-thread hook
 * that binds the object before its first message; from then on AfxWndProc finds the object in the
 * handle map and calls WindowProc, which tries the message maps and falls back on the replaced
 * window procedure. Commands and notifications are offered first to the control that sent them,
 * then to OnCmdMsg. After WM_NCDESTROY the object is unbound and PostNcDestroy runs last, as it
 * may delete the object. Message loops, window class registration and thin wrappers over Win32
 * calls complete the layer.
 */
#include "AfxWin.h"
#include "AfxHandleMap.h"

#include <exception>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

LRESULT CALLBACK AfxCbtHookProc(int nCode, WPARAM wParam, LPARAM lParam);

namespace {

// Marks windows run by some module's copy of AfxWndProc, so a parent in
// another module can reflect messages to them; holds the replaced window
// procedure, for messages that arrive after the object let go.
const wchar_t kAfxWndProp[] = L"OvkAfxWnd";

// A reflected message sent to a control of another module.
struct AfxReflectMsg
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Meaningful only when bHandled comes back set; ReflectMsg copies it out under that condition.
    LRESULT lResult;
    BOOL bHandled;
};

// RegisterWindowMessageW returns the same number for the same string, so separate modules that
// each hold a copy of this code agree on the message.
UINT ReflectMsgId()
{
    static const UINT id = ::RegisterWindowMessageW(L"OvkAfxReflect");
    return id;
}

// Maps a handle to the object attached to it. Only Attach adds entries here and only Detach
// removes them, so a lookup that succeeds means the object is really bound to the window.
afx_detail::HandleMap<HWND, CWnd>& WndMap()
{
    static afx_detail::HandleMap<HWND, CWnd> map;
    return map;
}

// Keeps one map per wrapper type, since the same handle may be wrapped as a CWnd for one caller
// and as a CScrollBar for another. The map is allocated once and never deleted, so it stays usable
// during program exit.
template <class T>
afx_detail::HandleMap<HWND, T>& TempWndMap()
{
    static afx_detail::HandleMap<HWND, T>* map = [] {
        auto* m = new afx_detail::HandleMap<HWND, T>;
        afx_detail::RegisterTempCleanup([] {
            // This runs later, from AfxDeleteTempMaps, when the static is already set. Calling
            // TempWndMap while the static is still being initialised would re-enter its own
            // initialiser.
            TempWndMap<T>().DeleteTemporaries([](T* p) {
                // A wrapper does not own its window. With the handle cleared, the destructor has
                // nothing to detach or destroy.
                p->m_hWnd = nullptr;
                delete p;
            });
        });
        return m;
    }();
    return *map;
}

// Prefers the attached object, but only if it really is a T; otherwise a temporary T wraps the
// handle. A window attached to a plain CWnd and asked for as a CScrollBar therefore yields a
// second, temporary object. Callers must not store the result, because AfxDeleteTempMaps may
// delete temporaries.
template <class T>
T* WndFromHandle(HWND h)
{
    if (!h)
        return nullptr;
    if (CWnd* p = WndMap().LookupPermanent(h))
        if (T* t = dynamic_cast<T*>(p))
            return t;
    return TempWndMap<T>().LookupTemporary(h, [](HWND handle) {
        // The handle is set directly rather than through Attach, which keeps the wrapper out of
        // the permanent map, so FromHandlePermanent does not return it.
        T* t = new T;
        t->m_hWnd = handle;
        return t;
    });
}

std::mutex& CleanupLock()
{
    static std::mutex lock;
    return lock;
}

// Guarded by CleanupLock. Both are function statics, so a temporary map may register itself at any
// time, even while other statics are still being set up.
std::vector<void (*)()>& Cleanups()
{
    static std::vector<void (*)()> fns;
    return fns;
}

// Window creation binds the object in a CBT hook, before the first message.
thread_local CWnd* t_pWndInit = nullptr;
// Per thread, because the hook is installed for the current thread only. Null means that no hook
// is set.
thread_local HHOOK t_hHookCreate = nullptr;
// The message being dispatched on this thread, for CWnd::Default().
thread_local MSG t_msgCur = {};

// One set of colours shared by all dialogs this module handles. The brush is owned here and is
// replaced only by AfxSetDialogBkColor.
struct DialogColors
{
    // Until this is true DialogCtlColor declines, and dialogs keep their standard colours.
    bool set = false;
    COLORREF background = 0;
    COLORREF text = 0;
    HBRUSH brush = nullptr;
};

DialogColors& DlgColors()
{
    static DialogColors colors;
    return colors;
}

// #32770 is the system's dialog class. A class name too long for the buffer is cut to 15
// characters, which still cannot equal this shorter name.
bool IsDialogWindow(HWND h)
{
    wchar_t cls[16] = {};
    return ::GetClassNameW(h, cls, 16) && lstrcmpW(cls, L"#32770") == 0;
}

// Answers update-UI queries only to learn whether a command is enabled.
class CTestCmdUI : public CCmdUI
{
public:
    // Starts as TRUE so that a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    // Check marks and text have no bearing on the question asked, so these calls are swallowed.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// Gives digits for use in a class name, lowest digit first and without leading zeros: 0x1A becomes
// "A1". The loop body runs at least once, so a null pointer gives "0" and not an empty string. The
// buffer has room for two digits per byte of a pointer.
std::wstring Hex(const void* p)
{
    wchar_t buf[2 * sizeof(void*) + 1];
    auto v = reinterpret_cast<UINT_PTR>(p);
    int n = 0;
    do
    {
        buf[n++] = L"0123456789ABCDEF"[v & 15];
        v >>= 4;
    } while (v);
    return std::wstring(buf, buf + n);
}

} // namespace

// ---------------------------------------------------------------- creation hook

void afx_detail::HookWindowCreate(CWnd* pWnd)
{
    // A window created while another is handling WM_CREATE finds the hook still set and reuses it.
    // The inner UnhookWindowCreate then removes it, which the outer creation can bear: its object
    // is already bound, and its own unhook finds null.
    if (!t_hHookCreate)
        t_hHookCreate = ::SetWindowsHookExW(WH_CBT, AfxCbtHookProc, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

void afx_detail::UnhookWindowCreate()
{
    if (t_hHookCreate)
    {
        ::UnhookWindowsHookEx(t_hHookCreate);
        t_hHookCreate = nullptr;
    }
    // If creation failed before the hook ran, the pointer is still set. Left behind, it could bind
    // this object to the next window created under a hook.
    t_pWndInit = nullptr;
}

void afx_detail::EnsureCommonControls()
{
    // The static's initialiser runs once even when several threads arrive together. A failure is
    // neither reported nor retried.
    static const bool done = [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)done;
}

// ---------------------------------------------------------------- temporaries

bool afx_detail::ThreadHasEnded(DWORD dwThreadId)
{
    // SYNCHRONIZE is the right needed to wait on the handle. A thread that cannot be opened is
    // taken to have ended.
    HANDLE h = ::OpenThread(SYNCHRONIZE, FALSE, dwThreadId);
    if (!h)
        return true;
    // A thread handle becomes signalled when its thread exits; the zero timeout makes this a test
    // and not a wait.
    bool ended = ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0;
    ::CloseHandle(h);
    return ended;
}

void afx_detail::RegisterTempCleanup(void (*fn)())
{
    std::lock_guard<std::mutex> lock(CleanupLock());
    Cleanups().push_back(fn);
}

void AfxDeleteTempMaps()
{
    std::vector<void (*)()> fns;
    {
        // The list is copied under the lock and run outside it. Deleting a wrapper may use another
        // temporary map for the first time, and registering that map's cleanup would deadlock if
        // the lock were still held.
        std::lock_guard<std::mutex> lock(CleanupLock());
        fns = Cleanups();
    }
    for (auto fn : fns)
        fn();
}

// ---------------------------------------------------------------- window procedure

LRESULT CALLBACK AfxCbtHookProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    // t_pWndInit is set only between HookWindowCreate and the first suitable window, so other
    // windows created on the thread pass through untouched.
    if (nCode == HCBT_CREATEWND && t_pWndInit)
    {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        wchar_t cls[8] = {};
        // The system may create an input-method window first: not ours.
        if (!(::GetClassNameW(hWnd, cls, 8) && lstrcmpiW(cls, L"IME") == 0))
        {
            CWnd* pWnd = t_pWndInit;
            // Cleared before binding, because PreSubclassWindow runs inside BindAndSubclass and
            // may create windows of its own, which must not be bound to this object.
            t_pWndInit = nullptr;
            pWnd->BindAndSubclass(hWnd);
        }
    }
    return ::CallNextHookEx(t_hHookCreate, nCode, wParam, lParam);
}

// The window procedure of every window subclassed here. It finds the attached object, records the
// message for Default(), and runs the object's WindowProc inside AfxGuardWndProc.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
    {
        // No object is attached any more, or not yet. The property names the procedure that was
        // replaced, so the window still behaves like its class.
        auto super = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kAfxWndProp));
        // Calling AfxWndProc from itself would recurse without end, since the same lookup would
        // fail again.
        if (super && super != &AfxWndProc)
            return ::CallWindowProcW(super, hWnd, message, wParam, lParam);
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    // Messages nest: a WM_SIZE handler that moves a child causes further messages to be dispatched
    // before it returns. Without this copy, a later Default() in the outer handler would replay
    // the inner message.
    MSG saved = t_msgCur;
    t_msgCur.hwnd = hWnd;
    t_msgCur.message = message;
    t_msgCur.wParam = wParam;
    t_msgCur.lParam = lParam;
    LRESULT lResult = AfxGuardWndProc(hWnd, message, [&] { return pWnd->WindowProc(message, wParam, lParam); });
    // pWnd may be gone now unless this was its last message.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        AfxGuardWndProc(hWnd, message, [&] {
            // PostNcDestroy may delete pWnd in here, so nothing after this call touches it.
            pWnd->OnFinalNcDestroy();
            return LRESULT(0);
        });
    t_msgCur = saved;
    return lResult;
}

namespace {

// What the exception being handled was, in words for the report.
CString DescribeCurrentException()
{
    try
    {
        // Rethrows the exception being handled so that the clauses below can sort it by type.
        // Outside a catch block this statement would end the program.
        throw;
    }
    catch (const std::bad_alloc&)
    {
        // Must come before the std::exception clause, which would also match, as bad_alloc derives
        // from it.
        return L"out of memory";
    }
    catch (const std::exception& e)
    {
        CString s;
        // %hs marks the argument as narrow text, which what() returns, within a wide format.
        s.Format(L"%hs", e.what());
        return s;
    }
    catch (const CResourceException&)
    {
        return L"a drawing resource could not be had";
    }
    catch (...)
    {
        return L"an unknown error";
    }
}

} // namespace

// Has to be called while an exception is being handled, because DescribeCurrentException rethrows
// it. Building the report may itself throw, for instance when memory has run out; the outer catch
// absorbs that so a result is still returned.
LRESULT AfxWndProcException(HWND hWnd, UINT message) noexcept
{
    try
    {
        // A paint left invalid would be asked for again at once, forever.
        if (message == WM_PAINT)
            ::ValidateRect(hWnd, nullptr);
        if (AfxFirstReport(L"afx-window-procedure-exception"))
        {
            CString strText;
            strText.Format(L"A window could not handle message 0x%04X: %s.\nThe program goes on; what that window "
                           L"shows may be incomplete.",
                           message, DescribeCurrentException().GetString());
            AfxShowMessageBox(nullptr, strText, nullptr, MB_OK | MB_ICONERROR);
        }
    }
    catch (...)
    {
        // Nothing more can be done for this message.
    }
    // From WM_CREATE, -1 makes the system destroy the window and CreateWindowExW return null, so a
    // half-built window is not left on screen.
    if (message == WM_CREATE)
        return -1;
    return 0;
}

// ---------------------------------------------------------------- CCmdTarget

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The null handler marks the end of the entries, and the null base pointer in the map marks
    // the end of the chain. FindMessageEntry relies on both.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// Searches the most derived map first and then each base map, and takes the first match, so an
// entry in a derived class hides the same entry in its base. The ID range includes both ends: an
// entry for 100 to 109 matches 105 and 109. Window messages are looked up with code and ID both 0.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
    return nullptr;
}

// Finds and calls the handler for a command, an update query or a notification. For notifications
// the high word of nCode holds the message and the low word the code, as packed by OnNotify. FALSE
// means that no entry was found or that the handler declined.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = 0;
    UINT code = static_cast<UINT>(nCode);
    // CN_UPDATE_COMMAND_UI is matched whole; splitting it would take its upper half for a message
    // number.
    if (nCode != CN_UPDATE_COMMAND_UI)
    {
        nMsg = HIWORD(code);
        code = LOWORD(code);
    }
    // Plain commands and control codes carry no message in the high word, and update queries skip
    // the split. Both are listed under WM_COMMAND.
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(nMsg, code, nID);
    if (!e)
        return FALSE;
    // With handler info supplied this is only a question: the entry is reported and the handler is
    // not run. DoUpdate depends on that.
    if (pHandlerInfo)
    {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    AFX_MSGCALL call = {nMsg, 0, 0, nID, nCode, pExtra, 0};
    return e->pfn(this, call);
}

// ---------------------------------------------------------------- CCmdUI

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu)
    {
        // An item that opens a submenu has no command of its own to update. m_bEnableChanged also
        // stays unset on this path.
        if (m_pSubMenu)
            return;
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    else if (m_pOther)
    {
        // Move the focus on before disabling the focused control.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd)
            if (HWND hParent = ::GetParent(m_pOther->m_hWnd))
                ::SendMessageW(hParent, WM_NEXTDLGCTL, 0, FALSE);
        m_pOther->EnableWindow(bOn);
    }
    // Tells DoUpdate that the handler settled the enabled state, so it must not disable the item
    // afterwards.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu)
    {
        if (m_pSubMenu)
            return;
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther)
    {
        // Asks the control whether it is a button before sending BM_SETCHECK, a message number
        // that another kind of control need not understand.
        if (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)
            m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (!m_pMenu)
    {
        SetCheck(bOn ? 1 : 0);
        return;
    }
    if (m_pSubMenu)
        return;
    MENUITEMINFOW mii = {};
    mii.cbSize = sizeof(mii);
    // Type and state are read first and written back with one change each, so the item's other
    // flags survive.
    mii.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!::GetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii))
        return;
    if (bOn)
    {
        mii.fType |= MFT_RADIOCHECK;
        mii.fState |= MFS_CHECKED;
    }
    else
    {
        // Only the check is taken away; the radio type stays on the item.
        mii.fState &= ~static_cast<UINT>(MFS_CHECKED);
    }
    ::SetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu)
    {
        if (m_pSubMenu)
            return;
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STRING;
        // The cast only satisfies the structure's type: setting an item reads the text and does
        // not write to it.
        mii.dwTypeData = const_cast<LPWSTR>(lpszText);
        ::SetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii);
    }
    else if (m_pOther)
    {
        m_pOther->SetWindowText(lpszText);
    }
}

// Lets the target update this item, then disables it if asked to when nothing could carry out the
// command. The result tells only whether an update handler ran.
BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!bResult && bDisableIfNoHandler && !m_bEnableChanged)
    {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr};
        // Passing info turns this into a lookup, so the command is not executed merely because a
        // menu is being opened.
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
            Enable(FALSE);
    }
    return bResult;
}

// ---------------------------------------------------------------- CWnd map

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Temporaries and objects already detached have no entry in the permanent map and skip this
    // block.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
    {
        // The derived parts of the object are gone by now, so virtual calls made during
        // DestroyWindow reach CWnd's own versions. Its PostNcDestroy is empty and so does not
        // delete the object a second time.
        if (m_nFlags & WF_SUBCLASSED)
            ::DestroyWindow(m_hWnd); // WM_NCDESTROY detaches
        else
            Detach();
    }
    ReleaseControlSite();
}

HWND CWnd::GetSafeHwnd() const
{
    const CWnd* volatile self = this;
    return self ? self->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return WndFromHandle<CWnd>(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? WndMap().LookupPermanent(hWnd) : nullptr;
}

// Ties the object to a window without replacing the window procedure, so messages do not reach the
// object through AfxWndProc. It fails on a null handle or when the object already has a window.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    WndMap().SetPermanent(hWndNew, this);
    return TRUE;
}

// Ends the tie and leaves the window itself alive. The handle goes back to the caller.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h)
        WndMap().RemovePermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

// Joins the object to the window and puts AfxWndProc in front of the existing procedure. Attach
// comes first, because the first message through AfxWndProc must already find the object.
BOOL CWnd::BindAndSubclass(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If AfxWndProc was already installed it is not stored as the one to call next, since
    // DefWindowProc would then send each message back here endlessly.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    m_nFlags |= WF_SUBCLASSED;
    // DefWindowProcW stands in when there is no earlier procedure, so the property is non-null;
    // ReflectMsg treats its mere presence as a mark.
    WNDPROC super = m_pfnSuper ? m_pfnSuper : &::DefWindowProcW;
    ::SetPropW(hWnd, kAfxWndProp, reinterpret_cast<HANDLE>(super));
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // A window can have only one attached object, so one that is already in the map is refused.
    if (!hWnd || !::IsWindow(hWnd) || FromHandlePermanent(hWnd))
        return FALSE;
    return BindAndSubclass(hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hCtrl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hCtrl ? SubclassWindow(hCtrl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // Put back only while AfxWndProc is still the outermost procedure. If something else
    // subclassed the window later, restoring the old one would cut that code out of the chain.
    if (m_pfnSuper && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    m_nFlags &= ~static_cast<UINT>(WF_SUBCLASSED);
    ::RemovePropW(m_hWnd, kAfxWndProp);
    return Detach();
}

void CWnd::OnFinalNcDestroy()
{
    UnsubclassWindow();
    ReleaseControlSite(); // the control let go of its window already
    // Last, because an override may delete this object.
    PostNcDestroy();
}

// The place for a class whose objects live on the heap to delete themselves. By default the object
// outlives its window.
void CWnd::PostNcDestroy() {}

// Called with m_hWnd already set but with the former window procedure still in place.
void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A null class name gets a general one that reports double clicks and repaints fully on
    // resizing. Its null background brush means the background is not erased by default.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns edges into a size: left 10, right 110 gives a width of 100. The child ID travels in
    // the menu-handle parameter, as CreateWindowExW expects for child windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // One object holds one window at a time; the first has to be destroyed or detached before
    // another is created.
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTW cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // An override may change any field of cs, which is why the creation call reads cs and not the
    // parameters.
    if (!PreCreateWindow(cs))
    {
        // Gives a self-deleting object its chance to go even though no window came about. The
        // object must not be used after this.
        PostNcDestroy();
        return FALSE;
    }
    afx_detail::EnsureCommonControls();
    afx_detail::HookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    afx_detail::UnhookWindowCreate();
    // hWnd is tested first for a reason: after a failed creation PostNcDestroy may have deleted
    // this object, and m_hWnd could then not be read.
    if (hWnd && m_hWnd != hWnd && !m_hWnd)
        BindAndSubclass(hWnd); // created without passing the hook
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    if (FromHandlePermanent(hWnd) == this && (m_nFlags & WF_SUBCLASSED))
        return ::DestroyWindow(hWnd); // 'this' may be deleted by PostNcDestroy
    // An object that is only attached, or a temporary wrapper, will not see WM_NCDESTROY through
    // AfxWndProc, so it lets go of the handle beforehand.
    Detach();
    m_hWnd = nullptr;
    return ::DestroyWindow(hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Returns FALSE when nothing handled the message or the handler declined it, and WindowProc then
// runs the default. The result is written only together with TRUE.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND)
    {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY)
    {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a sender cannot be reflected or routed, so it is left to the
        // default procedure.
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }
    if (message == ReflectMsgId())
    {
        // Only from a parent window procedure on this thread.
        if ((::InSendMessageEx(nullptr) & ISMEX_SEND) || !lParam)
            return FALSE;
        auto* r = reinterpret_cast<AfxReflectMsg*>(lParam);
        r->bHandled = OnChildNotify(r->message, r->wParam, r->lParam, &r->lResult);
        *pResult = r->bHandled;
        return TRUE;
    }
    // An entry for the exact message wins over the WM_CTLCOLOR family entry.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    // These messages are numbered consecutively, so one range test covers the family and a single
    // ON_WM_CTLCOLOR entry serves them all.
    if (!e && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        e = FindMessageEntry(AFX_WM_CTLCOLOR, 0, 0);
    if (!e)
        return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, 0, 0, nullptr, 0};
    if (!e->pfn(this, call))
        return FALSE;
    *pResult = call.lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Replays the message as it arrived, so changes a handler made to its own arguments have no effect
// here. It is meaningful only while a message is being handled on this thread.
LRESULT CWnd::Default()
{
    return DefWindowProc(t_msgCur.message, t_msgCur.wParam, t_msgCur.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    // Points at storage that the next dispatched message overwrites, so copy what is to be kept.
    return &t_msgCur;
}

// Handles WM_COMMAND from two sources. lParam is null for menus and accelerators, while a control
// passes its window handle there along with its notification code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl)
    {
        // Menu or accelerator: refused when its update handler disables it.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        // TRUE means the message is finished: the command is swallowed, so an accelerator cannot
        // run what its menu item shows as disabled.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator; both become the same code, so
        // one entry serves both.
        nCode = CN_COMMAND;
    }
    else
    {
        // The control itself is asked first. If it handles its own notification, the parent's map
        // is not searched.
        if (ReflectMsg(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectMsg(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    // Gives the handler both the notification and the place for its result. The code is packed
    // under the message: for NM_CLICK, whose low word is 0xFFFE, this yields 0x004EFFFE, which
    // OnCmdMsg splits into WM_NOTIFY and 0xFFFE.
    AFX_NOTIFY notify = {pResult, pNMHDR};
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify,
                    nullptr);
}

// Offers a message that the parent received back to the control it concerns. FALSE means that the
// parent should go on handling it; pResult may be null when the caller has no use for the result.
BOOL CWnd::ReflectMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!hWndChild)
        return FALSE;
    if (CWnd* pChild = FromHandlePermanent(hWndChild))
        return pChild->OnChildNotify(message, wParam, lParam, pResult);
    // The control has no object in this module, but the property shows that another copy of
    // AfxWndProc runs it. The thread test also rules out other processes, where the pointer sent
    // below would mean nothing.
    if (!::GetPropW(hWndChild, kAfxWndProp) || ::GetWindowThreadProcessId(hWndChild, nullptr) != ::GetCurrentThreadId())
        return FALSE;
    AfxReflectMsg r = {message, wParam, lParam, 0, FALSE};
    ::SendMessageW(hWndChild, ReflectMsgId(), 0, reinterpret_cast<LPARAM>(&r));
    if (r.bHandled && pResult)
        *pResult = r.lResult;
    return r.bHandled;
}

// Looks up a reflected message in the control's own map. Such entries are stored at
// WM_REFLECT_BASE plus the message, so they do not collide with the same message arriving for the
// control's own children. Commands and notifications are told apart further by their code, cut to
// 16 bits.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        code = static_cast<WORD>(reinterpret_cast<NMHDR*>(lParam)->code);
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_REFLECT_BASE + message, code, 0);
    if (!e && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        e = FindMessageEntry(WM_REFLECT_BASE + AFX_WM_CTLCOLOR, 0, 0);
    if (!e)
        return FALSE;
    AFX_MSGCALL call = {message, wParam, lParam, 0, 0, nullptr, 0};
    if (!e->pfn(this, call))
        return FALSE;
    if (pResult)
        *pResult = call.lResult;
    return TRUE;
}

// Gives each attached window a look at the message before it is dispatched, from the target
// upwards; the first to return TRUE consumes it. hWndStop is itself included. With null the walk
// runs to the end, and since GetParent returns the owner of a popup it can pass from a dialog to
// its owner.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h))
    {
        if (CWnd* pWnd = FromHandlePermanent(h))
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        if (h == hWndStop)
            break;
    }
    return FALSE;
}

// ---------------------------------------------------------------- CWnd default handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // This handler and those below it, through OnGetMinMaxInfo, forward the message exactly as it
    // came in. An override that calls its base version therefore gets the standard behaviour,
    // whatever arguments it hands on.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnMove(int, int)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseHover(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseLeave()
{
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT)
{
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*)
{
    return Default();
}
LRESULT CWnd::OnNcHitTest(CPoint)
{
    return Default();
}
void CWnd::OnDropFiles(HDROP)
{
    Default();
}
void CWnd::OnEnable(BOOL)
{
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}
void CWnd::OnCancelMode()
{
    Default();
}
void CWnd::OnSysColorChange()
{
    Default();
}
UINT CWnd::OnGetDlgCode()
{
    return static_cast<UINT>(Default());
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}

// Chooses the brush in three steps: the control's own reflected handler, then the shared dialog
// colours, then the default procedure.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HWND hCtl = pWnd ? pWnd->m_hWnd : nullptr;
    // For a dialog's own background the window passed is the dialog itself, and reflecting that
    // would only send the question back to the same window.
    if (hCtl && hCtl != m_hWnd)
    {
        LRESULT lResult = 0;
        // Rebuilds the message from its type: CTLCOLOR_STATIC is 6, and 0x0132 plus 6 gives
        // WM_CTLCOLORSTATIC, 0x0138.
        if (ReflectMsg(hCtl, WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()),
                       reinterpret_cast<LPARAM>(hCtl), &lResult))
            return reinterpret_cast<HBRUSH>(lResult);
    }
    if (HBRUSH hbr = DialogCtlColor(pDC, nCtlColor))
        return hbr;
    return reinterpret_cast<HBRUSH>(Default());
}

// Null means that the shared colours do not apply: they were not set, the control type is not
// covered, or this window is not a dialog. Edit and list boxes are left out and keep their
// standard look.
HBRUSH CWnd::DialogCtlColor(CDC* pDC, UINT nCtlColor)
{
    const DialogColors& colors = DlgColors();
    if (!colors.set || !pDC)
        return nullptr;
    if (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC && nCtlColor != CTLCOLOR_BTN)
        return nullptr;
    if (!IsDialogWindow(m_hWnd))
        return nullptr;
    pDC->SetTextColor(colors.text);
    pDC->SetBkColor(colors.background);
    // The brush still belongs to DlgColors, so callers must not delete it.
    return colors.brush;
}

void AfxSetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText)
{
    DialogColors& colors = DlgColors();
    // The new brush is stored before the old one is deleted, so the struct does not point at a
    // deleted brush. Windows already open are not repainted by this.
    HBRUSH old = colors.brush;
    colors.brush = ::CreateSolidBrush(clrCtlBk);
    colors.background = clrCtlBk;
    colors.text = clrCtlText;
    colors.set = true;
    if (old)
        ::DeleteObject(old);
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->CtlType == ODT_MENU)
    {
        // For menu items hwndItem holds a menu handle, not a window, so it must not be passed to
        // ReflectMsg.
        if (CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem)))
        {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    }
    else if (ReflectMsg(lpDrawItemStruct->hwndItem, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                        reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr))
    {
        return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType != ODT_MENU)
    {
        // The structure carries no window handle, so the control is found by its ID. ReflectMsg
        // returns FALSE for null, and the message then goes to the default.
        HWND hCtl = ::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID));
        if (ReflectMsg(hCtl, WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl), reinterpret_cast<LPARAM>(lpMeasureItemStruct),
                       nullptr))
            return;
    }
    Default();
}

// ---------------------------------------------------------------- CWnd operations

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

// Bits are removed before others are added, so a bit named in both ends up set: style 5, removing
// 4 and adding 2, gives 3. FALSE means that nothing changed.
static BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, nIndex));
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, nIndex, static_cast<LONG>(newStyle));
    // nFlags takes further SetWindowPos flags, such as SWP_FRAMECHANGED, which makes the window
    // recompute its frame for the new style. The fixed flags keep position, size and order as they
    // are.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}
int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the former ID.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID)));
}
BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}
BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

// Only switches the object's flag, and returns the former setting so that a caller can restore it.
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    BOOL old = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else
        m_nFlags &= ~static_cast<UINT>(WF_TOOLTIPS);
    return old;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const
{
    int n = ::GetWindowTextLengthW(m_hWnd);
    // n leaves out the terminator, hence n + 1 for the call. The reported length may exceed the
    // real text, so the string is cut to the count actually copied.
    int got = ::GetWindowTextW(m_hWnd, rString.GetBuffer(n), n + 1);
    rString.ReleaseBuffer(got);
}
int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The control uses the font without owning it, so the font must exist for as long as the
    // control draws with it.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}
CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint)
{
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}
BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

// Children are centred in the parent's client area, or over the given window; other windows are
// centred over their owner, or in the work area of the primary monitor.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT area;
    HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd
                                   : ((GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    if (GetStyle() & WS_CHILD)
    {
        ::GetClientRect(::GetParent(m_hWnd), &area);
        // A child is positioned in its parent's client coordinates, so the other window's screen
        // rectangle has to be converted first.
        if (hCenter != ::GetParent(m_hWnd) && hCenter)
        {
            ::GetWindowRect(hCenter, &area);
            ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&area), 2);
        }
    }
    else if (hCenter && ::IsWindowVisible(hCenter) && !::IsIconic(hCenter))
    {
        ::GetWindowRect(hCenter, &area);
    }
    else
    {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT r;
    ::GetWindowRect(m_hWnd, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    // Half of the free space goes on each side: an area from 100 to 500 and a width of 200 give
    // (100 + 500 - 200) / 2 = 200, which leaves 100 on the left and right.
    int x = (area.left + area.right - w) / 2;
    int y = (area.top + area.bottom - h) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop()
{
    ::BringWindowToTop(m_hWnd);
}
BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}
void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}
void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}
void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw);
}
// Each context obtained here or from GetWindowDC has to be given back through ReleaseDC.
CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}
CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}
int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}
// Must be paired with EndPaint on the same structure. It also validates the update region, which
// stops further WM_PAINT messages.
CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}
void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

CWnd* CWnd::GetParent() const
{
    // As with the other lookups here that go through FromHandle, the result may be a temporary
    // wrapper and is not for keeping.
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}
CWnd* CWnd::GetOwner() const
{
    return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}
// Climbs until it meets a window without WS_CHILD, which may be this one. Owners are not followed,
// so a dialog is its own top-level parent.
CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    while (h && (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD))
        h = ::GetParent(h);
    return FromHandle(h);
}
CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}
CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}
CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}
CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}
CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}
CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}
CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

// Sends to each child before that child's own children. The next sibling is looked up after the
// message returns, so a receiver that destroys itself ends the walk at its level.
static void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND h = ::GetWindow(hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
    {
        ::SendMessageW(h, message, wParam, lParam);
        if (bDeep)
            SendToDescendants(h, message, wParam, lParam, bDeep);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}
void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}
LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND h = ::GetDlgItem(m_hWnd, nID);
    // A missing control is treated as empty text: the string is cleared and 0 is returned.
    int n = h ? ::GetWindowTextLengthW(h) : 0;
    int got = h ? ::GetWindowTextW(h, rString.GetBuffer(n), n + 1) : 0;
    if (h)
        rString.ReleaseBuffer(got);
    else
        rString.Empty();
    return rString.GetLength();
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
// Returns the first checked ID in the range, both ends included; 0 stands for none checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    return 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}
int CWnd::GetScrollPos(int nBar) const
{
    return ::GetScrollPos(m_hWnd, nBar);
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // Fills in the size for the caller; the rest of the structure, fMask included, must be set
    // beforehand. The result is TRUE whatever the system call returns.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // Size and mask are overwritten here; only the fields named in nMask are filled in.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}
int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si = {};
    if (!GetScrollInfo(nBar, &si, SIF_RANGE | SIF_PAGE))
        return 0;
    // The furthest position is a page short of the end: a range of 0 to 99 with a page of 10 stops
    // at 99 - 9 = 90. Without a page it is nMax. When the page exceeds the range, as with 0 to 5
    // and a page of 10, the result would be -4, so the minimum is returned.
    int limit = si.nMax - (si.nPage ? static_cast<int>(si.nPage) - 1 : 0);
    return limit > si.nMin ? limit : si.nMin;
}
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}
CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}
BOOL CWnd::SetMenu(CMenu* pMenu)
{
    // Null takes the menu bar off the window; it does not destroy the menu.
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}
void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}
void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ::DragAcceptFiles(m_hWnd, bAccept);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---------------------------------------------------------------- registered classes

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The name is built from the arguments, so equal arguments share one class. The lock spans
    // both lookup and registration; otherwise two threads could try to register the same name at
    // once.
    static std::mutex lock;
    static std::set<std::wstring> names; // nodes keep the returned pointers valid
    HINSTANCE hInst = AfxGetInstanceHandle();
    std::wstring name = L"Afx:" + Hex(hInst) + L":" + Hex(reinterpret_cast<void*>(static_cast<UINT_PTR>(nClassStyle))) +
                        L":" + Hex(hCursor) + L":" + Hex(hbrBackground) + L":" + Hex(hIcon);
    std::lock_guard<std::mutex> guard(lock);
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    WNDCLASSW wc = {};
    // The class may already exist without being in this set; then only its name is remembered.
    if (!::GetClassInfoW(hInst, name.c_str(), &wc))
    {
        wc.style = nClassStyle;
        // A plain default procedure is enough, because BindAndSubclass puts AfxWndProc in front of
        // it for each window.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name.c_str();
        // The name is not remembered after a failure, so a later call tries again.
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    return names.insert(name).first->c_str();
}

// ---------------------------------------------------------------- message loop

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// Handles one message, waiting if there is none. FALSE means that WM_QUIT arrived or that
// GetMessageW failed, and the calling loop should end.
BOOL AfxPumpMessage()
{
    MSG msg;
    BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
    if (r <= 0)
    {
        if (r == 0)
            ::PostQuitMessage(static_cast<int>(msg.wParam)); // for the loop outside
        return FALSE;
    }
    // A message consumed by a PreTranslateMessage override is neither translated nor dispatched.
    if (!AfxPreTranslateMessage(&msg))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

int AfxRunMessageLoop()
{
    MSG msg;
    for (;;)
    {
        // Temporaries are cleared only when no message is waiting, between handlers, so a pointer
        // from FromHandle is not deleted by this loop while the handler that asked for it is
        // running.
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            AfxDeleteTempMaps();
        BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
        if (r == -1)
            return -1;
        // WM_QUIT is not posted again as in AfxPumpMessage: this is the outermost loop, and the
        // exit code goes to its caller.
        if (r == 0)
            return static_cast<int>(msg.wParam);
        if (!AfxPreTranslateMessage(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// ---------------------------------------------------------------- CScrollBar

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* CScrollBar::FromHandle(HWND hWnd)
{
    return WndFromHandle<CScrollBar>(hWnd);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // SCROLLBAR is a system class, so nothing has to be registered first.
    return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}
int CScrollBar::GetScrollPos() const
{
    // SB_CTL means that the window itself is the scroll bar, whereas the CWnd versions let the
    // caller name one of the bars on a window's edge.
    return ::GetScrollPos(m_hWnd, SB_CTL);
}
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw);
}
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const
{
    ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
}
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw);
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask);
}
