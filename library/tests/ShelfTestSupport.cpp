#include "ShelfTestSupport.h"

#include "AfxMsgBox.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace shelftest {

namespace {
BoxCapture* g_pCapture = nullptr;
int g_nAnswer = IDOK;

int CaptureHook(LPCTSTR lpszText, LPCTSTR, UINT)
{
    if (g_pCapture)
        g_pCapture->texts.push_back(lpszText ? lpszText : L"");
    return g_nAnswer;
}
} // namespace

std::wstring BinFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring file(path, n);
    return file.substr(0, file.rfind(L'\\') + 1);
}

std::wstring NewFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"ovkshelf" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
    RemoveTree(folder + L"\\");
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\";
}

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder + L"*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + name + L"\\");
            else
                DeleteFileW((folder + name).c_str());
        } while (FindNextFileW(h, &data));
        FindClose(h);
    }
    RemoveDirectoryW(folder.substr(0, folder.size() - 1).c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    if (FILE* f = _wfopen(path.c_str(), L"wb"))
    {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<size_t>(n - 1) : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        const std::wstring name = data.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return names;
}

BoxCapture::BoxCapture(int answer)
{
    g_pCapture = this;
    g_nAnswer = answer;
    AfxSetMessageBoxHook(CaptureHook);
}

BoxCapture::~BoxCapture()
{
    AfxSetMessageBoxHook(nullptr);
    g_pCapture = nullptr;
}

} // namespace shelftest
