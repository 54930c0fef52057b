// The class library's window layer: windows and message maps, dialogs and
// data exchange, controls, menus, drawing objects and synchronisation.
#pragma once

#include "AfxCore.h"
#include "AfxGdi.h"
#include "AfxWnd.h"
#include "AfxDlg.h"
#include "AfxCtrl.h"
#include "AfxSync.h"
