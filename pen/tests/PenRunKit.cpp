/*
 * Builds the program folder a test runs the editor in and looks into the running editor's windows
 * from outside. MakeEditorFolder copies programs and language files out of BinFolder and sets the
 * language in setup.xml; once the editor runs, Title and EditWindow work from window handles
 * alone.
 */
#include "PenRunKit.h"

#include "TempFiles.h"

#include <gtest/gtest.h>

using testkit::BinFolder;
using testkit::ReadBytes;
using testkit::Utf8;
using testkit::WriteBytes;

namespace penrun {

namespace {

void Copy(const std::wstring& from, const std::wstring& to)
{
    // A failed ASSERT leaves only this function: the test is marked failed, but the caller goes on
    // to the next file.
    ASSERT_TRUE(CopyFileW(from.c_str(), to.c_str(), FALSE)) << Utf8(from);
}

} // namespace

std::wstring MakeEditorFolder(const std::wstring& name, const char* code)
{
    const std::wstring bin = BinFolder();
    const std::wstring folder = testkit::NewFolder(L"ovkpen-" + name + L"-");
    for (const wchar_t* file : {L"Vad.exe", L"Vudad.dll", L"Dozaz.dll"})
        Copy(bin + file, folder + file);
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    for (const wchar_t* lang : {L"en_US", L"zh_CN"})
    {
        const std::wstring to = folder + L"Language\\" + lang + L"\\";
        CreateDirectoryW(to.substr(0, to.size() - 1).c_str(), nullptr);
        for (const wchar_t* file :
             {L"dUzu.dll", L"rPublic.dll", L"rAdaze.dll", L"Language.xml", L"PlugIns.xml", L"Font.xml", L"sort.xml"})
            Copy(bin + L"Language\\" + lang + L"\\" + file, to + file);
    }
    std::string setup = ReadBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    // 25 is the length of the searched element. Without that element, setup.xml is copied
    // unchanged and `code` has no effect.
    if (at != std::string::npos)
        setup.replace(at, 25, std::string("<language>") + code + "</language>");
    WriteBytes(folder + L"setup.xml", setup);
    return folder;
}

std::wstring Title(HWND hwnd)
{
    wchar_t text[256] = L"";
    GetWindowTextW(hwnd, text, 256);
    return text;
}

HWND EditWindow(HWND hFrame)
{
    HWND hPane = GetDlgItem(hFrame, 0xE900);
    return hPane ? GetDlgItem(hPane, 0xFFFF) : nullptr;
}

} // namespace penrun
