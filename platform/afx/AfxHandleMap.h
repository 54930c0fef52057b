// Per-module maps from system handles to wrapper objects.
//
// Each module that links the class library has its own maps: a window
// created or subclassed by a DLL is found only through that DLL's map.
// Permanent entries are objects the program attached; temporary entries
// wrap foreign handles, belong to the thread that asked for them and live
// until that thread calls AfxDeleteTempMaps() (AfxWnd.h) or ends.
#pragma once

#include <windows.h>
#include <mutex>
#include <unordered_map>
#include <vector>

class CWnd;

namespace afx_detail {

// Registers a function that AfxDeleteTempMaps() calls to free temporaries.
void RegisterTempCleanup(void (*fn)());

// True when no running thread has this identifier.
bool ThreadHasEnded(DWORD dwThreadId);

// The next window created on this thread is bound to pWnd and subclassed
// before its first message.
void HookWindowCreate(CWnd* pWnd);
void UnhookWindowCreate();

// Registers the common control classes (once per module).
void EnsureCommonControls();

template <class H, class T>
class HandleMap
{
public:
    void SetPermanent(H h, T* p)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_permanent[h] = p;
    }
    void RemovePermanent(H h, const T* p)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }
    T* LookupPermanent(H h)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    // The calling thread's temporary wrapper for h, made by make() on first use.
    template <class Make>
    T* LookupTemporary(H h, Make make)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto& mine = m_temporary[::GetCurrentThreadId()];
        auto it = mine.find(h);
        if (it != mine.end())
            return it->second;
        T* p = make(h);
        mine[h] = p;
        return p;
    }
    // Hands the temporaries of the calling thread and of ended threads to
    // release() (which must not use the handle) and forgets them.
    template <class Release>
    void DeleteTemporaries(Release release)
    {
        std::vector<T*> doomed;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            DWORD self = ::GetCurrentThreadId();
            for (auto it = m_temporary.begin(); it != m_temporary.end();)
            {
                if (it->first == self || ThreadHasEnded(it->first))
                {
                    for (auto& e : it->second)
                        doomed.push_back(e.second);
                    it = m_temporary.erase(it);
                }
                else
                {
                    ++it;
                }
            }
        }
        for (T* p : doomed)
            release(p);
    }

private:
    std::mutex m_lock;
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<DWORD, std::unordered_map<H, T*>> m_temporary; // by thread
};

} // namespace afx_detail
