// Small edits and readings of texts: number lists of tag values, replacing
// every occurrence.
#pragma once

#include "AfxCore.h"

// Reads comma-separated decimal integers into at most nCount items of
// pValues; returns the number stored.
int ParseIntList(LPCTSTR lpszText, int* pValues, int nCount);
// Replaces every occurrence of lpszFind; returns the number of replacements.
int ReplaceAll(CString& strText, LPCTSTR lpszFind, LPCTSTR lpszReplace);
