// Messages between the bookshelf window, its views and its toolbar.
#pragma once

// From a view to the bookshelf window: open item wParam (its list row).
#define UM_SHELF_OPEN_ITEM 0x793
// From a view to the bookshelf window: the view's selection changed.
#define UM_SHELF_SEL_CHANGED 0x794
// From the view drop-down to the toolbar, before its popup opens (wParam:
// the popup's menu object). The toolbar needs nothing from it.
#define UM_SHELF_MENU_OPENING 1146
