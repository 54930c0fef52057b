// The host commands by code: the name tests and logs show, and what lParam
// carries, so a plug-in window's command map and a recorder of the talk read
// the argument the same way.
#pragma once

#include "HostProtocol.h"

// What a command's lParam is.
enum class HostArgShape
{
    None,   // nothing (0)
    Number, // a value: page, text offset, flag, encoding
    Path,   // LPCWSTR, or 0 where the command allows none
    Window, // CWnd* of a host window
    Answer, // the sender's answer buffer of answerBytes, or 0
};

struct HostCommandInfo
{
    HostCommand code;
    const char* name;
    HostArgShape shape;
    size_t answerBytes; // Answer only
};

inline constexpr HostCommandInfo kHostCommands[] = {
    {HC_OPEN, "HC_OPEN", HostArgShape::Path, 0},
    {HC_GET_BOOKINFO, "HC_GET_BOOKINFO", HostArgShape::Answer, sizeof(BookInfoRecord)},
    {HC_SHOW_ABOUT, "HC_SHOW_ABOUT", HostArgShape::Answer, sizeof(INT32)},
    {HC_GET_TOOLBAR_INFO, "HC_GET_TOOLBAR_INFO", HostArgShape::Answer, sizeof(HC_TOOLBAR_INFO)},
    {HC_GET_MENU_ICONS, "HC_GET_MENU_ICONS", HostArgShape::Answer, sizeof(HC_MENU_ICONS)},
    {HC_SETUP_DIALOG_BAR, "HC_SETUP_DIALOG_BAR", HostArgShape::Window, 0},
    {HC_GO_TO_PAGE, "HC_GO_TO_PAGE", HostArgShape::Number, 0},
    {HC_GO_TO_TEXT_POS, "HC_GO_TO_TEXT_POS", HostArgShape::Number, 0},
    {HC_RELAYOUT, "HC_RELAYOUT", HostArgShape::None, 0},
    {HC_SET_FULLSCREEN, "HC_SET_FULLSCREEN", HostArgShape::Number, 0},
    {HC_GET_MENU, "HC_GET_MENU", HostArgShape::Answer, sizeof(HMENU)},
    {HC_CAN_CLOSE, "HC_CAN_CLOSE", HostArgShape::Answer, sizeof(INT32)},
    {HC_IS_LOADED, "HC_IS_LOADED", HostArgShape::Answer, sizeof(INT32)},
    {HC_GET_RESOURCE_MODULE, "HC_GET_RESOURCE_MODULE", HostArgShape::Answer, sizeof(HMODULE)},
    {HC_SET_ENCODING, "HC_SET_ENCODING", HostArgShape::Number, 0},
    {HC_HAS_ENCODINGS, "HC_HAS_ENCODINGS", HostArgShape::Answer, sizeof(INT32)},
    {HC_SAVE, "HC_SAVE", HostArgShape::Path, 0},
    {HC_GET_ENCODING, "HC_GET_ENCODING", HostArgShape::Answer, sizeof(INT32)},
    {HC_GET_ACCELERATOR, "HC_GET_ACCELERATOR", HostArgShape::Answer, sizeof(INT32)},
    {HC_NEW_DOCUMENT, "HC_NEW_DOCUMENT", HostArgShape::Number, 0},
    {HC_FONT_CHANGED, "HC_FONT_CHANGED", HostArgShape::None, 0},
};

// The command of a code; nullptr when the protocol has no such command.
inline const HostCommandInfo* FindHostCommand(WPARAM code)
{
    for (const HostCommandInfo& info : kHostCommands)
        if (info.code == code)
            return &info;
    return nullptr;
}
