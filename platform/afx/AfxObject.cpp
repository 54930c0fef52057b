/*
 * Keeps a linked list of runtime class records, through which objects can be created from a class
 * name. Each AFX_CLASSINIT object puts its record at the front when constructed; FromName searches
 * the list under the same lock, and CreateObject then calls the factory of the record found.
 * IsKindOf needs no list: it climbs the base class pointers.
 */
#include "AfxObject.h"

#include <mutex>

namespace {

// A local static is built on first use, so classes registered from other source files during
// startup find the lock ready.
std::mutex& ClassLock()
{
    static std::mutex lock;
    return lock;
}

CRuntimeClass* g_pFirstClass = nullptr;

bool NamesMatch(LPCSTR a, LPCWSTR b)
{
    for (; *a && *b; ++a, ++b)
        if (static_cast<unsigned char>(*a) != *b)
            return false;
    // Both names must end together, so a mere prefix does not match.
    return *a == 0 && *b == 0;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), nullptr, nullptr, nullptr};
static const AFX_CLASSINIT afxInitCObject(RUNTIME_CLASS(CObject));

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    std::lock_guard<std::mutex> guard(ClassLock());
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

CObject* CRuntimeClass::CreateObject() const
{
    // Null for a class without a factory, such as CObject itself.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Starts at this class, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    std::lock_guard<std::mutex> guard(ClassLock());
    for (CRuntimeClass* p = g_pFirstClass; p; p = p->m_pNextClass)
        if (lstrcmpA(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    std::lock_guard<std::mutex> guard(ClassLock());
    for (CRuntimeClass* p = g_pFirstClass; p; p = p->m_pNextClass)
        if (NamesMatch(p->m_lpszClassName, lpszClassName))
            return p;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}
