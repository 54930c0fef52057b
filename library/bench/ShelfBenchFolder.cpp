#include "ShelfBenchFolder.h"

#include "AfxCore.h"

namespace shelfbench {

namespace {

void CopyTree(const std::wstring& from, const std::wstring& to)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((from + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + name + L"\\", Folder(to + name));
        else
            CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE);
    } while (FindNextFileW(h, &data));
    FindClose(h);
}

} // namespace

std::wstring Folder(const std::wstring& path)
{
    CreateDirectoryW(path.c_str(), nullptr);
    return path + L"\\";
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD put = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    CloseHandle(h);
    return ok && put == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    bytes.resize(got);
    return bytes;
}

std::wstring MakeProgramFolder(const wchar_t* name)
{
    wchar_t exe[MAX_PATH] = L"", temp[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring bin = exe;
    bin = bin.substr(0, bin.rfind(L'\\') + 1);
    GetTempPathW(MAX_PATH, temp);
    const std::wstring program = Folder(std::wstring(temp) + name);
    CopyTree(bin + L"Language\\", Folder(program + L"Language"));
    CopyFileW((bin + L"Dozaz.dll").c_str(), (program + L"Dozaz.dll").c_str(), FALSE);
    std::string setup = ReadFileBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>zh_CN</language>");
    WriteFileBytes(program + L"setup.xml", setup);
    AfxSetProgramDir(program.c_str());
    return program;
}

} // namespace shelfbench
