#include "ReaderTestSupport.h"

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

void SetEnv(const wchar_t* name, const wchar_t* value)
{
    SetEnvironmentVariableW(name, value);
}

} // namespace readertest
