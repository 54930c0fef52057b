/*
 * Loads the container library once, in the constructor, and forwards calls to the exports it found
 * there by name. Each wrapper tests its own pointer, so one missing export does not disable the
 * others, and counts the call just before entering the library. ReadInfo sits on top and tries for
 * a single call; its long way through GetInfoLen and GetInfo brings the total to four, because
 * GetInfo asks the length again.
 */
#include "DozazBinder.h"

#include <tchar.h>

#include <cstring>
#include <memory>
#include <new>

namespace {

const int kUnboundWrite = 20;

// T is taken from the member passed in, and the casts drop all type checking, so the pointer type
// must match the export's real signature. A missing export leaves the pointer null, which the
// wrappers test.
template <typename T>
void Bind(HMODULE hModule, const char* pszName, T& pfn)
{
    pfn = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)));
}

} // namespace

CDozazBinder::CDozazBinder()
{
    const CString strPath = AfxGetProgramDir() + _T("Dozaz.dll");
    // With a full path, this flag makes Windows look for the library's own dependencies in its
    // folder instead of the program's.
    m_module.Reset(LoadLibraryEx(strPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!m_module)
    {
        AfxMessageBox(_T("Dll[Dozaz.dll] not Load!"), MB_OK);
        return;
    }
    Bind(m_module, "DozazCreat", m_pfnCreat);
    Bind(m_module, "DozazExtract", m_pfnExtract);
    Bind(m_module, "DozazReplace", m_pfnReplace);
    Bind(m_module, "DozazGetInfo", m_pfnGetInfo);
    Bind(m_module, "DozazGetInfoLen", m_pfnGetInfoLen);
    Bind(m_module, "DozazGetFileLen", m_pfnGetFileLen);
    Bind(m_module, "Compress", m_pfnCompress);
    Bind(m_module, "UnCompress", m_pfnUnCompress);
    Bind(m_module, "GetLastErrorMsg", m_pfnGetLastErrorMsg);
}

CDozazBinder::~CDozazBinder() = default;

int CDozazBinder::Create(LPCTSTR lpszContainer, LPCTSTR lpszFolder, const char* pInfo, int nInfoLen, int nMode)
{
    if (!m_module || !m_pfnCreat)
        return kUnboundWrite;
    ++m_nCalls;
    return m_pfnCreat(lpszContainer, lpszFolder, pInfo, nInfoLen, nMode);
}

int CDozazBinder::Extract(LPCTSTR lpszContainer, LPCTSTR lpszOutFolder, LPCTSTR lpszEntry)
{
    if (!m_module || !m_pfnExtract)
        return kUnboundWrite;
    ++m_nCalls;
    return m_pfnExtract(lpszContainer, lpszOutFolder, lpszEntry);
}

int CDozazBinder::Replace(LPCTSTR lpszContainer, LPCTSTR lpszEntry, LPCTSTR lpszFile)
{
    if (!m_module || !m_pfnReplace)
        return kUnboundWrite;
    ++m_nCalls;
    return m_pfnReplace(lpszContainer, lpszEntry, lpszFile);
}

UINT CDozazBinder::GetInfoLen(LPCTSTR lpszContainer)
{
    if (!m_module || !m_pfnGetInfoLen)
        return 0;
    ++m_nCalls;
    return m_pfnGetInfoLen(lpszContainer);
}

CDozazBinder::InfoResult CDozazBinder::ReadInfo(LPCTSTR lpszContainer, std::vector<char>& bytes, UINT& nLength)
{
    bytes.clear();
    nLength = 0;
    // One call reads a document within the bound. The library's failure
    // codes are small numbers, below any document: a small answer is asked
    // again the long way, length first.
    // The buffer is not cleared first: only the pages the library writes
    // are touched, and a loose page file (the commonest answer) writes none
    // of the bound's megabyte, which costs a page view's open several
    // milliseconds when zeroed.
    std::unique_ptr<char[]> buffer;
    if (m_module && m_pfnGetInfo)
        buffer.reset(new (std::nothrow) char[kMaxInfoLength]);
    if (buffer)
    {
        ++m_nCalls;
        const UINT nRead = m_pfnGetInfo(lpszContainer, buffer.get(), kMaxInfoLength);
        // Both ends are included: 16 is taken as a document, 15 goes the long way. The upper test
        // also keeps the copy below from reading past the buffer.
        if (nRead >= kLeastInfoLength && nRead <= kMaxInfoLength)
        {
            // A document of 300 bytes gives 304 bytes with nLength 300, so a scan for a zero byte
            // ends inside the vector.
            bytes.assign(nRead + 4, 0);
            memcpy(bytes.data(), buffer.get(), nRead);
            nLength = nRead;
            return INFO_READ;
        }
    }
    const UINT nClaimed = GetInfoLen(lpszContainer);
    if (nClaimed == 0)
        return INFO_NONE;
    if (nClaimed > kMaxInfoLength)
        return INFO_TOO_LONG;
    nLength = nClaimed;
    bytes.assign(nClaimed + 4, 0);
    // The length is asked again inside GetInfo; a container that has meanwhile grown by more than
    // the four spare bytes gives 0 and counts as unreadable.
    if (GetInfo(lpszContainer, bytes.data(), nClaimed + 4) != nClaimed)
    {
        // A failed read may have written part of the buffer, so it is zeroed again; nLength keeps
        // the claimed length.
        bytes.assign(nClaimed + 4, 0);
        return INFO_UNREADABLE;
    }
    return INFO_READ;
}

UINT CDozazBinder::GetInfo(LPCTSTR lpszContainer, char* pBuffer, UINT nSize)
{
    if (!m_module || !m_pfnGetInfo)
        return 0;
    if (nSize < GetInfoLen(lpszContainer))
        return 0;
    ++m_nCalls;
    return m_pfnGetInfo(lpszContainer, pBuffer, nSize);
}

int CDozazBinder::GetLastErrorMsg(LPTSTR lpszBuffer, int nSize)
{
    if (!m_module || !m_pfnGetLastErrorMsg)
        return 0;
    ++m_nCalls;
    m_pfnGetLastErrorMsg(lpszBuffer, nSize);
    return 1;
}
