/*
 * Sends a window each host command it isn't expected to answer, one at a time, and stops at the
 * first reply that breaks the rule. The commands of kHostCommands outside the caller's list go
 * first, then the foreign codes; both pass through the same send-and-check helper, whose failure
 * text is handed back unchanged.
 */
#include "UnansweredCommands.h"

#include "HostCommands.h"

#include <algorithm>
#include <string>

namespace testkit {

namespace {

// Codes the protocol leaves out, below and above its commands and between.
const WPARAM kForeignCodes[] = {0, 21, 23, 0x1234};

::testing::AssertionResult SendUnanswered(HWND hWnd, WPARAM code, const std::string& name)
{
    BYTE buffer[sizeof(BookInfoRecord)];
    // The fill makes a write visible: if byte 4 comes back as 0, the search stops there and the
    // failure names byte 4.
    memset(buffer, 0x5A, sizeof(buffer));
    const LRESULT result = ::SendMessageW(hWnd, UM_HOST_COMMAND, code, reinterpret_cast<LPARAM>(buffer));
    if (result != 0)
        return ::testing::AssertionFailure() << name << " was answered " << result << ", not 0";
    const BYTE* changed = std::find_if(buffer, buffer + sizeof(buffer), [](BYTE b) { return b != 0x5A; });
    if (changed != buffer + sizeof(buffer))
        return ::testing::AssertionFailure() << name << " wrote into the answer buffer at byte " << (changed - buffer);
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult LeavesUnansweredCommandsAlone(HWND hWnd, const std::vector<HostCommand>& answered)
{
    for (const HostCommandInfo& info : kHostCommands)
    {
        if (std::find(answered.begin(), answered.end(), info.code) != answered.end())
            continue;
        const ::testing::AssertionResult sent = SendUnanswered(hWnd, info.code, info.name);
        if (!sent)
            return sent;
    }
    for (WPARAM code : kForeignCodes)
    {
        const ::testing::AssertionResult sent = SendUnanswered(hWnd, code, "code " + std::to_string(code));
        if (!sent)
            return sent;
    }
    return ::testing::AssertionSuccess();
}

} // namespace testkit
