/*
 * Turns the names that pages use into local paths through m_fetch and reads those files as bytes
 * or as pictures.
 */
#include "ViewResources.h"

#include "NovelView.h"

namespace {

// 64 MB, or 67,108,864 bytes; a size of exactly that still passes.
const DWORD kMaxFileBytes = 1u << 26;

} // namespace

CString CViewResources::Path(LPCWSTR name) const
{
    // A null or empty name gives an empty path without calling m_fetch.
    return name && *name ? m_fetch(CString(name)) : CString();
}

bool CViewResources::ReadFile(LPCWSTR name, std::vector<BYTE>& bytes)
{
    const CString strPath = Path(name);
    if (strPath.IsEmpty())
        return false;
    ScopedHandle file(CreateFileW(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return false;
    const DWORD nSize = GetFileSize(file, nullptr);
    bool bOk = nSize != INVALID_FILE_SIZE && nSize <= kMaxFileBytes;
    if (bOk)
    {
        bytes.resize(nSize);
        DWORD nRead = 0;
        // An empty file succeeds without a read; a read that comes up short counts as a failure.
        bOk = nSize == 0 || (::ReadFile(file, bytes.data(), nSize, &nRead, nullptr) && nRead == nSize);
    }
    if (!bOk)
        bytes.clear();
    return bOk;
}

std::unique_ptr<CPagePicture> CViewResources::LoadPicture(LPCWSTR name)
{
    const CString strPath = Path(name);
    if (strPath.IsEmpty())
        return nullptr;
    std::unique_ptr<CBufferPicture> picture(new CBufferPicture);
    if (!picture->Load(strPath))
        return nullptr;
    return picture;
}
