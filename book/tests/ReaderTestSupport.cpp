/*
 * Builds throwaway program folders out of the build output, finds the reader's controls by window
 * handle, and reads back the log a plug-in writes. Both folder builders start from NewFolder and
 * copy out of BinFolder, and RemoveFolder takes the result down again. The window helpers keep no
 * state and look their controls up afresh on each call. The log helpers share one path, g_strLog,
 * so UseLog has to run before ClearLog or LogLines.
 */
#include "ReaderTestSupport.h"

#include "Resource.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <sstream>

namespace readertest {

namespace {
std::wstring g_strLog;
} // namespace

std::wstring NewFolder(const std::wstring& name)
{
    return testkit::NewFolder(L"ovkreader-" + name + L"-");
}

std::wstring MakeProgramFolder(const std::wstring& name, bool withLanguage)
{
    const std::wstring folder = NewFolder(name);
    const std::wstring bin = BinFolder();
    CopyFileW((bin + L"FakePlugIn.dll").c_str(), (folder + L"Fake.dll").c_str(), FALSE);
    CopyFileW((bin + L"FakePlugIn.dll").c_str(), (folder + L"Vudad.dll").c_str(), FALSE);
    CopyFileW((bin + L"Dozaz.dll").c_str(), (folder + L"Dozaz.dll").c_str(), FALSE);
    CopyFileW((bin + L"setup.xml").c_str(), (folder + L"setup.xml").c_str(), FALSE);
    // CreateDirectoryW makes one level at a time, so Language has to exist before en_US.
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    CreateDirectoryW((folder + L"Language\\en_US").c_str(), nullptr);
    // Besides the usable FAKEBOK entry, the table holds awkward ones: NOTYPE has no type,
    // FAKEBAD's path climbs out of its folder, and MISSING names a file that is never put here.
    WriteBytes(folder + L"Language\\en_US\\PlugIns.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<plug>\r\n"
               "<FAKEBOK>\r\n<file>Fake.dll</file>\r\n<type>7</type>\r\n<name>Fake</name>\r\n</FAKEBOK>\r\n"
               "<NOTYPE>\r\n<file>Fake.dll</file>\r\n</NOTYPE>\r\n"
               "<FAKEBAD>\r\n<file>..\\Fake.dll</file>\r\n<type>1</type>\r\n</FAKEBAD>\r\n"
               "<MISSING>\r\n<file>Nowhere.dll</file>\r\n<type>1</type>\r\n</MISSING>\r\n</plug>\r\n");
    CopyFileW((bin + L"Language\\en_US\\Language.xml").c_str(), (folder + L"Language\\en_US\\Language.xml").c_str(),
              FALSE);
    if (withLanguage)
        for (const wchar_t* code : {L"en_US", L"zh_CN"})
        {
            const std::wstring from = bin + L"Language\\" + code + L"\\";
            const std::wstring to = folder + L"Language\\" + code + L"\\";
            // The trailing backslash is cut off for the call. For en_US the folder already exists;
            // the call then fails, and the copies below go ahead all the same.
            CreateDirectoryW(to.substr(0, to.size() - 1).c_str(), nullptr);
            for (const wchar_t* file : {L"dOviv.dll", L"rPublic.dll", L"Language.xml"})
                CopyFileW((from + file).c_str(), (to + file).c_str(), FALSE);
        }
    return folder;
}

std::wstring MakeReaderFolder(const std::wstring& name)
{
    const std::wstring bin = BinFolder();
    const std::wstring folder = NewFolder(name);
    // EXPECT_TRUE does not stop the test, so one run reports every file that could not be copied,
    // each by its source path.
    auto copy = [](const std::wstring& from, const std::wstring& to) {
        EXPECT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << testkit::Utf8(from);
    };
    for (const wchar_t* file : {L"Dedo.exe", L"Vudad.dll", L"Dozaz.dll"})
        copy(bin + file, folder + file);
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    for (const wchar_t* code : {L"en_US", L"zh_CN"})
    {
        const std::wstring to = folder + L"Language\\" + code + L"\\";
        CreateDirectoryW(to.substr(0, to.size() - 1).c_str(), nullptr);
        for (const wchar_t* file : {L"dOviv.dll", L"rPublic.dll", L"rAdaze.dll", L"Language.xml", L"PlugIns.xml"})
            copy(bin + L"Language\\" + code + L"\\" + file, to + file);
    }
    std::string setup = ReadBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    // 25 is the length of the searched element: 10 for the opening tag, 4 for "auto", 11 for the
    // closing tag. Without that exact text the setup is written out unchanged.
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>en_US</language>");
    WriteBytes(folder + L"setup.xml", setup);
    for (const wchar_t* book : {L"poems.ovk", L"picbook.ovk", L"testpaper.ovk"})
        copy(bin + L"samples\\" + book, folder + book);
    return folder;
}

void RemoveFolder(const std::wstring& folder)
{
    // Deletion is tried again on each poll, because a file still held open makes a single attempt
    // fail.
    testkit::WaitUntil([&] {
        RemoveTree(folder);
        return !testkit::FileExists(folder);
    });
}

int SliderValue(HWND hFrame, UINT message)
{
    HWND hBar = FindWindowExW(hFrame, nullptr, STATUSCLASSNAMEW, nullptr);
    HWND hSlider = hBar ? GetDlgItem(hBar, IDC_READER_PAGE_SLIDER) : nullptr;
    // -100 cannot be mistaken for a real position, nor for the -1 that WaitForSliderPos starts
    // from.
    return hSlider ? static_cast<int>(SendMessageW(hSlider, message, 0, 0)) : -100;
}

int WaitForSliderPos(HWND hFrame, int want)
{
    int pos = -1;
    testkit::WaitUntil([&] {
        pos = SliderValue(hFrame, TBM_GETPOS);
        return pos == want;
    });
    // The last position read is returned even when it never matched, so a failed comparison in the
    // test shows where the slider stood.
    return pos;
}

HWND PlugInOf(HWND hFrame)
{
    // The plug-in's window is a grandchild of the frame: the view is looked up first, then its
    // child. A missing step gives null.
    HWND hView = hFrame ? GetDlgItem(hFrame, 0xE900) : nullptr;
    return hView ? GetDlgItem(hView, 0xFFFF) : nullptr;
}

void UseLog(const std::wstring& path)
{
    g_strLog = path;
    // A child process gets a copy of the environment when it starts, so call this before launching
    // a program that should write to the log.
    SetEnvironmentVariableW(L"FAKE_PLUGIN_LOG", path.c_str());
    ClearLog();
}

void ClearLog()
{
    DeleteFileW(g_strLog.c_str());
}

std::vector<std::string> LogLines()
{
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(g_strLog));
    std::string line;
    // Lines are split at the newline alone. A final newline adds no empty last line, and an empty
    // log gives an empty vector.
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void SetEnv(const wchar_t* name, const wchar_t* value)
{
    // A null value removes the variable from this process.
    SetEnvironmentVariableW(name, value);
}

} // namespace readertest
