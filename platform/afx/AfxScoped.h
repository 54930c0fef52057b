// Scoped owners of raw drawing and kernel handles: each gives its handle
// back (restores, releases, deletes or closes it) when it leaves its scope,
// on every path out, early returns and exceptions included.
#pragma once

#include <windows.h>

// Selects an object into a device context and puts the one it replaced back.
// Nothing is selected for a null context or object.
class ScopedSelect
{
public:
    ScopedSelect(HDC hdc, HGDIOBJ hObject)
        : m_hdc(hdc), m_hPrevious(hdc && hObject ? ::SelectObject(hdc, hObject) : nullptr)
    {
    }
    ~ScopedSelect()
    {
        if (m_hPrevious && m_hPrevious != HGDI_ERROR)
            ::SelectObject(m_hdc, m_hPrevious);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

    // The object that was selected before; null when nothing was selected.
    HGDIOBJ GetPrevious() const { return m_hPrevious == HGDI_ERROR ? nullptr : m_hPrevious; }

private:
    HDC m_hdc;
    HGDIOBJ m_hPrevious;
};

// The display context of a window's client area (GetDC), released at the end
// of the scope; a null window gives the screen's.
class ScopedClientDC
{
public:
    explicit ScopedClientDC(HWND hWnd) : m_hWnd(hWnd), m_hdc(::GetDC(hWnd)) {}
    ~ScopedClientDC()
    {
        if (m_hdc)
            ::ReleaseDC(m_hWnd, m_hdc);
    }
    ScopedClientDC(const ScopedClientDC&) = delete;
    ScopedClientDC& operator=(const ScopedClientDC&) = delete;

    operator HDC() const { return m_hdc; }

private:
    HWND m_hWnd;
    HDC m_hdc;
};

// A memory context compatible with a given one (the screen for null),
// deleted at the end of the scope. Objects selected into it must be put back
// first: declare their ScopedSelect after it.
class ScopedMemoryDC
{
public:
    explicit ScopedMemoryDC(HDC hCompatible) : m_hdc(::CreateCompatibleDC(hCompatible)) {}
    ~ScopedMemoryDC()
    {
        if (m_hdc)
            ::DeleteDC(m_hdc);
    }
    ScopedMemoryDC(const ScopedMemoryDC&) = delete;
    ScopedMemoryDC& operator=(const ScopedMemoryDC&) = delete;

    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc;
};

// A drawing object (pen, brush, font, bitmap, region) deleted at the end of
// the scope unless released. Declare it before the ScopedSelect that selects
// it, so that it is deselected before it is deleted.
template <class T>
class ScopedGdiObject
{
public:
    explicit ScopedGdiObject(T hObject = nullptr) : m_hObject(hObject) {}
    ~ScopedGdiObject() { Reset(); }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;

    operator T() const { return m_hObject; }
    T Get() const { return m_hObject; }
    // Deletes the object held and takes another.
    void Reset(T hObject = nullptr)
    {
        if (m_hObject)
            ::DeleteObject(m_hObject);
        m_hObject = hObject;
    }
    // Hands the object to the caller, who deletes it.
    T Release()
    {
        T hObject = m_hObject;
        m_hObject = nullptr;
        return hObject;
    }

private:
    T m_hObject;
};

// A kernel handle (file, event, thread, mapping) closed at the end of the
// scope; null and INVALID_HANDLE_VALUE are held as "none".
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE hHandle = nullptr) : m_hHandle(hHandle) {}
    ~ScopedHandle() { Reset(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    operator HANDLE() const { return m_hHandle; }
    bool IsValid() const { return m_hHandle != nullptr && m_hHandle != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE hHandle = nullptr)
    {
        if (IsValid())
            ::CloseHandle(m_hHandle);
        m_hHandle = hHandle;
    }
    HANDLE Release()
    {
        HANDLE hHandle = m_hHandle;
        m_hHandle = nullptr;
        return hHandle;
    }

private:
    HANDLE m_hHandle;
};

// A module loaded with LoadLibrary (a language module, a control's library),
// freed at the end of the scope unless released; null is held as "none".
class ScopedModule
{
public:
    explicit ScopedModule(HMODULE hModule = nullptr) : m_hModule(hModule) {}
    ~ScopedModule() { Reset(); }
    ScopedModule(const ScopedModule&) = delete;
    ScopedModule& operator=(const ScopedModule&) = delete;

    operator HMODULE() const { return m_hModule; }
    HMODULE Get() const { return m_hModule; }
    // Frees the module held and takes another.
    void Reset(HMODULE hModule = nullptr)
    {
        if (m_hModule)
            ::FreeLibrary(m_hModule);
        m_hModule = hModule;
    }
    HMODULE Release()
    {
        HMODULE hModule = m_hModule;
        m_hModule = nullptr;
        return hModule;
    }

private:
    HMODULE m_hModule;
};
