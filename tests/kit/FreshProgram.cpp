#include "FreshProgram.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "TempFiles.h"

namespace testkit {

namespace {

// The last write time of a file; zero when it is missing.
ULONGLONG WriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// A program file of the installed folder that the build has made anew since
// it was installed (empty when none): a test would test old programs.
std::wstring OlderThanTheBuild(const std::wstring& shipped)
{
    // Installing keeps the build's times to the whole second.
    const ULONGLONG kSecond = 10000000;
    const std::wstring bin = BinFolder();
    for (const std::wstring& name : FileNamesIn(shipped))
    {
        // Only programs and libraries: tests write their own settings into bin.
        const std::wstring ext = name.size() > 4 ? name.substr(name.size() - 4) : std::wstring();
        if (lstrcmpiW(ext.c_str(), L".exe") != 0 && lstrcmpiW(ext.c_str(), L".dll") != 0)
            continue;
        const ULONGLONG built = WriteTime(bin + name);
        if (built != 0 && built >= WriteTime(shipped + name) + kSecond)
            return name;
    }
    return std::wstring();
}

} // namespace

std::wstring ShippedProgramFolder()
{
    // The build passes the host's path; the host's root is drive Z:.
    std::wstring folder = L"Z:" + Wide(OVK_SHIPPED_DIR);
    for (wchar_t& c : folder)
        if (c == L'/')
            c = L'\\';
    return folder + L"\\";
}

std::wstring FreshProgramFolder(const std::wstring& name)
{
    wchar_t fresh[8] = L"";
    if (GetEnvironmentVariableW(L"OVK_FRESH_PREFIX", fresh, 8) == 0)
    {
        ADD_FAILURE() << "not in a fresh prefix: declare the program with ovk_add_test(... FRESH_PREFIX)";
        return std::wstring();
    }
    const std::wstring shipped = ShippedProgramFolder();
    if (!FileExists(shipped + L"setup.xml"))
    {
        ADD_FAILURE() << "no installed program folder at " << Utf8(shipped) << ": run tools/build";
        return std::wstring();
    }
    const std::wstring stale = OlderThanTheBuild(shipped);
    if (!stale.empty())
    {
        ADD_FAILURE() << Utf8(shipped + stale) << " is older than the build: install it again (tools/build)";
        return std::wstring();
    }
    wchar_t programs[MAX_PATH] = L"";
    const DWORD n = GetEnvironmentVariableW(L"ProgramFiles", programs, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
    {
        ADD_FAILURE() << "no program files folder";
        return std::wstring();
    }
    const std::wstring folder = std::wstring(programs) + L"\\" + name + L"\\";
    RemoveTree(folder);
    CopyTree(shipped, folder);
    if (!FileExists(folder + L"setup.xml"))
    {
        ADD_FAILURE() << "the program folder could not be copied to " << Utf8(folder);
        return std::wstring();
    }
    return folder;
}

} // namespace testkit
