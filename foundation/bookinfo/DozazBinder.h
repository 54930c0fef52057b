#pragma once

#include "AfxCore.h"
#include "Dozaz.h"

#include <vector>

// Run-time binding of the container library. The library is loaded by full
// path from the program folder; each binder keeps its own entry points and
// frees the library when destroyed.
class CDozazBinder
{
public:
    CDozazBinder();
    virtual ~CDozazBinder();
    CDozazBinder(const CDozazBinder&) = delete;
    CDozazBinder& operator=(const CDozazBinder&) = delete;

    // Results of the library; 20 when the library or the export is missing.
    int Create(LPCTSTR lpszContainer, LPCTSTR lpszFolder, const char* pInfo, int nInfoLen, int nMode);
    int Extract(LPCTSTR lpszContainer, LPCTSTR lpszOutFolder, LPCTSTR lpszEntry);
    int Replace(LPCTSTR lpszContainer, LPCTSTR lpszEntry, LPCTSTR lpszFile);
    // 0 when unbound; also 0, with the buffer untouched, when the buffer is
    // smaller than the info length.
    UINT GetInfo(LPCTSTR lpszContainer, char* pBuffer, UINT nSize);
    UINT GetInfoLen(LPCTSTR lpszContainer);

    // A BookMessage document is a few kilobytes, while a damaged or hostile
    // container may claim up to 4 GiB: every reader of book information
    // takes it through ReadInfo, which refuses more than this.
    static const UINT kMaxInfoLength = 1u << 20;
    // Answers of the library's GetInfo below this are failure codes (or a
    // document too short to be one).
    static const UINT kLeastInfoLength = 16;
    enum InfoResult
    {
        INFO_READ,       // bytes hold the document and four zero bytes
        INFO_NONE,       // not a container (or no library)
        INFO_TOO_LONG,   // the claimed length is above kMaxInfoLength
        INFO_UNREADABLE, // bytes hold zeros of the claimed length + 4
    };
    // The book information of a container; nLength is its length (0 for
    // INFO_NONE and INFO_TOO_LONG).
    InfoResult ReadInfo(LPCTSTR lpszContainer, std::vector<char>& bytes, UINT& nLength);
    // 0 when unbound, else 1 after the call.
    int GetLastErrorMsg(LPTSTR lpszBuffer, int nSize);

    BOOL IsLoaded() const { return m_module.Get() != nullptr; }
    // How many calls this binder has made into the library: every one opens
    // and reads the container file, so the page views keep them few.
    int GetCallCount() const { return m_nCalls; }

protected:
    ScopedModule m_module;
    PFN_DozazCreat m_pfnCreat = nullptr;
    PFN_DozazExtract m_pfnExtract = nullptr;
    PFN_DozazReplace m_pfnReplace = nullptr;
    PFN_DozazGetInfo m_pfnGetInfo = nullptr;
    PFN_DozazGetInfoLen m_pfnGetInfoLen = nullptr;
    PFN_DozazGetFileLen m_pfnGetFileLen = nullptr;
    PFN_Compress m_pfnCompress = nullptr;
    PFN_UnCompress m_pfnUnCompress = nullptr;
    PFN_GetLastErrorMsg m_pfnGetLastErrorMsg = nullptr;
    int m_nCalls = 0;
};
