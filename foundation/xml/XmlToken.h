#pragma once

#include "AfxCore.h"

#include <cwchar>

// XML token kinds: what CXmlReader reads and CXmlWriter writes.
enum
{
    XT_DECLARATION = 0,
    XT_META = 1,
    XT_START = 2,
    XT_END = 3,
    XT_EMPTY = 4,
    XT_COMMENT = 5,
    XT_CDATA = 6,
    XT_TEXT = 15
};

// The document code page a declaration's encoding names: "UTF-8" 65001,
// "GB2312" 936, "BIG5" 950 (any case), else 0 (the system code page).
inline int XmlEncodingToCodePage(LPCTSTR lpszEncoding)
{
    if (lpszEncoding == nullptr)
        return 0;
    if (_wcsicmp(lpszEncoding, L"UTF-8") == 0)
        return 65001;
    if (_wcsicmp(lpszEncoding, L"GB2312") == 0)
        return 936;
    if (_wcsicmp(lpszEncoding, L"BIG5") == 0)
        return 950;
    return 0;
}
