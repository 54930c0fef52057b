// The page engine in a bench program, started as a plug-in is: every message
// box answered at once, so a run never waits on one, and a plain window to
// host the page views.
#pragma once

#include "AfxWin.h"

// Answers every message box of this process with OK.
void AnswerBoxesAtOnce();
// Starts the engine's application object and makes the host window.
void StartEngine(CWnd& host, DWORD dwStyle = WS_OVERLAPPEDWINDOW, int nWidth = 800, int nHeight = 600);
