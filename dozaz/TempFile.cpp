/*
 * Makes a uniquely named work file and either moves it into place or deletes it. path_ marks
 * ownership: it is set once the file exists and cleared once the move succeeds, so the destructor
 * removes just what was never committed.
 */
#include "TempFile.h"

#include "Path.h"

#include <windows.h>

#include <cwchar>

namespace dozaz {

namespace {

const wchar_t kPrefix[] = L"fb%";
const wchar_t kSuffix[] = L".tmp";

uint64_t mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

TempFile::TempFile(const std::wstring& folder, int role)
{
    static volatile LONG counter = 0;
    if (folder.empty())
        return;
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        LARGE_INTEGER qpc;
        QueryPerformanceCounter(&qpc);
        LONG n = InterlockedIncrement(&counter);
        uint64_t r = mix(uint64_t(qpc.QuadPart) ^ (uint64_t(GetCurrentThreadId()) << 32) ^ uint64_t(n));
        wchar_t name[64];
        swprintf(name, 64, L"%ls%d-%lx-%lx-%08lx%ls", kPrefix, role, (unsigned long)GetCurrentProcessId(),
                 (unsigned long)n, (unsigned long)(r & 0xFFFFFFFFu), kSuffix);
        std::wstring candidate = joinPath(folder, name);
        file_ = File::createNew(candidate.c_str());
        if (file_.valid())
        {
            path_ = candidate;
            return;
        }
        // Another attempt helps only when the name is taken; any other error, such as a missing
        // folder, ends the search with path_ empty.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
}

TempFile::~TempFile()
{
    file_.close();
    if (!path_.empty())
        DeleteFileW(path_.c_str());
}

bool TempFile::commit(const std::wstring& target)
{
    // The file must be closed before the move, and a failed close counts as failure, since written
    // data may be lost.
    if (path_.empty() || !file_.close())
        return false;
    if (!MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    path_.clear();
    return true;
}

} // namespace dozaz
