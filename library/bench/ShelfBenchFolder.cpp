/*
 * Builds a program folder under the temporary folder from the files beside the running executable
 * and sets its language before the process is pointed at it, so windows that read the settings
 * must be created afterwards.
 */
#include "ShelfBenchFolder.h"

#include "AfxCore.h"
#include "TempFiles.h"

namespace shelfbench {

std::wstring Folder(const std::wstring& path)
{
    CreateDirectoryW(path.c_str(), nullptr);
    return path + L"\\";
}

std::wstring MakeProgramFolder(const wchar_t* name)
{
    wchar_t exe[MAX_PATH] = L"", temp[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring bin = exe;
    // Keeps everything up to the last backslash: C:\bin\x.exe becomes C:\bin\.
    bin = bin.substr(0, bin.rfind(L'\\') + 1);
    GetTempPathW(MAX_PATH, temp);
    const std::wstring program = Folder(std::wstring(temp) + name);
    testkit::CopyTree(bin + L"Language\\", Folder(program + L"Language"));
    CopyFileW((bin + L"Dozaz.dll").c_str(), (program + L"Dozaz.dll").c_str(), FALSE);
    std::string setup = testkit::ReadBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>zh_CN</language>");
    testkit::WriteBytes(program + L"setup.xml", setup);
    AfxSetProgramDir(program.c_str());
    return program;
}

} // namespace shelfbench
