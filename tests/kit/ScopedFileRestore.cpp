/*
 * Holds a file's content in memory and undoes changes to it in the destructor by rewriting or
 * deleting it.
 */
#include "ScopedFileRestore.h"

#include "TempFiles.h"

namespace testkit {

// m_existed tests m_path because path has been moved from, so m_path must stay declared first.
ScopedFileRestore::ScopedFileRestore(std::wstring path) : m_path(std::move(path)), m_existed(FileExists(m_path))
{
    if (m_existed)
        m_bytes = ReadBytes(m_path);
}

ScopedFileRestore::~ScopedFileRestore()
{
    if (m_existed)
        WriteBytes(m_path, m_bytes);
    else
        DeleteFileW(m_path.c_str());
}

} // namespace testkit
