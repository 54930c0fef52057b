/*
 * Wraps Win32 events and critical sections behind one locking interface, with CSingleLock tracking
 * whether it holds its object so that its destructor releases only what it took.
 */
#include "AfxSync.h"

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : m_hObject(::CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName))
{
}

CEvent::~CEvent()
{
    if (m_hObject)
        ::CloseHandle(m_hObject);
}

BOOL CEvent::SetEvent()
{
    return ::SetEvent(m_hObject);
}
BOOL CEvent::ResetEvent()
{
    return ::ResetEvent(m_hObject);
}
BOOL CEvent::PulseEvent()
{
    return ::PulseEvent(m_hObject);
}

BOOL CEvent::Lock(DWORD dwTimeout)
{
    // A failed wait gives FALSE, just as a timeout does.
    return ::WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0;
}

CCriticalSection::CCriticalSection()
{
    ::InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    ::DeleteCriticalSection(&m_sect);
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject)
{
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock(DWORD dwTimeout)
{
    // A second Lock on a lock already held does not reach the object, so one Unlock is enough.
    if (!m_bAcquired && m_pObject)
        m_bAcquired = m_pObject->Lock(dwTimeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    if (m_bAcquired && m_pObject)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}
