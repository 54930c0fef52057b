// COleVariant: an automation VARIANT that owns what it holds (a BSTR is
// freed with it), for the values passed to and read from controls.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include "AfxString.h"

class COleVariant : public tagVARIANT
{
public:
    COleVariant();
    COleVariant(int nValue);
    COleVariant(long lValue);
    COleVariant(double dblValue);
    COleVariant(bool bValue); // VT_BOOL
    COleVariant(LPCTSTR lpszValue);
    COleVariant(const CString& strValue);
    COleVariant(const COleVariant& other);
    COleVariant& operator=(const COleVariant& other);
    ~COleVariant();

    void Clear();
    // The value converted to a type; 0, 0.0 or an empty text when it does not convert.
    long AsLong() const;
    double AsDouble() const;
    CString AsString() const;
};
