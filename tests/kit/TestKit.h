// The shared test kit: everything a test program needs besides GoogleTest.
#pragma once

#include "BoxCapture.h"
#include "Canvas.h"
#include "ChildProgram.h"
#include "Descendant.h"
#include "FreshProgram.h"
#include "HostRecorder.h"
#include "MenuWatch.h"
#include "ModalDialog.h"
#include "OtherProcessControls.h"
#include "Pump.h"
#include "ScoreServer.h"
#include "ScopedFileRestore.h"
#include "TempFiles.h"
#include "UnansweredCommands.h"
#include "Wait.h"
#include "WindowText.h"
