// Temporary stand-in until the test-variable library lands.
#pragma once
#include "TestSettings.h"
inline CString ExpandVarTags(const CString& text, const CTestVarTable&, const TestSettings&) { return text; }
