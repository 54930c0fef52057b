// Reading and setting the common controls of another process, whose
// messages point at memory: the system copies the arguments of only a few
// messages between processes, so the item is laid out in a block of the
// other process's memory and read back from there.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace testkit {

// The text of a list control's cell; empty when the block cannot be had.
std::wstring ListCellText(HANDLE hProcess, HWND hList, int row, int column);
// Sets state bits of a list row as the user's click or key would leave them
// (row -1: every row); whether the control took it.
bool SetListRowState(HANDLE hProcess, HWND hList, int row, UINT state, UINT mask);
// The text of a tree item.
std::wstring TreeItemText(HANDLE hProcess, HWND hTree, HTREEITEM hItem);
// The tree item reached from the root by the names, one level each; null
// when a name is not found.
HTREEITEM TreeItemByPath(HANDLE hProcess, HWND hTree, std::initializer_list<const wchar_t*> names);

} // namespace testkit
