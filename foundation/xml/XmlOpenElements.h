/*
 * Each entry of m_starts is where a name begins in m_names, and the last name runs to the string's
 * end: after "a" and "bc" they hold 0, 1 and "abc".
 */
#pragma once

#include "AfxCore.h"

#include <string>
#include <vector>

// Names of the elements open, innermost last: kept end to end in one
// string, so that opening and closing allocate nothing.
class XmlOpenElements
{
public:
    BOOL IsEmpty() const { return m_starts.empty(); }
    void RemoveAll()
    {
        m_names.clear();
        m_starts.clear();
    }
    void Push(const wchar_t* pName, int nLength)
    {
        // Taken before the append, while the size is still the new name's offset.
        m_starts.push_back(m_names.size());
        m_names.append(pName, static_cast<size_t>(nLength));
    }
    BOOL TailIs(const wchar_t* pName, int nLength) const
    {
        return !m_starts.empty() && m_names.size() - m_starts.back() == static_cast<size_t>(nLength) &&
               m_names.compare(m_starts.back(), static_cast<size_t>(nLength), pName, static_cast<size_t>(nLength)) == 0;
    }
    CString Tail() const
    {
        return m_starts.empty()
                   ? CString()
                   : CString(m_names.c_str() + m_starts.back(), static_cast<int>(m_names.size() - m_starts.back()));
    }
    void Pop()
    {
        // Needs an open element, as back() on an empty vector is undefined.
        m_names.resize(m_starts.back());
        m_starts.pop_back();
    }

private:
    std::wstring m_names;
    std::vector<size_t> m_starts;
};
