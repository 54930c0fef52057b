// Records the messages between a host and a plug-in window on this thread
// (UM_HOST_COMMAND one way, UM_PLUGIN_NOTIFY the other), sent or posted, in
// the order the windows get them, without changing either side. A recorded
// message is one line: its code's name and what it carried, as
//   "HC_GO_TO_PAGE 5", "HC_OPEN C:\book.ovk", "PN_STATUS_TEXT page 3",
//   "PN_CONTENT_SIZE 640,480", "PN_LAYOUT_CHANGED".
// Commands are named and read as the protocol's command table
// (HostCommands.h) says. Tests compare the lines with a table of expected
// ones; a failure prints both columns side by side.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testkit {

class HostRecorder
{
public:
    enum Which
    {
        Commands = 1,      // UM_HOST_COMMAND, host to plug-in
        Notifications = 2, // UM_PLUGIN_NOTIFY, plug-in to host
        Both = 3,
    };

    HostRecorder();
    ~HostRecorder();
    HostRecorder(const HostRecorder&) = delete;
    HostRecorder& operator=(const HostRecorder&) = delete;

    struct Message
    {
        Which direction;
        WPARAM code;
        LPARAM value; // as sent: a number, or a pointer no longer valid
        std::string line;
    };
    const std::vector<Message>& Messages() const { return m_messages; }
    std::vector<std::string> Lines(Which which = Both) const;
    std::vector<WPARAM> Codes(Which which = Both) const;
    void Clear() { m_messages.clear(); }

    // The recorded lines are exactly the expected ones. An expected line
    // that is only a code's name matches that code whatever it carried.
    ::testing::AssertionResult Matches(const std::vector<std::string>& expected, Which which = Both) const;
    // The expected lines occur in this order, other lines between them.
    ::testing::AssertionResult Contains(const std::vector<std::string>& expected, Which which = Both) const;

    // The name of a code ("HC_OPEN", "PN_CLOSE", or the number).
    static std::string Name(Which direction, WPARAM code);

private:
    static LRESULT CALLBACK OnSent(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OnPosted(int nCode, WPARAM wParam, LPARAM lParam);
    void Record(UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<Message> m_messages;
    HostRecorder* m_pOuter;
    HHOOK m_hSent;
    HHOOK m_hPosted;
};

} // namespace testkit
