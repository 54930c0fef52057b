// The class library's core: strings, collections, files, geometry, module
// state and message boxes.
#pragma once

#include <windows.h>

#include "AfxModule.h"
#include "AfxString.h"
