/*
 * Read fills a map from file names in capitals to sizes, and Refresh looks a record's file up in
 * it, so Read comes first and a changed file shows only after another Read.
 */
#include "BookSizes.h"

#include "BareName.h"
#include "EntryName.h"
#include "FolderFiles.h"

#include <cstdint>
#include <vector>

void CBookSizes::Read(const CString& strFolder)
{
    m_sizes.clear();
    if (strFolder.IsEmpty())
        return;
    std::vector<dozaz::FolderFile> files;
    dozaz::listFolder(strFolder.GetString(), files);
    m_sizes.reserve(files.size());
    // emplace keeps the first size should two names become equal in capitals.
    for (const dozaz::FolderFile& file : files)
        if (!file.folder)
            m_sizes.emplace(dozaz::upperName(file.name), file.size);
}

BOOL CBookSizes::Refresh(LibraryRecord& record) const
{
    const CString strFile = CLibrary::FileOf(record);
    if (!IsBareFileName(strFile.GetString()))
        return FALSE;
    const auto it = m_sizes.find(dozaz::upperName(strFile.GetString()));
    if (it == m_sizes.end() || it->second > static_cast<unsigned long long>(INT32_MAX))
        return FALSE;
    record.Size = static_cast<INT32>(it->second);
    return TRUE;
}
