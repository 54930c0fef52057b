// A plug-in window's answers to the host: a table from command code to a
// member handler, in place of a switch in every window. A derived window's
// map starts from its base's and replaces or adds entries, as the class
// library's message maps chain. A code the map lacks (or the protocol does
// not know) gets the window's unknown answer, 0 when it has none.
#pragma once

#include "HostArg.h"

#include <initializer_list>
#include <vector>

template <class Wnd>
class CHostCommandMap
{
public:
    typedef LRESULT (Wnd::*Handler)(const CHostArg& arg);
    typedef LRESULT (Wnd::*Unknown)(WPARAM code, LPARAM lParam);
    struct Entry
    {
        HostCommand code;
        Handler handler;
    };

    CHostCommandMap(std::initializer_list<Entry> entries, Unknown unknown = nullptr) : m_unknown(unknown)
    {
        Add(entries);
    }
    template <class Base>
    CHostCommandMap(const CHostCommandMap<Base>& base, std::initializer_list<Entry> entries)
        : m_unknown(base.GetUnknown())
    {
        for (const typename CHostCommandMap<Base>::Entry& e : base.Entries())
            m_entries.push_back({e.code, e.handler});
        Add(entries);
    }

    LRESULT Dispatch(Wnd& wnd, WPARAM code, LPARAM lParam) const
    {
        if (const Entry* e = Find(code))
            return (wnd.*(e->handler))(CHostArg(FindHostCommand(code), lParam));
        return m_unknown ? (wnd.*m_unknown)(code, lParam) : 0;
    }
    bool Answers(WPARAM code) const { return Find(code) != nullptr; }
    std::vector<HostCommand> Codes() const
    {
        std::vector<HostCommand> codes;
        for (const Entry& e : m_entries)
            codes.push_back(e.code);
        return codes;
    }
    const std::vector<Entry>& Entries() const { return m_entries; }
    Unknown GetUnknown() const { return m_unknown; }

private:
    const Entry* Find(WPARAM code) const
    {
        for (const Entry& e : m_entries)
            if (e.code == code)
                return &e;
        return nullptr;
    }
    // A code already present keeps its place and takes the new handler.
    void Add(std::initializer_list<Entry> entries)
    {
        for (const Entry& e : entries)
        {
            auto old = m_entries.begin();
            while (old != m_entries.end() && old->code != e.code)
                ++old;
            if (old != m_entries.end())
                old->handler = e.handler;
            else
                m_entries.push_back(e);
        }
    }

    std::vector<Entry> m_entries;
    Unknown m_unknown;
};
