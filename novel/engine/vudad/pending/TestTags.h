// Temporary stand-in until the test-variable library lands.
#pragma once
#include "PageMarkup.h"
#include "TestSettings.h"
inline void ReadVarTag(const TagRecord&, CTestVarTable&) {}
struct SetTagEffect { BOOL timeSet; int minutes; int seconds; };
inline SetTagEffect ReadSetTag(const TagRecord&, CTestVarTable&, TestSettings&) { return {FALSE, 0, 0}; }
