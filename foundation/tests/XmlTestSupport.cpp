#include "XmlTestSupport.h"

#include <cstdio>
#include <stdexcept>

namespace xmltest {
namespace {
void RemoveTree(const std::wstring& dir)
{
    WIN32_FIND_DATAW data;
    HANDLE hFind = FindFirstFileW((dir + L"*").c_str(), &data);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(dir + name + L"\\");
            else
                DeleteFileW((dir + name).c_str());
        } while (FindNextFileW(hFind, &data));
        FindClose(hFind);
    }
    RemoveDirectoryW(dir.c_str());
}

std::vector<std::wstring> g_texts;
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
    RemoveTree(m_path);
}

void WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    FILE* pFile = _wfopen(path.c_str(), L"wb");
    if (pFile == nullptr)
        throw std::runtime_error("cannot write fixture");
    fwrite(bytes.data(), 1, bytes.size(), pFile);
    fclose(pFile);
}

Bytes ReadBytes(const std::wstring& path)
{
    Bytes bytes;
    FILE* pFile = _wfopen(path.c_str(), L"rb");
    if (pFile == nullptr)
        return bytes;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pFile)) > 0)
        bytes.append(chunk, n);
    fclose(pFile);
    return bytes;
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
        g_texts.clear();
    AfxSetMessageBoxHook([](LPCTSTR lpszText, LPCTSTR, UINT) -> int {
        g_texts.push_back(lpszText ? lpszText : L"");
        return IDOK;
    });
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    if (--g_recorders == 0)
        AfxSetMessageBoxHook(nullptr);
}

const std::vector<std::wstring>& MessageBoxRecorder::Texts() const
{
    return g_texts;
}

void MessageBoxRecorder::Clear()
{
    g_texts.clear();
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
