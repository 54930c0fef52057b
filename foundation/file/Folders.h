// The folders every program finds its files in. The program folder is the
// class library's AfxGetProgramDir.
#pragma once

#include "AfxCore.h"

// The system's temporary folder, ending in a backslash; empty when the
// system names none.
CString TemporaryFolder();
