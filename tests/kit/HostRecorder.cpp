/*
 * Two hooks on the current thread, one for sent and one for posted messages, pass what they see to
 * Record, which keeps host commands and plug-in notifications and turns each into a line of text
 * at once. The queries and comparisons work on those stored lines afterwards. The hook procedures
 * reach their object through a file-wide pointer that the constructor sets and the destructor puts
 * back, so recorders have to be destroyed in the reverse order of their making. A posted message
 * is recorded only once the thread takes it from its queue, so a test must pump before it
 * compares.
 */
#include "HostRecorder.h"

#include "HostCommands.h"

#include <algorithm>
#include <sstream>

namespace testkit {

namespace {

HostRecorder* g_pRecorder = nullptr;

struct CodeName
{
    WPARAM code;
    const char* name;
};

const CodeName kNotifications[] = {
    {PN_OPEN_BOOK, "PN_OPEN_BOOK"},
    {PN_LAYOUT_CHANGED, "PN_LAYOUT_CHANGED"},
    {PN_PAGE_CHANGED, "PN_PAGE_CHANGED"},
    {PN_STATUS_TEXT, "PN_STATUS_TEXT"},
    {PN_SHOW_BOOKINFO, "PN_SHOW_BOOKINFO"},
    {PN_SCROLL_BY, "PN_SCROLL_BY"},
    {PN_CONTENT_SIZE, "PN_CONTENT_SIZE"},
    {PN_SAVE_AS, "PN_SAVE_AS"},
    {PN_PAGE_TEXT, "PN_PAGE_TEXT"},
    {PN_COUNT_TEXT, "PN_COUNT_TEXT"},
    {PN_INSERT_TEXT, "PN_INSERT_TEXT"},
    {PN_WHEEL_TO_VIEW, "PN_WHEEL_TO_VIEW"},
    {PN_CLOSE, "PN_CLOSE"},
};

// The length counts the terminator: U+4E66 gives n = 4, so the string gets 3 bytes and the second
// call puts the terminator on the string's own closing null. A failed call (0) and an empty text
// (1) both give an empty string.
std::string Utf8(LPCWSTR text)
{
    if (!text)
        return std::string();
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 1 ? n - 1 : 0), '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, nullptr, nullptr);
    return out;
}

// What the message carried, read while the sender's pointers are valid.
// Answer buffers are not shown: they are filled only after the call.
std::string Carried(HostRecorder::Which direction, WPARAM code, LPARAM lParam)
{
    if (direction == HostRecorder::Commands)
    {
        const HostCommandInfo* info = FindHostCommand(code);
        if (info && info->shape == HostArgShape::Path)
            return lParam ? Utf8(reinterpret_cast<LPCWSTR>(lParam)) : std::string();
        if (info && info->shape == HostArgShape::Number)
            return std::to_string(static_cast<long long>(lParam));
        // Codes missing from the table and arguments of other shapes add nothing, so the line
        // stays a bare name.
        return std::string();
    }
    switch (code)
    {
    case PN_OPEN_BOOK:
    case PN_STATUS_TEXT:
    case PN_PAGE_TEXT:
    case PN_COUNT_TEXT:
    case PN_INSERT_TEXT:
        return lParam ? Utf8(reinterpret_cast<LPCWSTR>(lParam)) : std::string();
    case PN_SCROLL_BY:
    case PN_CONTENT_SIZE:
        // The pair is read through the pointer, so a null one must be caught first; 640 and 480
        // become "640,480".
        if (!lParam)
            return std::string();
        return std::to_string(reinterpret_cast<const PN_PAIR*>(lParam)->a) + "," +
               std::to_string(reinterpret_cast<const PN_PAIR*>(lParam)->b);
    case PN_PAGE_CHANGED:
    case PN_WHEEL_TO_VIEW:
        return std::to_string(static_cast<long long>(lParam));
    default:
        return std::string();
    }
}

// The character after the name must be a space: "HC_OPEN" matches "HC_OPEN C:\b.ovk", but "HC_GO"
// does not match "HC_GO_TO_PAGE 5". An expected line with a space in it has to be equal as a
// whole.
bool LineMatches(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return true;
    // A bare name matches the code whatever it carried.
    return expected.find(' ') == std::string::npos && actual.compare(0, expected.size(), expected) == 0 &&
           actual.size() > expected.size() && actual[expected.size()] == ' ';
}

std::string Table(const std::vector<std::string>& expected, const std::vector<std::string>& actual, size_t mark)
{
    // The heading "expected" has 8 letters. Starting there keeps the unsigned subtractions below
    // from wrapping, for the heading as for short lines and the "-" of a missing one.
    size_t width = 8;
    for (const std::string& e : expected)
        width = std::max(width, e.size());
    std::ostringstream out;
    out << "\n    " << std::string("expected") << std::string(width - 8 + 3, ' ') << "actual\n";
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i)
    {
        const std::string e = i < expected.size() ? expected[i] : "-";
        const std::string a = i < actual.size() ? actual[i] : "-";
        out << (i == mark ? " >> " : "    ") << e << std::string(width - e.size() + 3, ' ') << a << "\n";
    }
    return out.str();
}

} // namespace

HostRecorder::HostRecorder() : m_pOuter(g_pRecorder)
{
    g_pRecorder = this;
    // A null module with this thread's id limits the hook to this thread; messages handled by
    // other threads are not seen.
    m_hSent = SetWindowsHookExW(WH_CALLWNDPROC, &HostRecorder::OnSent, nullptr, GetCurrentThreadId());
    m_hPosted = SetWindowsHookExW(WH_GETMESSAGE, &HostRecorder::OnPosted, nullptr, GetCurrentThreadId());
}

HostRecorder::~HostRecorder()
{
    if (m_hSent)
        UnhookWindowsHookEx(m_hSent);
    if (m_hPosted)
        UnhookWindowsHookEx(m_hPosted);
    g_pRecorder = m_pOuter;
}

// Runs before the window procedure gets the message, so a command is recorded ahead of the
// notifications sent while it is being handled.
LRESULT CALLBACK HostRecorder::OnSent(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && g_pRecorder)
    {
        const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_pRecorder->Record(sent->message, sent->wParam, sent->lParam);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK HostRecorder::OnPosted(int nCode, WPARAM wParam, LPARAM lParam)
{
    // A peek that leaves the message in the queue also comes through here; counting only PM_REMOVE
    // keeps such a message from being recorded twice.
    if (nCode == HC_ACTION && wParam == PM_REMOVE && g_pRecorder)
    {
        const MSG* posted = reinterpret_cast<const MSG*>(lParam);
        g_pRecorder->Record(posted->message, posted->wParam, posted->lParam);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void HostRecorder::Record(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != UM_HOST_COMMAND && message != UM_PLUGIN_NOTIFY)
        return;
    const Which direction = message == UM_HOST_COMMAND ? Commands : Notifications;
    std::string line = Name(direction, wParam);
    const std::string carried = Carried(direction, wParam, lParam);
    // With nothing carried there is no trailing space, so the line equals the bare name.
    if (!carried.empty())
        line += " " + carried;
    m_messages.push_back({direction, wParam, lParam, line});
}

std::string HostRecorder::Name(Which direction, WPARAM code)
{
    if (direction == Commands)
    {
        if (const HostCommandInfo* info = FindHostCommand(code))
            return info->name;
        return "HC_" + std::to_string(static_cast<unsigned long long>(code));
    }
    for (const CodeName& c : kNotifications)
        if (c.code == code)
            return c.name;
    return "PN_" + std::to_string(static_cast<unsigned long long>(code));
}

std::vector<std::string> HostRecorder::Lines(Which which) const
{
    std::vector<std::string> lines;
    // Commands is 1, Notifications 2 and Both 3, so one bit test serves as the filter.
    for (const Message& m : m_messages)
        if (m.direction & which)
            lines.push_back(m.line);
    return lines;
}

std::vector<WPARAM> HostRecorder::Codes(Which which) const
{
    std::vector<WPARAM> codes;
    for (const Message& m : m_messages)
        if (m.direction & which)
            codes.push_back(m.code);
    return codes;
}

::testing::AssertionResult HostRecorder::Matches(const std::vector<std::string>& expected, Which which) const
{
    const std::vector<std::string> actual = Lines(which);
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && LineMatches(expected[i], actual[i]))
        ++i;
    if (i == expected.size() && i == actual.size())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "host and plug-in messages differ at line " << i + 1 << ":"
                                         << Table(expected, actual, i);
}

::testing::AssertionResult HostRecorder::Contains(const std::vector<std::string>& expected, Which which) const
{
    const std::vector<std::string> actual = Lines(which);
    // Each actual line is used for at most one expected line, and taking the earliest match leaves
    // the most lines for the rest. An empty list of expected lines succeeds.
    size_t e = 0;
    for (size_t a = 0; a < actual.size() && e < expected.size(); ++a)
        if (LineMatches(expected[e], actual[a]))
            ++e;
    if (e == expected.size())
        return ::testing::AssertionSuccess();
    // The mark is a row number that is never reached, so no row is pointed out: a missing line has
    // no one place in the actual column.
    return ::testing::AssertionFailure() << "\"" << expected[e] << "\" (expected line " << e + 1
                                         << ") is missing from the host and plug-in messages in order:"
                                         << Table(expected, actual, static_cast<size_t>(-1));
}

} // namespace testkit
