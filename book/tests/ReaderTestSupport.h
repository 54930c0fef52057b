// Shared fixtures of the reader's tests: a program folder with the test
// plug-in, its table and the container library; the plug-in's log; captured
// message boxes.
#pragma once

#include <windows.h>

#include "BoxCapture.h"
#include "TempFiles.h"

#include <string>
#include <vector>

namespace readertest {

using testkit::BinFolder;
using testkit::BoxCapture;
using testkit::ReadBytes;
using testkit::RemoveTree;
using testkit::WriteBytes;
// A new empty folder under the temporary folder, with a trailing backslash.
std::wstring NewFolder(const std::wstring& name);

// A program folder: Fake.dll and Vudad.dll (both the test plug-in),
// Dozaz.dll, Language\en_US\PlugIns.xml naming FAKEBOK (Fake.dll, type 7)
// and NOTYPE (file without type), setup.xml and, when asked, the reader's
// language modules.
std::wstring MakeProgramFolder(const std::wstring& name, bool withLanguage = false);

// A program folder with the reader, the page engine, the container library,
// both languages and the sample books; the language fixed to en_US. A file
// the build should have made and did not is a test failure.
std::wstring MakeReaderFolder(const std::wstring& name);
// Removes a program folder once the programs that ran from it have let go
// of its files (a process ended by the kit goes a moment after the call).
void RemoveFolder(const std::wstring& folder);

// The page slider of the reader's status bar: position (page + 1) and
// range maximum (page count); -100 when there is none.
int SliderValue(HWND hFrame, UINT message);
// Waits until the slider shows the page; the position it shows then.
int WaitForSliderPos(HWND hFrame, int want);
// The plug-in's window in the reader's frame, or null.
HWND PlugInOf(HWND hFrame);

// The plug-in's log lines since the last ClearLog.
void UseLog(const std::wstring& path);
void ClearLog();
std::vector<std::string> LogLines();

void SetEnv(const wchar_t* name, const wchar_t* value);

} // namespace readertest
