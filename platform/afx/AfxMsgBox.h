// Message boxes. Every box of the class library goes through
// AfxShowMessageBox, so a test host can answer them without a screen:
// AfxSetMessageBoxHook installs a function that answers instead of the
// system box, for the whole process (all modules). Nothing outside the
// process can answer or hide a box: a program's errors are always shown.
#pragma once

#include <windows.h>

// Returns the button identifier the box would have returned.
typedef int (*AFX_MSGBOX_HOOK)(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

// Returns the previous hook; nullptr removes the hook.
AFX_MSGBOX_HOOK AfxSetMessageBoxHook(AFX_MSGBOX_HOOK pfnHook);

// A null owner means the thread's active window, a null caption the
// application name.
int AfxShowMessageBox(HWND hWndOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// TRUE the first time a problem key is given in this process, whichever
// module asks: a damaged file that many readers meet is reported once.
BOOL AfxFirstReport(LPCTSTR lpszKey);
// Shows a string of the resource module.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
