/*
 * Keeps one parsed document and compares the file's stamp on each Get to decide whether it still
 * serves. A changed stamp replaces the document, so a pointer from an earlier Get must not be used
 * after a later one. A failed read is remembered too: Get returns null until the stamp changes.
 */
#include "EngineSettings.h"

CEngineSettings::CEngineSettings(LPCTSTR lpszPath)
{
    if (lpszPath)
        m_strPath = lpszPath;
}

CEngineSettings::~CEngineSettings() = default;

CString CEngineSettings::GetPath() const
{
    return m_strPath.IsEmpty() ? AfxGetProgramDir() + L"setup.xml" : m_strPath;
}

bool CEngineSettings::Stamp::operator==(const Stamp& other) const
{
    return strPath == other.strPath && bExists == other.bExists && nSize == other.nSize &&
           CompareFileTime(&written, &other.written) == 0;
}

CEngineSettings::Stamp CEngineSettings::StampNow() const
{
    Stamp stamp;
    stamp.strPath = GetPath();
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (GetFileAttributesExW(stamp.strPath, GetFileExInfoStandard, &data))
    {
        stamp.bExists = true;
        stamp.written = data.ftLastWriteTime;
        stamp.nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    return stamp;
}

const CXmlDocument* CEngineSettings::Get()
{
    const Stamp now = StampNow();
    if (m_bLoaded && now == m_loaded)
        return m_document.get();
    // The stamp dates from before the read, so a write during parsing that alters time or size
    // causes another read next time.
    m_loaded = now;
    m_bLoaded = true;
    ++m_nReads;
    std::unique_ptr<CXmlDocument> document(new CXmlDocument);
    if (!now.bExists || document->Open(now.strPath) != 0 || document->Parse() != 0)
        document.reset();
    else
        document->Close(); // the nodes are read: the file is left to its writers

    m_document = std::move(document);
    return m_document.get();
}
