// Windows, command targets and message maps.
//
// A CWnd wraps an HWND. Each module that links the class library keeps its
// own map from handles to objects, and windows created or subclassed by the
// module run through that module's window procedure, which dispatches the
// message through the object's message map (see README.md).
#pragma once

#include "AfxCore.h"
#include "AfxGdi.h"
#include "AfxOleVariant.h"

#include <commctrl.h>
#include <initializer_list>
#include <shellapi.h>

class CCmdTarget;
class CCmdUI;
class CDataExchange;
class CMenu;
class COleControlSite;
class CScrollBar;
class CWnd;
struct CCreateContext;

#ifndef afx_msg
#define afx_msg
#endif

// Command codes passed to OnCmdMsg besides control notification codes.
#define CN_COMMAND           0
#define CN_UPDATE_COMMAND_UI (-1)

// Message-map keys: every WM_CTLCOLOR* message is handled as WM_CTLCOLOR,
// and messages reflected to a child control are keyed WM_REFLECT_BASE + msg.
#define AFX_WM_CTLCOLOR 0x0019
#define WM_REFLECT_BASE 0xBC00

// The message (or command) being dispatched to one map entry.
struct AFX_MSGCALL
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;
    int nCode;
    void* pExtra;
    LRESULT lResult;
};

// Calls the handler of one entry; FALSE when the handler declined.
typedef BOOL (*AFX_PTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;  // WM_xxx, WM_COMMAND, WM_NOTIFY or WM_REFLECT_BASE + msg
    UINT nCode;     // control notification code, CN_UPDATE_COMMAND_UI or 0
    UINT nID;       // first command or control identifier
    UINT nLastID;   // last identifier of a range
    AFX_PTHUNK pfn; // null ends the table
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// OnCmdMsg with a handler-info block only asks whether a handler exists.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// pExtra of a WM_NOTIFY command.
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const AFX_MSGMAP* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const AFX_MSGMAP* theClass::GetThisMessageMap()   \
    {                                                 \
        using ThisClass [[maybe_unused]] = theClass;  \
        using TheBaseClass = baseClass;               \
        static const AFX_MSGMAP_ENTRY afxMessageEntries[] = {
#define END_MESSAGE_MAP()                                                                              \
    {                                                                                                  \
        0, 0, 0, 0, nullptr                                                                            \
    }                                                                                                  \
    }                                                                                                  \
    ;                                                                                                  \
    static const AFX_MSGMAP afxMessageMap = {&TheBaseClass::GetThisMessageMap, &afxMessageEntries[0]}; \
    return &afxMessageMap;                                                                             \
    }

// Body of an entry's handler call: afx_t is the object, afx_c the call.
#define AFX_THUNK(...)                                     \
    [](CCmdTarget* afx_p, AFX_MSGCALL& afx_c) -> BOOL {    \
        ThisClass* afx_t = static_cast<ThisClass*>(afx_p); \
        (void)afx_t;                                       \
        (void)afx_c;                                       \
        __VA_ARGS__                                        \
    }

#define AFX_LP_POINT(lp)       CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)))
#define AFX_WM_ENTRY(msg, ...) {msg, 0, 0, 0, AFX_THUNK(__VA_ARGS__)},

// Handlers are named without class or '&': ON_COMMAND(ID_X, OnX).

// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    AFX_WM_ENTRY(message, afx_c.lResult = afx_t->memberFxn(afx_c.wParam, afx_c.lParam); return TRUE;)

// void fn()
#define ON_COMMAND(id, memberFxn)                                                       \
    {                                                                                   \
        WM_COMMAND, CN_COMMAND, (id), (id), AFX_THUNK(afx_t->memberFxn(); return TRUE;) \
    }                                                                                   \
    ,
// BOOL fn(UINT nID): FALSE lets the command go on to the next target
#define ON_COMMAND_EX(id, memberFxn)                                                       \
    {                                                                                      \
        WM_COMMAND, CN_COMMAND, (id), (id), AFX_THUNK(return afx_t->memberFxn(afx_c.nID);) \
    }                                                                                      \
    ,
// void fn(UINT nID)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                      \
    {                                                                                                \
        WM_COMMAND, CN_COMMAND, (id), (idLast), AFX_THUNK(afx_t->memberFxn(afx_c.nID); return TRUE;) \
    }                                                                                                \
    ,
// void fn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn) ON_UPDATE_COMMAND_UI_RANGE(id, id, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {                                                                                                        \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), (id), (idLast),                                 \
            AFX_THUNK(CCmdUI* afx_u = static_cast<CCmdUI*>(afx_c.pExtra); afx_u->m_bContinueRouting = FALSE; \
                      afx_t->memberFxn(afx_u); return !afx_u->m_bContinueRouting;)                           \
    }                                                                                                        \
    ,
// void fn() for a control notification code from control id
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                              \
    {                                                                                                       \
        WM_COMMAND, static_cast<UINT>(wNotifyCode), (id), (id), AFX_THUNK(afx_t->memberFxn(); return TRUE;) \
    }                                                                                                       \
    ,
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                        \
    {                                                                                \
        WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), (id), (id),    \
            AFX_THUNK(AFX_NOTIFY* afx_n = static_cast<AFX_NOTIFY*>(afx_c.pExtra);    \
                      afx_t->memberFxn(afx_n->pNMHDR, afx_n->pResult); return TRUE;) \
    }                                                                                \
    ,

#define ON_BN_CLICKED(id, memberFxn)       ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn)        ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn)        ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn)      ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn)     ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn)    ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn)     ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn)      ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn)   ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn)     ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn)    ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn)       ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn)      ON_CONTROL(STN_CLICKED, id, memberFxn)

// Reflected to the control itself. void fn() / BOOL fn() (_EX: FALSE lets
// the parent handle the notification too).
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                          \
    {                                                                       \
        WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, \
            AFX_THUNK(afx_t->memberFxn(); return TRUE;)                     \
    }                                                                       \
    ,
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                             \
    {                                                                                                             \
        WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, AFX_THUNK(return afx_t->memberFxn();) \
    }                                                                                                             \
    ,
// void fn(NMHDR*, LRESULT*) / BOOL fn(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                             \
    {                                                                                                         \
        WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), 0, 0,                 \
            AFX_THUNK(afx_t->memberFxn(reinterpret_cast<NMHDR*>(afx_c.lParam), &afx_c.lResult); return TRUE;) \
    }                                                                                                         \
    ,
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                    \
    {                                                                                                   \
        WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(static_cast<WORD>(wNotifyCode)), 0, 0,           \
            AFX_THUNK(return afx_t->memberFxn(reinterpret_cast<NMHDR*>(afx_c.lParam), &afx_c.lResult);) \
    }                                                                                                   \
    ,
// HBRUSH CtlColor(CDC*, UINT nCtlColor); a null brush leaves it to the parent
#define ON_WM_CTLCOLOR_REFLECT()                                                                      \
    AFX_WM_ENTRY(WM_REFLECT_BASE + AFX_WM_CTLCOLOR,                                                   \
                 HBRUSH afx_h = afx_t->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(afx_c.wParam)), \
                                                afx_c.message - WM_CTLCOLORMSGBOX);                   \
                 afx_c.lResult = reinterpret_cast<LRESULT>(afx_h); return afx_h != nullptr;)
// void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM_REFLECT()                                                                                   \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, afx_t->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(afx_c.lParam)); \
                 afx_c.lResult = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT()                                                       \
    AFX_WM_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM,                                        \
                 afx_t->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(afx_c.lParam)); \
                 afx_c.lResult = TRUE; return TRUE;)

// Window messages, with the handler names and arguments of the library.
#define AFX_MOUSE_ENTRY(msg, fn) \
    AFX_WM_ENTRY(msg, afx_t->fn(static_cast<UINT>(afx_c.wParam), AFX_LP_POINT(afx_c.lParam)); return TRUE;)
#define AFX_KEY_ENTRY(msg, fn)                                                                                \
    AFX_WM_ENTRY(msg, afx_t->fn(static_cast<UINT>(afx_c.wParam), LOWORD(afx_c.lParam), HIWORD(afx_c.lParam)); \
                 return TRUE;)

#define ON_WM_CREATE()                                                                                       \
    AFX_WM_ENTRY(WM_CREATE, afx_c.lResult = afx_t->OnCreate(reinterpret_cast<LPCREATESTRUCT>(afx_c.lParam)); \
                 return TRUE;)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, afx_t->OnDestroy(); return TRUE;)
#define ON_WM_CLOSE()   AFX_WM_ENTRY(WM_CLOSE, afx_t->OnClose(); return TRUE;)
#define ON_WM_PAINT()   AFX_WM_ENTRY(WM_PAINT, afx_t->OnPaint(); return TRUE;)
#define ON_WM_ERASEBKGND()                                                                                  \
    AFX_WM_ENTRY(WM_ERASEBKGND,                                                                             \
                 afx_c.lResult = afx_t->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(afx_c.wParam))); \
                 return TRUE;)
#define ON_WM_SIZE()                                                                                                  \
    AFX_WM_ENTRY(WM_SIZE, afx_t->OnSize(static_cast<UINT>(afx_c.wParam), LOWORD(afx_c.lParam), HIWORD(afx_c.lParam)); \
                 return TRUE;)
#define ON_WM_MOVE()                                                                                                \
    AFX_WM_ENTRY(WM_MOVE,                                                                                           \
                 afx_t->OnMove(static_cast<short>(LOWORD(afx_c.lParam)), static_cast<short>(HIWORD(afx_c.lParam))); \
                 return TRUE;)
#define ON_WM_TIMER()         AFX_WM_ENTRY(WM_TIMER, afx_t->OnTimer(static_cast<UINT_PTR>(afx_c.wParam)); return TRUE;)
#define ON_WM_MOUSEMOVE()     AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN()   AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP()     AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN()   AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP()     AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEHOVER()    AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE()    AFX_WM_ENTRY(WM_MOUSELEAVE, afx_t->OnMouseLeave(); return TRUE;)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint ptScreen)
#define ON_WM_MOUSEWHEEL()                                                                                           \
    AFX_WM_ENTRY(WM_MOUSEWHEEL,                                                                                      \
                 afx_c.lResult = afx_t->OnMouseWheel(LOWORD(afx_c.wParam), static_cast<short>(HIWORD(afx_c.wParam)), \
                                                     AFX_LP_POINT(afx_c.lParam));                                    \
                 return TRUE;)
#define ON_WM_KEYDOWN()    AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP()      AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR()       AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR()    AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
// BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                                   \
    AFX_WM_ENTRY(WM_SETCURSOR,                                                                              \
                 afx_c.lResult = afx_t->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(afx_c.wParam)), \
                                                    LOWORD(afx_c.lParam), HIWORD(afx_c.lParam));            \
                 return TRUE;)
// void fn(UINT nSBCode, UINT nPos, CScrollBar*)
#define ON_WM_HSCROLL()                                                                                      \
    AFX_WM_ENTRY(WM_HSCROLL, afx_t->OnHScroll(LOWORD(afx_c.wParam), HIWORD(afx_c.wParam),                    \
                                              CScrollBar::FromHandle(reinterpret_cast<HWND>(afx_c.lParam))); \
                 return TRUE;)
#define ON_WM_VSCROLL()                                                                                      \
    AFX_WM_ENTRY(WM_VSCROLL, afx_t->OnVScroll(LOWORD(afx_c.wParam), HIWORD(afx_c.wParam),                    \
                                              CScrollBar::FromHandle(reinterpret_cast<HWND>(afx_c.lParam))); \
                 return TRUE;)
// HBRUSH OnCtlColor(CDC*, CWnd*, UINT nCtlColor)
#define ON_WM_CTLCOLOR()                                                                                          \
    AFX_WM_ENTRY(AFX_WM_CTLCOLOR,                                                                                 \
                 afx_c.lResult = reinterpret_cast<LRESULT>(afx_t->OnCtlColor(                                     \
                     CDC::FromHandle(reinterpret_cast<HDC>(afx_c.wParam)),                                        \
                     CWnd::FromHandle(reinterpret_cast<HWND>(afx_c.lParam)), afx_c.message - WM_CTLCOLORMSGBOX)); \
                 return TRUE;)
// void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT) / OnMeasureItem(int, LPMEASUREITEMSTRUCT)
#define ON_WM_DRAWITEM()                                                                                              \
    AFX_WM_ENTRY(WM_DRAWITEM,                                                                                         \
                 afx_t->OnDrawItem(static_cast<int>(afx_c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(afx_c.lParam)); \
                 afx_c.lResult = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                 \
    AFX_WM_ENTRY(WM_MEASUREITEM, afx_t->OnMeasureItem(static_cast<int>(afx_c.wParam),                       \
                                                      reinterpret_cast<LPMEASUREITEMSTRUCT>(afx_c.lParam)); \
                 afx_c.lResult = TRUE; return TRUE;)
#define ON_WM_SETFOCUS() \
    AFX_WM_ENTRY(WM_SETFOCUS, afx_t->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(afx_c.wParam))); return TRUE;)
#define ON_WM_KILLFOCUS() \
    AFX_WM_ENTRY(WM_KILLFOCUS, afx_t->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(afx_c.wParam))); return TRUE;)
// void OnContextMenu(CWnd*, CPoint ptScreen)
#define ON_WM_CONTEXTMENU()                                                                                   \
    AFX_WM_ENTRY(WM_CONTEXTMENU, afx_t->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(afx_c.wParam)), \
                                                      AFX_LP_POINT(afx_c.lParam));                            \
                 return TRUE;)
#define ON_WM_SHOWWINDOW()                                                                                             \
    AFX_WM_ENTRY(WM_SHOWWINDOW, afx_t->OnShowWindow(static_cast<BOOL>(afx_c.wParam), static_cast<UINT>(afx_c.lParam)); \
                 return TRUE;)
// void OnInitMenuPopup(CMenu*, UINT nIndex, BOOL bSysMenu)
#define ON_WM_INITMENUPOPUP()                                                                                       \
    AFX_WM_ENTRY(WM_INITMENUPOPUP, afx_t->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(afx_c.wParam)), \
                                                          LOWORD(afx_c.lParam), HIWORD(afx_c.lParam));              \
                 return TRUE;)
// LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu*)
#define ON_WM_MENUCHAR()                                                                                      \
    AFX_WM_ENTRY(WM_MENUCHAR,                                                                                 \
                 afx_c.lResult = afx_t->OnMenuChar(LOWORD(afx_c.wParam), HIWORD(afx_c.wParam),                \
                                                   CMenu::FromHandle(reinterpret_cast<HMENU>(afx_c.lParam))); \
                 return TRUE;)
// LRESULT OnNcHitTest(CPoint ptScreen)
#define ON_WM_NCHITTEST() \
    AFX_WM_ENTRY(WM_NCHITTEST, afx_c.lResult = afx_t->OnNcHitTest(AFX_LP_POINT(afx_c.lParam)); return TRUE;)
#define ON_WM_DROPFILES() \
    AFX_WM_ENTRY(WM_DROPFILES, afx_t->OnDropFiles(reinterpret_cast<HDROP>(afx_c.wParam)); return TRUE;)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, afx_t->OnEnable(static_cast<BOOL>(afx_c.wParam)); return TRUE;)
// void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
#define ON_WM_ACTIVATE()                                                                                         \
    AFX_WM_ENTRY(WM_ACTIVATE,                                                                                    \
                 afx_t->OnActivate(LOWORD(afx_c.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(afx_c.lParam)), \
                                   HIWORD(afx_c.wParam));                                                        \
                 return TRUE;)
#define ON_WM_CANCELMODE()     AFX_WM_ENTRY(WM_CANCELMODE, afx_t->OnCancelMode(); return TRUE;)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, afx_t->OnSysColorChange(); return TRUE;)
#define ON_WM_GETDLGCODE()     AFX_WM_ENTRY(WM_GETDLGCODE, afx_c.lResult = afx_t->OnGetDlgCode(); return TRUE;)
#define ON_WM_GETMINMAXINFO() \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, afx_t->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(afx_c.lParam)); return TRUE;)

// ---------------------------------------------------------------- CCmdTarget

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command (nCode: CN_COMMAND, CN_UPDATE_COMMAND_UI, a control
    // notification code, or MAKELONG(code, WM_NOTIFY)) to this object's map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // First entry of the map chain with this key, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// ---------------------------------------------------------------- CCmdUI

// Update-UI of one command on a menu item (m_pMenu, m_nIndex) or a window
// (m_pOther).
class CCmdUI
{
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's update handler; without one (and without a command
    // handler) the item is disabled when bDisableIfNoHandler.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// ---------------------------------------------------------------- CWnd

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
    DECLARE_MESSAGE_MAP()

public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const;
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // The permanent object for hWnd, else a temporary wrapper (valid until
    // the message loop next goes idle).
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation. The window is bound to this object before its first message.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // A control made in process by class identifier (see AfxControlSite.h)
    // becomes this window; FALSE when the class is unknown or the control
    // fails. Its properties and methods are reached by dispatch identifier;
    // the calls answer E_UNEXPECTED on a window that is not a control.
    BOOL CreateControl(REFCLSID clsid, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       UINT nID);
    HRESULT SetProperty(DISPID dispid, const COleVariant& value);
    HRESULT GetProperty(DISPID dispid, COleVariant& value) const;
    // Arguments in the order the method declares them.
    HRESULT InvokeMethod(DISPID dispid, std::initializer_list<COleVariant> args = {});
    COleControlSite* GetControlSite() const { return m_pCtrlSite; }

    // Overridables.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A message that the parent reflected back to this control.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();
    virtual void DoDataExchange(CDataExchange* pDX);

    // Walks from pMsg's window up to (not past) hWndStop offering the message
    // to each permanent window's PreTranslateMessage.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Sends the message to the child as a reflected message (the child's own
    // module dispatches it when the child belongs to another module).
    static BOOL ReflectMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static const MSG* GetCurrentMessage();

    // Dialog data: DoDataExchange with save (TRUE) or load (FALSE).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Styles and state.
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* pWnd) const;
    BOOL EnableToolTips(BOOL bEnable = TRUE);

    // Text and font.
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // Size and position.
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    BOOL ShowWindow(int nCmdShow);
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop();
    BOOL SetForegroundWindow();

    // Painting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void SetRedraw(BOOL bRedraw = TRUE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint);
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr);

    // Relatives.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* ChildWindowFromPoint(POINT point) const;
    static CWnd* WindowFromPoint(POINT point);
    static CWnd* GetFocus();
    CWnd* SetFocus();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetCapture();
    CWnd* SetCapture();
    static CWnd* GetDesktopWindow();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    // The default handling of the message being dispatched.
    LRESULT Default();

    // Dialog items.
    CWnd* GetDlgItem(int nID) const;
    void GetDlgItem(int nID, HWND* phWnd) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);

    // Timers, scroll bars, menus.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL bRevert) const;
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Shown through the library's message box (AfxMessageBox's hook applies).
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

protected:
    WNDPROC m_pfnSuper = nullptr;           // the procedure our window procedure replaced
    UINT m_nFlags = 0;                      // WF_* below
    COleControlSite* m_pCtrlSite = nullptr; // when the window is a control

    enum : UINT
    {
        WF_TOOLTIPS = 0x0001,
        WF_CONTINUEMODAL = 0x0002,
        WF_MODALLOOP = 0x0004,
        WF_SUBCLASSED = 0x0008,
    };

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtHookProc(int, WPARAM, LPARAM);
    friend class CDialog;
    // Binds the object, then replaces the window procedure by ours.
    BOOL BindAndSubclass(HWND hWnd);
    void OnFinalNcDestroy();
    void ReleaseControlSite();
    // Default colours of dialogs and their static/button controls.
    HBRUSH DialogCtlColor(CDC* pDC, UINT nCtlColor);

    // Default message handlers (each lets the window's own procedure run).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Reflects to the control first, then the dialog colours, then default.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Owner-drawn menus go to the attached CMenu; controls get them reflected.
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnCancelMode();
    afx_msg void OnSysColorChange();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
};

// The library's window procedure of this module.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// No exception may leave a window procedure: the system's frames lie
// between it and whoever would catch it, and under some systems the paint
// or the program then never completes. Every window procedure of the suite
// runs its work through AfxGuardWndProc. A caught exception is reported
// once in the process (a message box), a paint that failed is not asked
// for again, and the message gets a neutral answer (creation fails), so
// the program goes on.
LRESULT AfxWndProcException(HWND hWnd, UINT message) noexcept;

template <class F>
LRESULT AfxGuardWndProc(HWND hWnd, UINT message, F&& work) noexcept
{
    try
    {
        return work();
    }
    catch (...)
    {
        return AfxWndProcException(hWnd, message);
    }
}

// Registers (once) a window class of this module with the given look and
// returns its generated name; the window procedure is bound at creation.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// Dialog colours of this module: background and text of dialogs and of
// their static texts, check boxes and radio buttons. Off until set.
void AfxSetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));

// ---------------------------------------------------------------- message loop

// Offers the message to the PreTranslateMessage of its window and the
// window's ancestors (permanent objects of this module only).
BOOL AfxPreTranslateMessage(MSG* pMsg);
// Takes one message, pre-translates and dispatches it; FALSE on WM_QUIT.
BOOL AfxPumpMessage();
// Runs messages until WM_QUIT and returns its exit code; frees temporary
// wrappers whenever the queue is empty.
int AfxRunMessageLoop();
// Deletes this module's temporary wrappers (FromHandle results for handles
// without an attached object); safe only where none is still in use.
void AfxDeleteTempMaps();

// ---------------------------------------------------------------- CScrollBar

class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)

public:
    static CScrollBar* FromHandle(HWND hWnd);
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
};
