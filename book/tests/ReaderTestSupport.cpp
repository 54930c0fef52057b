#include "ReaderTestSupport.h"

#include "AfxMsgBox.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace readertest {

namespace {
BoxCapture* g_pCapture = nullptr;
int g_nAnswer = IDOK;
std::wstring g_strLog;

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
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

std::wstring NewFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"ovkreader" + std::to_wstring(GetCurrentProcessId()) + L"-" + name;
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
            std::wstring name = data.cFileName;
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

std::wstring MakeProgramFolder(const std::wstring& name, bool withLanguage)
{
    const std::wstring folder = NewFolder(name);
    const std::wstring bin = BinFolder();
    CopyFileW((bin + L"FakePlugIn.dll").c_str(), (folder + L"Fake.dll").c_str(), FALSE);
    CopyFileW((bin + L"FakePlugIn.dll").c_str(), (folder + L"Vudad.dll").c_str(), FALSE);
    CopyFileW((bin + L"Dozaz.dll").c_str(), (folder + L"Dozaz.dll").c_str(), FALSE);
    CopyFileW((bin + L"setup.xml").c_str(), (folder + L"setup.xml").c_str(), FALSE);
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    CreateDirectoryW((folder + L"Language\\en_US").c_str(), nullptr);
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
            CreateDirectoryW(to.substr(0, to.size() - 1).c_str(), nullptr);
            for (const wchar_t* file : {L"dOviv.dll", L"rPublic.dll", L"Language.xml"})
                CopyFileW((from + file).c_str(), (to + file).c_str(), FALSE);
        }
    return folder;
}

void UseLog(const std::wstring& path)
{
    g_strLog = path;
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
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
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

void SetEnv(const wchar_t* name, const wchar_t* value)
{
    SetEnvironmentVariableW(name, value);
}

} // namespace readertest
