#include "XmlTestSupport.h"

#include "TestKit.h"

#include <cstdio>
#include <stdexcept>

namespace xmltest {
namespace {

// One capture for all the recorders alive at a time.
testkit::BoxCapture* g_pCapture = nullptr;
int g_recorders = 0;
} // namespace

TempFolder::TempFolder()
{
    WCHAR szTemp[MAX_PATH + 1] = {};
    WCHAR szName[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, szTemp);
    if (GetTempFileNameW(szTemp, L"xts", 0, szName) == 0)
        throw std::runtime_error("no temporary name");
    DeleteFileW(szName);
    if (!CreateDirectoryW(szName, nullptr))
        throw std::runtime_error("no temporary folder");
    m_path = std::wstring(szName) + L"\\";
}

TempFolder::~TempFolder()
{
    testkit::RemoveTree(m_path);
}

void WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    if (!testkit::WriteBytes(path, bytes))
        throw std::runtime_error("cannot write fixture");
}

Bytes ReadBytes(const std::wstring& path)
{
    return testkit::ReadBytes(path);
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeFolders(const std::wstring& path)
{
    for (size_t i = path.find(L'\\', 3); i != std::wstring::npos; i = path.find(L'\\', i + 1))
        CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
}

MessageBoxRecorder::MessageBoxRecorder()
{
    if (g_recorders++ == 0)
        g_pCapture = new testkit::BoxCapture;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    if (--g_recorders == 0)
    {
        delete g_pCapture;
        g_pCapture = nullptr;
    }
}

std::vector<std::wstring> MessageBoxRecorder::Texts() const
{
    return g_pCapture->Texts();
}

void MessageBoxRecorder::Clear()
{
    g_pCapture->Clear();
}

ProgramDirOverride::ProgramDirOverride(const std::wstring& dir) : m_previous(AfxGetProgramDir())
{
    AfxSetProgramDir(dir.c_str());
}

ProgramDirOverride::~ProgramDirOverride()
{
    AfxSetProgramDir(m_previous);
}
} // namespace xmltest
