// Per-module maps from system handles to wrapper objects.
//
// Each module that links the class library has its own maps: a window
// created or subclassed by a DLL is found only through that DLL's map.
// Permanent entries are objects the program attached; temporary entries
// wrap foreign handles and live until AfxDeleteTempMaps() (AfxWnd.h).
#pragma once

#include <windows.h>
#include <mutex>
#include <unordered_map>

class CWnd;

namespace afx_detail {

// Registers a function that AfxDeleteTempMaps() calls to free temporaries.
void RegisterTempCleanup(void (*fn)());

// The next window created on this thread is bound to pWnd and subclassed
// before its first message.
void HookWindowCreate(CWnd* pWnd);
void UnhookWindowCreate();

// Registers the common control classes (once per module).
void EnsureCommonControls();

template <class H, class T>
class HandleMap {
public:
    void SetPermanent(H h, T* p) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_permanent[h] = p;
    }
    void RemovePermanent(H h, const T* p) {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }
    T* LookupPermanent(H h) {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    bool IsTemporary(H h, const T* p) {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_temporary.find(h);
        return it != m_temporary.end() && it->second == p;
    }
    // The temporary wrapper for h, made by make() on first use.
    template <class Make>
    T* LookupTemporary(H h, Make make) {
        std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        T* p = make(h);
        m_temporary[h] = p;
        return p;
    }
    // Hands the temporaries to release() (which must not use the handle)
    // and forgets them.
    template <class Release>
    void DeleteTemporaries(Release release) {
        std::unordered_map<H, T*> doomed;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            doomed.swap(m_temporary);
        }
        for (auto& e : doomed)
            release(e.second);
    }

private:
    std::mutex m_lock;
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};

} // namespace afx_detail
