/*
 * Gives the XML tests their surroundings: temporary folders, byte files, captured message boxes
 * and a replaced program folder. The classes undo in their destructor what they set up, so a test
 * that fails halfway leaves nothing behind for the next. Fixture errors are thrown as exceptions,
 * which stops the test at once.
 */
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
    // The temporary folder may be longer than MAX_PATH (tests of long
    // folders point TMP there).
    const DWORD nUnits = GetTempPathW(0, nullptr);
    // The first call returns the size with the terminating zero, the second the length without it,
    // so the second resize cuts the zero off.
    std::wstring temp(nUnits, L'\0');
    temp.resize(nUnits ? GetTempPathW(nUnits, &temp[0]) : 0);
    static LONG s_nCount = 0;
    for (int i = 0; i < 100 && m_path.empty(); ++i)
    {
        // The process id keeps parallel test runs apart, the counter folders within one run.
        const std::wstring name = temp + L"xts" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(InterlockedIncrement(&s_nCount));
        if (CreateDirectoryW(name.c_str(), nullptr))
            m_path = name + L"\\";
    }
    if (m_path.empty())
        throw std::runtime_error("no temporary folder");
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
    // Starts at index 3 to pass over a drive root such as "C:\".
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
    // Nested recorders share one capture, so an inner one also sees the outer one's texts.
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
