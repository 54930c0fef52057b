// Messages between a host program and the window a plug-in library gave it.
// UM_HOST_COMMAND: host -> plug-in window, sent; wParam a HC_ code, lParam
// the argument or the sender's answer buffer. UM_PLUGIN_NOTIFY: plug-in
// window -> its parent, sent (PN_CLOSE posted); wParam a PN_ code. Pointers
// belong to the sender and are valid only during the call.
#pragma once

#include <windows.h>

#include "BookInfoRecord.h"

#define UM_HOST_COMMAND  0x77B
#define UM_PLUGIN_NOTIFY 0x77C
#define UM_REMARK_KIND   0x792

// Host commands (wParam of UM_HOST_COMMAND) and what lParam carries.
enum HostCommand : WPARAM
{
    HC_OPEN = 1,                 // LPCWSTR path
    HC_GET_BOOKINFO = 2,         // BookInfoRecord*, cleared by the sender
    HC_SHOW_ABOUT = 3,           // INT32*, preset to 0
    HC_GET_TOOLBAR_INFO = 4,     // INT32[4]
    HC_GET_MENU_ICONS = 5,       // UINT16[HC_MENU_ICON_VALUES]
    HC_SETUP_DIALOG_BAR = 6,     // CWnd* of the host's dialog bar
    HC_GO_TO_PAGE = 7,           // host page index
    HC_GO_TO_TEXT_POS = 8,       // offset into the page text
    HC_RELAYOUT = 9,             // none
    HC_SET_FULLSCREEN = 10,      // 1 or 0
    HC_GET_MENU = 11,            // HMENU* out
    HC_CAN_CLOSE = 12,           // INT32*, preset to 1
    HC_IS_LOADED = 13,           // INT32* out
    HC_GET_RESOURCE_MODULE = 14, // HMODULE* out
    HC_SET_ENCODING = 15,        // the encoding value
    HC_HAS_ENCODINGS = 16,       // INT32* out
    HC_SAVE = 17,                // LPCWSTR path or none
    HC_GET_ENCODING = 18,        // INT32* out
    HC_GET_ACCELERATOR = 19,     // INT32* out: accelerator resource identifier
    HC_NEW_DOCUMENT = 20,        // 0
    HC_FONT_CHANGED = 22,        // none
};

// Plug-in notifications (wParam of UM_PLUGIN_NOTIFY).
enum PluginNotify : WPARAM
{
    PN_OPEN_BOOK = 0,      // LPCWSTR path; the host opens it after returning
    PN_LAYOUT_CHANGED = 1, // 0
    PN_PAGE_CHANGED = 2,   // page index (meaning by sender)
    PN_STATUS_TEXT = 3,    // LPCWSTR; empty or none clears
    PN_SHOW_BOOKINFO = 4,  // 0
    PN_SCROLL_BY = 6,      // PN_PAIR* {dx, dy}
    PN_CONTENT_SIZE = 7,   // PN_PAIR* {width, height}
    PN_SAVE_AS = 8,        // 0
    PN_PAGE_TEXT = 9,      // LPCWSTR
    PN_COUNT_TEXT = 10,    // LPCWSTR
    PN_INSERT_TEXT = 11,   // LPCWSTR
    PN_WHEEL_TO_VIEW = 12, // flag
    PN_CLOSE = 255,        // 0, posted
};

// Two ints of PN_SCROLL_BY and PN_CONTENT_SIZE.
struct PN_PAIR
{
    INT32 a;
    INT32 b;
};

// Answer buffers.
// The longest menu-icon answer: the page views' colour, bitmap, icon size,
// eleven commands and the end of the list.
const int HC_MENU_ICON_VALUES = 18;
typedef UINT16 HC_MENU_ICONS[HC_MENU_ICON_VALUES];
typedef INT32 HC_TOOLBAR_INFO[4];

static_assert(sizeof(BookInfoRecord) == 1536, "HC_GET_BOOKINFO answers 1536 bytes");
static_assert(sizeof(PN_PAIR) == 8, "two 32-bit ints");
static_assert(sizeof(HC_MENU_ICONS) == 36, "eighteen 16-bit values");
static_assert(sizeof(HC_TOOLBAR_INFO) == 16, "four 32-bit ints");
static_assert(sizeof(INT32) == 4, "int answers are 32 bits on both sides");
