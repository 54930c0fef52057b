#include "Settings.h"

#include "XmlDamageReport.h"

CSettings::CSettings(LPCTSTR lpszPath)
{
    if (lpszPath)
        m_strPath = lpszPath;
}

CSettings::~CSettings() = default;

CSettings& CSettings::Program()
{
    static CSettings settings;
    return settings;
}

CString CSettings::GetPath() const
{
    return m_strPath.IsEmpty() ? AfxGetProgramDir() + L"setup.xml" : m_strPath;
}

bool CSettings::Stamp::operator==(const Stamp& other) const
{
    return strPath == other.strPath && bExists == other.bExists && nSize == other.nSize &&
           CompareFileTime(&written, &other.written) == 0;
}

CSettings::Stamp CSettings::StampNow() const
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

const CXmlDocument* CSettings::Get()
{
    const Stamp now = StampNow();
    if (m_bLoaded && now == m_loaded)
        return m_document.get();
    m_loaded = now;
    m_bLoaded = true;
    ++m_nReads;
    m_document.reset();
    if (now.bExists && now.nSize > kMaxBytes)
    {
        m_nLoadResult = TOO_LARGE;
        return nullptr;
    }
    std::unique_ptr<CXmlDocument> document(new CXmlDocument);
    const int nOpen = now.bExists ? document->Open(now.strPath) : CXmlFile::OPEN_FAILED;
    if (nOpen == CXmlFile::OPEN_FAILED)
        m_nLoadResult = NO_FILE;
    else if (nOpen != 0 || document->Parse() != 0)
        m_nLoadResult = UNREADABLE;
    else
        m_nLoadResult = LOADED;
    // Every module of the program reads the file: a damaged tag is told once.
    ReportXmlTagFault(document->GetFault());
    if (m_nLoadResult != LOADED)
        document.reset();
    else
        document->Close(); // the nodes are read: the file is left to its writers

    m_document = std::move(document);
    return m_document.get();
}

int CSettings::GetLoadResult()
{
    Get();
    return m_nLoadResult;
}

CString CSettings::GetRefusal()
{
    Get();
    if (m_nLoadResult != TOO_LARGE)
        return CString();
    CString strText;
    strText.Format(L"%s\nit is %llu bytes long; a settings file is read only up to %llu bytes",
                   m_loaded.strPath.GetString(), m_loaded.nSize, kMaxBytes);
    return strText;
}

int CSettings::Change(const std::function<bool(CXmlDocument&)>& change)
{
    if (!Get())
        return m_nLoadResult;
    if (!m_document->IsComplete())
        return CXmlDocument::SAVE_INCOMPLETE; // it would be refused: the copy stays as read
    if (!change(*m_document))
        return 0; // nothing of it was there to change
    const int nSaved = m_document->SaveAs(GetPath());
    if (nSaved == 0)
        m_loaded = StampNow(); // the copy is what the file now holds
    else
        m_bLoaded = false; // the copy holds a change the file lacks: read it anew
    return nSaved;
}
