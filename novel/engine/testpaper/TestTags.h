// What the page scan of a test paper does with its VAR and SET tags: VAR
// declares a variable, SET gives a variable its value or changes a setting.
#pragma once

#include "PageMarkup.h"
#include "TestSettings.h"
#include "TestVarTable.h"

// The identifier a VAR tag names, cut to an identifier's length.
CString VarTagId(const TagRecord& tag);

// Adds the variable a VAR tag declares; a later tag for a known identifier
// changes nothing.
void ReadVarTag(const TagRecord& tag, CTestVarTable& table);

struct SetTagEffect
{
    BOOL timeSet; // the tag set the time limit
    int minutes;
    int seconds; // minutes * 60, as the score link sends it
};

// Applies a SET tag to the settings or to a variable's value.
SetTagEffect ReadSetTag(const TagRecord& tag, CTestVarTable& table, TestSettings& settings);
