/*
 * Reads a text file into locals and takes over path, encoding and text only on success, so a
 * failed Open changes nothing.
 */
#include "TextDocument.h"

#include "PageFile.h"

int CTextDocument::Open(LPCTSTR lpszPath, int nEncoding)
{
    INT32 nFound = nEncoding;
    std::wstring text;
    if (!ReadPageFile(lpszPath, nFound, text))
        return OPEN_UNREADABLE;
    m_strPath = lpszPath;
    m_nEncoding = nFound;
    m_text.swap(text);
    return 0;
}

CString CTextDocument::GetName() const
{
    return m_strPath.Mid(m_strPath.ReverseFind(L'\\') + 1);
}
