// The look of the menu kit, read from the application's profile section
// "NewMenu" (never written): the same for every program of the suite.
#pragma once

#include "AfxApp.h"

void ApplyMenuLook(CWinApp& app);
