#pragma once

#include "XmlFile.h"

#include <initializer_list>
#include <memory>
#include <vector>

// One node of a CXmlDocument: an element, empty element, declaration,
// meta element, comment or CDATA section.
struct CXmlNode
{
    int nKind = XT_START;
    CString strName; // element name; content of a comment or CDATA section
    CString strText; // character data, trimmed
    CStringArray arrAttributes;
    int nFirstChild = 0;  // table index, 0 when none
    int nNextSibling = 0; // table index, 0 when none
    int nLastChild = 0;   // table index, 0 when none
    bool bTopLevel = false;
};

// XML document held as a table of nodes; values are addressed by element
// paths (the root's name, then one child name per level).
class CXmlDocument : public CXmlFile
{
public:
    static constexpr int MAX_DEPTH = 256;
    // Save and SaveAs results besides 0.
    static constexpr int SAVE_NO_PATH = 1;
    static constexpr int SAVE_INCOMPLETE = 2;
    static constexpr int SAVE_CANNOT_WRITE = 3;
    static constexpr int SAVE_CANNOT_REPLACE = 4;
    // Parse results besides 0.
    static constexpr int PARSE_NOT_READING = 1;
    static constexpr int PARSE_NO_FILE = 2;
    static constexpr int PARSE_NO_BYTES = 3;

    CXmlDocument();
    ~CXmlDocument() override;

    // 0, also when the tokenizer stopped on an error; 1 not reading; 2 no
    // file; 3 no bytes.
    int Parse();
    // True when the last Parse read the whole document without an error.
    BOOL IsComplete() const { return m_bComplete; }

    int FindNode(const CStringArray& arrPath) const;
    int FindNode(std::initializer_list<LPCTSTR> path) const;
    // 1 and the element's text; 0 when the path names nothing.
    int GetValue(const CStringArray& arrPath, CString& strValue) const;
    int GetValue(std::initializer_list<LPCTSTR> path, CString& strValue) const;
    // 1 after replacing the element's text; 0 when the path names nothing.
    int SetValue(const CStringArray& arrPath, LPCTSTR lpszValue);
    int SetValue(std::initializer_list<LPCTSTR> path, LPCTSTR lpszValue);

    int GetNodeCount() const { return static_cast<int>(m_nodes.size()); }
    const CXmlNode* GetNode(int nIndex) const;

    // Writes the document back to the path it was opened from; 1 without one.
    int Save();
    // Writes the document through a temporary file beside the target, then
    // moves it into place. Refuses a document whose parse stopped early.
    int SaveAs(LPCTSTR lpszPath);

protected:
    void WriteNode(int nIndex);
    void FreeNodes();
    BOOL HasRoot() const;

    std::vector<CXmlNode> m_nodes;
    BOOL m_bComplete;
};
