// The class library's core: strings, collections, files, geometry, module
// state and message boxes.
#pragma once

#include <windows.h>

#include "AfxArray.h"
#include "AfxFile.h"
#include "AfxFileFind.h"
#include "AfxGeometry.h"
#include "AfxList.h"
#include "AfxModule.h"
#include "AfxMsgBox.h"
#include "AfxScoped.h"
#include "AfxString.h"
#include "AfxStringArray.h"
#include "AfxStringList.h"
