// Command and window identifiers of the reader.
#pragma once

#include "AfxFrame.h"
#include "Resource.h"

#define ID_BOOK_INFO       32771
#define ID_BOOKMARK_CLEAR1 32776
#define ID_BOOKMARK_CLEAR4 32779
#define ID_BOOKMARK_SET1   32783
#define ID_BOOKMARK_SET4   32786
#define ID_BOOKMARK_GO1    32791
#define ID_BOOKMARK_GO4    32794
#define ID_MENU_ICON_EXTRA 32817
#define ID_VIEW_FULLSCREEN 32818
#define ID_VIEW_BOOKSHELF  32820

#define IDC_PAGE_SLIDER   7002
#define IDC_PAGE_PREVIOUS 7003
#define IDC_PAGE_NEXT     7004

// Posted by the book view to itself: open the path it copied.
#define UM_OPEN_DEFERRED (WM_APP + 0x101)
