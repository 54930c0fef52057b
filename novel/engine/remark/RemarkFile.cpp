#include "RemarkFile.h"

#include "BookDocument.h"
#include "DozazBinder.h"
#include "RemarkList.h"

CRemarkFile::CRemarkFile(CRemarkList& remarks, CDozazBinder& binder) : m_remarks(remarks), m_binder(binder) {}

CString CRemarkFile::Open(CBookDocument& document)
{
    m_strEntry.Empty();
    const CString& strBook = document.GetPath();
    CString strKnownAs;
    if (document.IsContainer())
    {
        m_bInContainer = TRUE;
        m_strEntry = document.GetRemarkEntry();
        // The entry is taken out into the book's own folder: no other
        // reader's copy is read or deleted.
        if (!m_strEntry.IsEmpty() && document.EnsureWorkDir())
        {
            const CString strCopy = document.GetWorkDir() + m_strEntry;
            document.TakeOut(m_strEntry);
            m_remarks.Read(strCopy);
            DeleteFileW(strCopy);
            strKnownAs = strBook + L"\\" + m_strEntry;
        }
        else
        {
            m_strEntry.Empty();
            m_remarks.Read(nullptr);
        }
    }
    else
    {
        m_bInContainer = FALSE;
        strKnownAs = CBookDocument::RemarkNameOf(strBook);
        m_remarks.Read(strKnownAs);
    }
    m_strBookPath = strBook;
    return strKnownAs;
}

int CRemarkFile::Save(CString& strWhere)
{
    if (m_remarks.Write() != CRemarkList::WRITE_OK)
    {
        // A loose book's remarks go to the file beside it, also when that
        // file could not even be made when the book opened.
        strWhere = m_remarks.GetFileName();
        if (!m_bInContainer && !m_strBookPath.IsEmpty())
            strWhere = CBookDocument::RemarkNameOf(m_strBookPath);
        else if (strWhere.IsEmpty())
            strWhere = m_strBookPath;
        return SAVE_FILE_FAILED;
    }
    if (m_bInContainer && !m_strEntry.IsEmpty() &&
        m_binder.Replace(m_strBookPath, m_strEntry, m_remarks.GetFileName()) != 0)
    {
        // The file is written but the book does not hold it: the remarks
        // count as unsaved until the container takes them.
        m_remarks.SetModified(TRUE);
        strWhere = m_strBookPath;
        return SAVE_CONTAINER_FAILED;
    }
    return 0;
}

void CRemarkFile::Close()
{
    if (m_bInContainer && !m_remarks.GetFileName().IsEmpty())
        DeleteFileW(m_remarks.GetFileName());
}
