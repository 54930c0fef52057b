// The page engine's settings: setup.xml beside the program, read once when
// the engine starts and handed to every window that needs a value of it.
// The views, the remark store, the text reader and the score link used to
// open and parse the file each time one of them was made; now they read the
// one parsed document. The file is read again only when it was written
// since (a settings dialog, a remark default or another program of the suite
// changed it): its time and size say so without reading it.
//
// Values are still written where they change, each by its owner, in place
// in the file (open, replace existing elements, save).
#pragma once

#include <memory>

#include "AfxCore.h"
#include "XmlDocument.h"

class CEngineSettings
{
public:
    // lpszPath null: setup.xml in the program folder, wherever that is set.
    explicit CEngineSettings(LPCTSTR lpszPath = nullptr);
    ~CEngineSettings();
    CEngineSettings(const CEngineSettings&) = delete;
    CEngineSettings& operator=(const CEngineSettings&) = delete;

    // The parsed file; null when it cannot be opened or parsed.
    const CXmlDocument* Get();
    CString GetPath() const;
    // How often the file was read: once, and once after each write.
    int GetReadCount() const { return m_nReads; }

private:
    struct Stamp
    {
        CString strPath;
        FILETIME written = {0, 0};
        ULONGLONG nSize = 0;
        bool bExists = false;
        bool operator==(const Stamp& other) const;
    };
    Stamp StampNow() const;

    CString m_strPath;
    std::unique_ptr<CXmlDocument> m_document;
    Stamp m_loaded;
    bool m_bLoaded = false;
    int m_nReads = 0;
};
