// Synchronisation objects.
#pragma once

#include <windows.h>

// Common interface that lets CSingleLock work on either kind of object below through a pointer.
// Copying is barred, since the derived classes release a system object in their destructors.
class CSyncObject
{
public:
    CSyncObject() = default;
    virtual ~CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    virtual BOOL Lock(DWORD dwTimeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

// A Win32 event; manual reset when asked for.
class CEvent : public CSyncObject
{
public:
    HANDLE m_hObject;

    // bInitiallyOwn goes to CreateEventW as the initial state, so TRUE starts the event signalled.
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
    ~CEvent() override;
    operator HANDLE() const { return m_hObject; }

    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL PulseEvent();
    // Waits for the event; FALSE on timeout.
    BOOL Lock(DWORD dwTimeout = INFINITE) override;
    // There is nothing to give back: an auto-reset event is reset by the wait itself.
    BOOL Unlock() override { return TRUE; }
};

class CCriticalSection : public CSyncObject
{
public:
    CRITICAL_SECTION m_sect;

    CCriticalSection();
    ~CCriticalSection() override;
    operator CRITICAL_SECTION*() { return &m_sect; }

    BOOL Lock()
    {
        ::EnterCriticalSection(&m_sect);
        return TRUE;
    }
    // The timeout is ignored; this blocks until the section is entered.
    BOOL Lock(DWORD) override { return Lock(); }
    BOOL Unlock() override
    {
        ::LeaveCriticalSection(&m_sect);
        return TRUE;
    }
};

// Holds a lock for its lifetime.
class CSingleLock
{
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock(DWORD dwTimeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    // Not owned; it must outlive this lock, whose destructor may still call it.
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
