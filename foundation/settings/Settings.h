// The settings of a program of the suite: setup.xml beside the program, read
// once when the program or plug-in starts and handed to every part that needs
// a value of it (the language table, the reader's bookmarks, the bookshelf,
// the editor's font and colours, the page engine's views and remarks). They
// used to open and parse the file each time one of them was made; now they
// read the one parsed document.
//
// The file is read again only when it was written since by someone else (a
// plug-in with an object of its own, another program of the suite, a test
// pointing the program elsewhere): its path, time and size say so without
// reading it. A writer of this program writes through the object, which keeps
// the change in its parsed copy, so nothing needs reading after it.
#pragma once

#include <functional>
#include <memory>

#include "AfxCore.h"
#include "XmlDocument.h"

class CSettings
{
public:
    // lpszPath null: setup.xml in the program folder, wherever that is set.
    explicit CSettings(LPCTSTR lpszPath = nullptr);
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // The one object of this program or plug-in (each module that links the
    // library has its own): setup.xml in the program folder.
    static CSettings& Program();

    // The parsed file; null when it cannot be opened or parsed. A parse that
    // stopped on damage gives the nodes read before it (IsComplete says so);
    // a damaged tag is told here once a process, as for every XML file.
    const CXmlDocument* Get();
    // How the file last loaded (Get's outcome).
    enum LoadResult
    {
        LOADED = 0,
        NO_FILE = 1,    // it cannot be opened
        UNREADABLE = 2, // no XML declaration, UTF-16, nothing parsed
        TOO_LARGE = 3,  // longer than kMaxBytes: not read at all
    };
    int GetLoadResult();
    // The settings of every program fit in a few KB. A file far beyond that
    // is not settings the suite wrote: reading it would take a program's
    // memory and seconds of its start, and writing it back as much again.
    static constexpr ULONGLONG kMaxBytes = 4ull << 20;
    // For a file refused without reading it (TOO_LARGE): its name and what
    // is wrong, on two lines; empty otherwise.
    CString GetRefusal();
    CString GetPath() const;
    // How often the file was read: once, and once after each outside write.
    int GetReadCount() const { return m_nReads; }

    // Changes values in the document as it is now (another writer's values
    // included) and writes it through a work file beside it, then moved into
    // place. The parsed copy keeps the change. The change says whether there
    // is anything to write (false: the file is left as it is). Only a
    // document parsed whole is written. 0, the load result when nothing could
    // be read, or the document's save result.
    int Change(const std::function<bool(CXmlDocument&)>& change);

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
    int m_nLoadResult = NO_FILE;
    int m_nReads = 0;
};
