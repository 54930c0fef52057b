/*
 * Derives the names entries are stored under and finds files whose names would collide.
 * createdEntryName puts a name in capitals and then cuts it, and sharedEntryNames groups files by
 * that result.
 */
#include "EntryName.h"

#include <windows.h>

#include <unordered_map>

namespace dozaz {

std::wstring storedName(const std::wstring& name)
{
    return name.size() > kNameUnits ? name.substr(0, kNameUnits) : name;
}

std::wstring upperName(const std::wstring& name)
{
    std::wstring out = name;
    // LCMapStringEx fails on a length of 0, so an empty name skips it. Any other failure gives the
    // name back unchanged.
    if (!out.empty() && !LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.data(), int(name.size()), &out[0],
                                       int(out.size()), nullptr, nullptr, 0))
        return name;
    return out;
}

std::wstring createdEntryName(const std::wstring& fileName)
{
    return storedName(upperName(fileName));
}

std::vector<std::vector<std::wstring>> sharedEntryNames(const std::vector<std::wstring>& fileNames)
{
    std::unordered_map<std::wstring, size_t> groupOf;
    std::vector<std::vector<std::wstring>> groups;
    for (const std::wstring& file : fileNames)
    {
        // emplace keeps an existing index. For a.txt, b.txt, A.TXT the indexes are 0, 1 and 0
        // again, so only group 0 has two files and is returned.
        auto found = groupOf.emplace(createdEntryName(file), groups.size());
        if (found.second)
            groups.push_back({});
        groups[found.first->second].push_back(file);
    }
    std::vector<std::vector<std::wstring>> shared;
    for (std::vector<std::wstring>& group : groups)
        if (group.size() > 1)
            shared.push_back(std::move(group));
    return shared;
}

} // namespace dozaz
