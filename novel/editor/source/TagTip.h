// The tag name under the caret, for the help text of the tag: read from up
// to 16 characters before the caret and 16 after it.
#pragma once

#include "AfxCore.h"

class CTagTip
{
public:
    static constexpr int kReach = 16;

    // strBefore: the characters just before the caret; strAfter: those from
    // the caret on. TRUE and the upper-cased name when the caret stands in a
    // tag name: after a '<' with no '>', blank, comma or quote mark between,
    // and before a blank, comma or '>' with no quote mark first.
    static BOOL NameAtCaret(const CString& strBefore, const CString& strAfter, CString& strName);
};
