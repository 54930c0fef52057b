/*
 * Turns the file names in a book's pages into bytes, decoded pictures and pattern text. ReadFile
 * and Picture get a local path from Fetch, which asks the document for the file. On a repeated
 * name LoadPicture and ReadPattern still call Fetch for its file, while Picture alone answers from
 * memory.
 */
#include "DocumentResources.h"

#include "BookDocument.h"
#include "BufferPicture.h"

namespace {

const DWORD kMaxFileBytes = 1u << 26;

} // namespace

CString CDocumentResources::Fetch(LPCWSTR name)
{
    if (!name || !*name)
        return CString();
    CString strPath = name;
    // Only work copies are listed for deletion; a file beside a loose page file is the book's own
    // and must stay.
    if (m_document.FetchFile(strPath) == CBookDocument::FETCH_WORK_COPY)
        m_document.ListExtracted(strPath);
    return strPath;
}

bool CDocumentResources::ReadFile(LPCWSTR name, std::vector<BYTE>& bytes)
{
    const CString strPath = Fetch(name);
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
        // An empty file succeeds with no bytes; a short read counts as failure.
        bOk = nSize == 0 || (::ReadFile(file, bytes.data(), nSize, &nRead, nullptr) && nRead == nSize);
    }
    if (!bOk)
        bytes.clear();
    return bOk;
}

std::shared_ptr<const CPagePicture> CDocumentResources::LoadPicture(LPCWSTR name)
{
    // A background or cover has its file there for each spread that shows
    // it, as each spread took it out before; the picture is decoded once.
    if (name && m_pictures.count(name))
        Fetch(name);
    return Picture(name);
}

std::shared_ptr<const CBufferPicture> CDocumentResources::Picture(LPCWSTR name)
{
    if (!name || !*name)
        return nullptr;
    const std::wstring key = name;
    const auto kept = m_pictures.find(key);
    if (kept != m_pictures.end())
        return kept->second;
    auto picture = std::make_shared<CBufferPicture>();
    const CString strPath = Fetch(name);
    PictureFault fault = PICTURE_FAULT_NONE;
    if (strPath.IsEmpty() || !picture->Load(strPath, m_pOwner, m_onPictureFault ? &fault : nullptr))
        picture.reset();
    if (fault != PICTURE_FAULT_NONE)
        m_onPictureFault(key, fault);
    // A failure is kept as null, so its fault is reported once. It stays out of m_pictureOrder,
    // which lets the loop below use every picture it finds.
    m_pictures[key] = picture;
    if (!picture)
        return nullptr;
    const SIZE size = picture->GetSize();
    m_nKeptPixels += static_cast<long long>(size.cx) * size.cy;
    m_pictureOrder.push_back(key);
    // The newest picture stays even when it alone exceeds the limit. With 16,777,216 pixels
    // allowed, a second 4000 by 3000 picture makes 24,000,000, so the first goes; callers still
    // holding it keep it alive.
    while (m_nKeptPixels > kKeptPixels && m_pictureOrder.size() > 1)
    {
        const auto oldest = m_pictures.find(m_pictureOrder.front());
        const SIZE s = oldest->second->GetSize();
        m_nKeptPixels -= static_cast<long long>(s.cx) * s.cy;
        m_pictures.erase(oldest);
        m_pictureOrder.erase(m_pictureOrder.begin());
    }
    return picture;
}

std::shared_ptr<const std::wstring> CDocumentResources::ReadPattern(LPCWSTR name, int charSet)
{
    const auto kept = m_patterns.find(name ? name : L"");
    if (kept != m_patterns.end())
    {
        // The file is there for this spread as it was for the first.
        Fetch(name);
        return kept->second;
    }
    std::shared_ptr<const std::wstring> text = CPageResources::ReadPattern(name, charSet);
    // Unlike a failed picture, a missing pattern is not remembered and is tried again.
    if (text)
        m_patterns[name] = text;
    return text;
}
