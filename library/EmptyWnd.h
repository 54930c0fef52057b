// A plain child window with no behaviour of its own: the bookshelf
// library's window of type 1.
#pragma once

#include "AfxWin.h"

class CEmptyWnd : public CWnd
{
};
