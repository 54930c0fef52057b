/*
 * Wraps the system's VARIANT functions so that a value frees what it holds. Constructors start
 * from VariantInit and then set the type tag with its member, and the As methods convert into a
 * temporary, leaving the object itself unchanged.
 */
#include "AfxOleVariant.h"

namespace
{
// The system's variant functions take their sources as non-const.
VARIANT* Source(const VARIANT* v)
{
    return const_cast<VARIANT*>(v);
}
} // namespace

COleVariant::COleVariant()
{
    ::VariantInit(this);
}

COleVariant::COleVariant(int nValue) : COleVariant(static_cast<long>(nValue)) {}

COleVariant::COleVariant(long lValue)
{
    ::VariantInit(this);
    vt = VT_I4;
    lVal = lValue;
}

COleVariant::COleVariant(double dblValue)
{
    ::VariantInit(this);
    vt = VT_R8;
    dblVal = dblValue;
}

COleVariant::COleVariant(bool bValue)
{
    ::VariantInit(this);
    vt = VT_BOOL;
    // An automation true is VARIANT_TRUE, which is -1 and not 1.
    boolVal = bValue ? VARIANT_TRUE : VARIANT_FALSE;
}

COleVariant::COleVariant(LPCTSTR lpszValue)
{
    ::VariantInit(this);
    vt = VT_BSTR;
    // A null pointer becomes an empty BSTR. The string is allocated here and freed by
    // VariantClear.
    bstrVal = ::SysAllocString(lpszValue ? lpszValue : L"");
}

COleVariant::COleVariant(const CString& strValue) : COleVariant(static_cast<LPCTSTR>(strValue)) {}

COleVariant::COleVariant(const COleVariant& other)
{
    ::VariantInit(this);
    ::VariantCopy(this, Source(&other));
}

COleVariant& COleVariant::operator=(const COleVariant& other)
{
    // Without this test, self-assignment would clear the value before copying it.
    if (this != &other)
    {
        Clear();
        ::VariantCopy(this, Source(&other));
    }
    return *this;
}

COleVariant::~COleVariant()
{
    ::VariantClear(this);
}

void COleVariant::Clear()
{
    ::VariantClear(this);
}

long COleVariant::AsLong() const
{
    VARIANT v;
    ::VariantInit(&v);
    // The conversion rounds: a held 2.7 gives 3. A VT_I4 result owns no memory, so v needs no
    // clearing.
    if (FAILED(::VariantChangeType(&v, Source(this), 0, VT_I4)))
        return 0;
    return v.lVal;
}

double COleVariant::AsDouble() const
{
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED(::VariantChangeType(&v, Source(this), 0, VT_R8)))
        return 0.0;
    return v.dblVal;
}

CString COleVariant::AsString() const
{
    VARIANT v;
    ::VariantInit(&v);
    if (FAILED(::VariantChangeType(&v, Source(this), 0, VT_BSTR)))
        return CString();
    // The text is copied first, because VariantClear then frees the converted BSTR. A null BSTR
    // counts as empty text.
    CString s(v.bstrVal ? v.bstrVal : L"");
    ::VariantClear(&v);
    return s;
}
