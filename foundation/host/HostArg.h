// The lParam of one host command, read as the command's shape says. A read
// of another shape gives 0 or nullptr, so a handler that mistakes its
// command's argument reads nothing rather than a stray pointer.
#pragma once

#include "HostCommands.h"

class CHostArg
{
public:
    // info: the command's entry in kHostCommands, nullptr for an unknown code.
    CHostArg(const HostCommandInfo* info, LPARAM lParam) : m_info(info), m_lParam(lParam) {}

    // As sent, whatever the shape.
    LPARAM Raw() const { return m_lParam; }
    int Number() const { return Is(HostArgShape::Number) ? static_cast<int>(m_lParam) : 0; }
    LPCWSTR Path() const { return Is(HostArgShape::Path) ? reinterpret_cast<LPCWSTR>(m_lParam) : nullptr; }
    template <class W>
    W* Window() const
    {
        return Is(HostArgShape::Window) ? reinterpret_cast<W*>(m_lParam) : nullptr;
    }
    // The sender's answer buffer; nullptr when it sent none or T is not the
    // command's answer.
    template <class T>
    T* Answer() const
    {
        return Is(HostArgShape::Answer) && m_info->answerBytes == sizeof(T) ? reinterpret_cast<T*>(m_lParam) : nullptr;
    }
    // Writes an answer the command takes as one value, when a buffer came.
    template <class T>
    void SetAnswer(T value) const
    {
        if (T* p = Answer<T>())
            *p = value;
    }

private:
    bool Is(HostArgShape shape) const { return m_info && m_info->shape == shape; }

    const HostCommandInfo* m_info;
    LPARAM m_lParam;
};
