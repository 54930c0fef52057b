// What a plug-in window does with the host commands it has no answer for:
// each is sent with an answer buffer (as large as the largest answer, every
// byte 0x5A) and must come back as 0 with the buffer untouched.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "HostProtocol.h"

namespace testkit {

// Every command of the protocol outside `answered` (a window's command map),
// and codes the protocol lacks; a failure names the command.
::testing::AssertionResult LeavesUnansweredCommandsAlone(HWND hWnd, const std::vector<HostCommand>& answered);

} // namespace testkit
