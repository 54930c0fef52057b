// CStringList: a linked list of strings.
#pragma once

#include "AfxList.h"
#include "AfxString.h"

class CStringList : public CList<CString, const CString&>
{
};
