/*
 * Keeps one text in a fixed array behind a reader/writer lock, so copies may run side by side
 * while setting and clearing exclude everyone.
 */
#include "LastText.h"

#include <windows.h>

namespace dozaz {

namespace {

SRWLOCK lock = SRWLOCK_INIT;
wchar_t text[256];

} // namespace

void clearLastText()
{
    AcquireSRWLockExclusive(&lock);
    text[0] = 0;
    ReleaseSRWLockExclusive(&lock);
}

void setLastText(const std::wstring& value)
{
    AcquireSRWLockExclusive(&lock);
    const size_t n = value.size() < sizeof text / sizeof text[0] ? value.size() : sizeof text / sizeof text[0] - 1;
    value.copy(text, n);
    text[n] = 0;
    ReleaseSRWLockExclusive(&lock);
}

void copyLastText(wchar_t* buf, size_t units)
{
    AcquireSRWLockShared(&lock);
    size_t i = 0;
    for (; i < units && i < sizeof text / sizeof text[0] && text[i]; ++i)
        buf[i] = text[i];
    ReleaseSRWLockShared(&lock);
    // The fill touches only the caller's buffer, so it needs no lock. A text that takes up all
    // units leaves no terminator.
    for (; i < units; ++i)
        buf[i] = 0;
}

} // namespace dozaz
