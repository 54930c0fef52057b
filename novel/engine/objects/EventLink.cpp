#include "EventLink.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

namespace {

struct Prefix
{
    const wchar_t* text;
    EventKind kind;
};

const Prefix kPrefixes[] = {
    {L"PAGE:\\\\", EVENT_PAGE}, {L"LABE:\\\\", EVENT_LABEL}, {L"BOOK:\\\\", EVENT_BOOK}, {L"FILE:\\\\", EVENT_FILE},
    {L"PICK:\\\\", EVENT_PICK}, {L"WAVE:\\\\", EVENT_WAVE},  {L"PLAY:\\\\", EVENT_PLAY}, {L"HTTP://", EVENT_HTTP},
};

bool IsHostChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

// Printable ASCII that an address may carry unescaped in its path, query
// and fragment.
bool IsPathChar(wchar_t c)
{
    if (c <= 0x20 || c >= 0x7F)
        return false;
    return wcschr(L"\\\"'<>^`{|}", c) == nullptr;
}

bool ValidHost(const std::wstring& host)
{
    // Without a colon find gives npos and substr takes the whole text as the name. A character
    // such as '@' fails IsHostChar, so a user name before the host is refused.
    size_t colon = host.find(L':');
    const std::wstring name = host.substr(0, colon);
    if (name.empty() || name.front() == L'.' || name.front() == L'-' || name.find(L"..") != std::wstring::npos)
        return false;
    if (!std::all_of(name.begin(), name.end(), IsHostChar))
        return false;
    if (colon == std::wstring::npos)
        return true;
    const std::wstring port = host.substr(colon + 1);
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), iswdigit);
}

} // namespace

EventLink ReadEventLink(const wchar_t* text)
{
    EventLink link;
    if (!text || wcslen(text) <= static_cast<size_t>(kEventPrefixChars))
        return link;
    for (const Prefix& prefix : kPrefixes)
        if (_wcsnicmp(text, prefix.text, kEventPrefixChars) == 0)
        {
            link.kind = prefix.kind;
            link.argument.assign(text + kEventPrefixChars);
            if (link.argument.size() > static_cast<size_t>(kEventArgumentChars))
                link.argument.resize(kEventArgumentChars);
            break;
        }
    return link;
}

bool ConvertEvent(const wchar_t* text, const EventPages& pages, std::wstring& stored)
{
    stored.clear();
    if (!text || wcslen(text) <= static_cast<size_t>(kEventPrefixChars))
        return false;
    const EventLink link = ReadEventLink(text);
    int spread;
    if (link.kind == EVENT_LABEL)
        spread = pages.findLabel ? pages.findLabel(link.argument.c_str()) : -1;
    else if (link.kind == EVENT_PAGE)
    {
        // PREV on the first spread and NEXT on the last stay where they are: with 10 spreads, NEXT
        // from 9 takes min(10, 9) = 9. With no spreads the inner max keeps the result at 0.
        if (_wcsicmp(link.argument.c_str(), L"PREV") == 0)
            spread = std::max(pages.currentSpread - 1, 0);
        else if (_wcsicmp(link.argument.c_str(), L"NEXT") == 0)
            spread = std::min(pages.currentSpread + 1, std::max(pages.spreadCount - 1, 0));
        else
        {
            const int page = static_cast<int>(wcstol(link.argument.c_str(), nullptr, 10));
            spread = pages.spreadOfPage ? pages.spreadOfPage(page) : (page - 1) / 2;
        }
    }
    else
    {
        // Reached by texts with no known prefix as well: they are stored as written, cut to
        // kEventStoredChars, and count as converted.
        stored.assign(text, std::min(wcslen(text), static_cast<size_t>(kEventStoredChars)));
        return true;
    }
    if (spread < 0)
        return false;
    // A cover moves the spreads up by one. Without spreadOfPage, page 5 is spread 2, stored as
    // PAGE:\\3 when there is a cover. The result is an index and no longer a page number, so
    // converting it again could give a different target.
    const int index = spread + (pages.cover ? 1 : 0);
    stored = L"PAGE:\\\\" + std::to_wstring(index);
    return true;
}

bool MakeHttpAddress(const std::wstring& argument, std::wstring& address)
{
    address.clear();
    // For host:8080/a?b the host part is host:8080, and the rest from the slash on is held to
    // IsPathChar. On a refusal address stays empty.
    const size_t end = argument.find_first_of(L"/?#");
    const std::wstring host = argument.substr(0, end);
    if (!ValidHost(host))
        return false;
    if (end != std::wstring::npos &&
        !std::all_of(argument.begin() + static_cast<std::ptrdiff_t>(end), argument.end(), IsPathChar))
        return false;
    address = L"http://" + argument;
    return true;
}

bool ReadPlayRange(const std::wstring& argument, double& start, double& end)
{
    const size_t comma = argument.find(L',');
    if (comma == std::wstring::npos)
        return false;
    // wcstod stops at the first character that is no part of a number, so in the C locale 1.5,3
    // gives 1.5 and 3, and text without a number gives 0. Without a comma both outputs keep their
    // old values.
    start = wcstod(argument.c_str(), nullptr);
    end = wcstod(argument.c_str() + comma + 1, nullptr);
    return true;
}

bool IsRunnableFileName(const std::wstring& name)
{
    // Types the shell starts, or hands to a host that runs their contents.
    static const wchar_t* const kRunnable[] = {
        L"EXE", L"COM", L"BAT", L"CMD", L"PIF", L"SCR",         L"LNK",    L"URL", L"JS",  L"JSE",
        L"VBS", L"VBE", L"WSF", L"WSH", L"MSI", L"MSP",         L"HTA",    L"CPL", L"REG", L"INF",
        L"PS1", L"SCF", L"DLL", L"OCX", L"SYS", L"APPLICATION", L"GADGET", L"MSC", L"JAR", L"CHM",
    };
    // Only the text after the last dot counts, so a.txt.exe is judged as exe.
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return true; // the shell would look for a program of that name
    const std::wstring ext = name.substr(dot + 1);
    for (const wchar_t* runnable : kRunnable)
        if (_wcsicmp(ext.c_str(), runnable) == 0)
            return true;
    return false;
}
