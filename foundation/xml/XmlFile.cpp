/*
 * Switches one object between a reading and a writing half: m_bReading says which half answers,
 * and opening either one closes the other.
 */
#include "XmlFile.h"

CXmlFile::CXmlFile() : m_bReading(TRUE) {}

CXmlFile::~CXmlFile()
{
    Close();
}

int CXmlFile::Open(LPCTSTR lpszPath, LPCTSTR lpszSourceName)
{
    CXmlReader::m_nCodePage = GetCodePage();
    CXmlWriter::Close();
    m_bReading = TRUE;
    return CXmlReader::Open(lpszPath, lpszSourceName);
}

int CXmlFile::OpenMemory(const void* pBytes, UINT nLength, LPCTSTR lpszSourceName)
{
    CXmlReader::m_nCodePage = GetCodePage();
    CXmlWriter::Close();
    m_bReading = TRUE;
    return CXmlReader::OpenMemory(pBytes, nLength, lpszSourceName);
}

int CXmlFile::NextElement(CString& strName, CStringArray& arrAttributes, int& nKind)
{
    if (!m_bReading)
        return XML_NOT_READING;
    return CXmlReader::NextElement(strName, arrAttributes, nKind);
}

int CXmlFile::Create(LPCTSTR lpszPath)
{
    // Asked before m_bReading changes, since GetCodePage answers from the half that flag names;
    // asked later, it would give the writer's own page and lose the document's.
    SetCodePage(GetCodePage());
    CXmlReader::Close();
    m_bReading = FALSE;
    return CXmlWriter::Create(lpszPath);
}

void CXmlFile::Close()
{
    // Both halves close, but m_bReading stays, so GetCodePage still asks the half used last.
    CXmlReader::Close();
    CXmlWriter::Close();
}

int CXmlFile::GetCodePage() const
{
    return m_bReading ? CXmlReader::GetCodePage() : CXmlWriter::GetCodePage();
}

int CXmlFile::CanWrite() const
{
    if (m_bReading)
        return WRITE_WHILE_READING;
    return CXmlWriter::CanWrite();
}
