// What the reader's and the editor's frames do alike around a plug-in
// window: its menu merged into the frame's, and the page slider's steps.
#pragma once

#include "NewMenu.h"
#include "PlugInHost.h"
#include "SkinSlider.h"

#include <functional>

// Removes the frame menu's top-level items between the first and the last.
void RemovePlugInPopups(CMenu& menu);

// Puts the popups of the plug-in's menu between the frame menu's first and
// last popup (held in holder while they are read; the plug-in's menu itself
// is not destroyed), and the plug-in's menu icons: the answer's first three
// values are the transparent colour, the icon list follows up to its 0
// (at most 1000 values).
void MergePlugInMenu(CNewMenu& menu, CNewMenu& holder, HMENU hPlugInMenu, const UINT16* pIcons, HMODULE hModule);

// A page button's step: the status bar's page setter moves the slider, and
// the host is asked for the page only when the slider moved.
void StepPlugInPage(CSkinSlider& slider, const std::function<void(int)>& setPage, CPlugInHost& host, int nPage);
