// CStringArray: a growable array of strings.
#pragma once

#include "AfxArray.h"
#include "AfxString.h"

class CStringArray : public CArray<CString, const CString&>
{
};
