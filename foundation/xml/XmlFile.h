#pragma once

#include "XmlReader.h"
#include "XmlWriter.h"

// One object that reads an XML file and then writes one, as a document that
// is read, changed and saved back does: a reader after Open or OpenMemory, a
// writer after Create. Reads refuse while it writes and writes while it reads,
// and the code page of the document read is the one written in until a
// declaration names another.
class CXmlFile : public CXmlReader, public CXmlWriter
{
public:
    CXmlFile();
    ~CXmlFile() override;

    int Open(LPCTSTR lpszPath, LPCTSTR lpszSourceName = nullptr);
    int OpenMemory(const void* pBytes, UINT nLength, LPCTSTR lpszSourceName = nullptr);
    int NextElement(CString& strName, CStringArray& arrAttributes, int& nKind);
    int Create(LPCTSTR lpszPath);
    void Close();
    int GetCodePage() const;

protected:
    BOOL m_bReading;

private:
    int CanWrite() const override;
};
