/*
 * Holds an XML document as a flat table of nodes that refer to each other by index, on top of the
 * token reader and writer it inherits. Parse fills the table from an opened source, FindNode walks
 * it by element names, GetValue and SetValue work on the text of the node found, and SaveAs writes
 * the table out again. Index 0 doubles as "none" in the links and as "not found" in searches.
 * Saving depends on m_bComplete, which Parse sets only after a full read.
 */
#include "XmlDocument.h"

namespace {
const size_t TABLE_STEP = 1024;

CStringArray* MakePath(std::initializer_list<LPCTSTR> path, CStringArray& arrPath)
{
    // A null name becomes an empty one, so it takes part in the comparison like any other name.
    for (LPCTSTR lpszName : path)
        arrPath.Add(lpszName ? lpszName : L"");
    return &arrPath;
}
} // namespace

CXmlDocument::CXmlDocument() : m_bComplete(FALSE) {}

CXmlDocument::~CXmlDocument()
{
    FreeNodes();
    Close();
}

void CXmlDocument::FreeNodes()
{
    m_nodes.clear();
    m_bComplete = FALSE;
}

// The pointer leads into the table, so it is valid only until the next Parse or FreeNodes.
const CXmlNode* CXmlDocument::GetNode(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetNodeCount())
        return nullptr;
    return &m_nodes[static_cast<size_t>(nIndex)];
}

int CXmlDocument::Parse()
{
    if (!m_bReading)
        return PARSE_NOT_READING;
    if (m_bFromFile && m_pFile == nullptr)
        return PARSE_NO_FILE;
    if (!m_bFromFile && !m_pMemory)
        return PARSE_NO_BYTES;
    // Lets the same bytes be parsed more than once.
    if (!m_bFromFile)
        RewindMemory();

    FreeNodes();
    m_nodes.reserve(TABLE_STEP);
    // Indexes of the start tags still open, innermost last. Indexes and not pointers, because the
    // table may move when it grows.
    std::vector<int> parents;
    parents.reserve(MAX_DEPTH);

    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    int nResult;
    bool bTooDeep = false;
    while ((nResult = NextElement(strName, arrAttributes, nKind)) == 0)
    {
        if (nKind == XT_TEXT)
        {
            // Trimming empties the indentation between tags. Otherwise the blanks after <b>1</b>
            // would replace the 1, since text goes to the node added last.
            strName.Trim();
            if (!strName.IsEmpty() && !m_nodes.empty())
                m_nodes.back().strText = strName;
            continue;
        }
        if (nKind == XT_END)
        {
            if (!parents.empty())
                parents.pop_back();
            continue;
        }
        // Limits start tags only, as no other kind adds a level. WriteNode recurses once per level
        // and relies on this bound.
        if (nKind == XT_START && parents.size() >= static_cast<size_t>(MAX_DEPTH))
        {
            // Deeper nesting is refused: the parse stops as on a token error.
            bTooDeep = true;
            break;
        }

        // The table doubles when full, so a large file costs no more per
        // node than a small one.
        const int nIndex = static_cast<int>(m_nodes.size());
        m_nodes.emplace_back();
        // The references to the node and its parent are taken after the table has grown, and
        // nothing is added while they are in use.
        CXmlNode& node = m_nodes.back();
        node.nKind = nKind;
        node.strName = strName;
        if (!arrAttributes.IsEmpty())
            node.arrAttributes.Copy(arrAttributes);
        node.bTopLevel = parents.empty();
        if (!parents.empty())
        {
            CXmlNode& parent = m_nodes[static_cast<size_t>(parents.back())];
            // 0 can mean "no child" because the first node is added while nothing is open and so
            // is never a child. With the declaration at 0, <a><b/><c/></a> gives a=1, b=2, c=3: a
            // gets first child 2 and last child 3, and b gets next sibling 3.
            if (parent.nFirstChild == 0)
                parent.nFirstChild = nIndex;
            else
                m_nodes[static_cast<size_t>(parent.nLastChild)].nNextSibling = nIndex;
            parent.nLastChild = nIndex;
        }
        if (nKind == XT_START)
            parents.push_back(nIndex);
    }

    // The whole source was read, every element closed and a root seen.
    m_bComplete = !bTooDeep && (nResult == XML_SOURCE_ENDED || nResult == XML_TEXT_AT_END) && m_bAtEnd &&
                  parents.empty() && m_listOpen.IsEmpty() && HasRoot();
    // Also returned when the reading stopped early. The nodes read so far stay usable, but SaveAs
    // refuses them.
    return 0;
}

BOOL CXmlDocument::HasRoot() const
{
    for (const CXmlNode& node : m_nodes)
    {
        if (node.nKind == XT_START)
            return TRUE;
    }
    return FALSE;
}

int CXmlDocument::FindNode(const CStringArray& arrPath) const
{
    const INT_PTR nPath = arrPath.GetSize();
    if (nPath == 0)
        return 0;
    // The root is the first start tag in the table, and the first path entry must name it.
    int nCurrent = -1;
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].nKind == XT_START)
        {
            nCurrent = static_cast<int>(i);
            break;
        }
    }
    if (nCurrent < 0 || m_nodes[static_cast<size_t>(nCurrent)].strName != arrPath[0])
        return 0;
    for (INT_PTR nLevel = 1; nLevel < nPath; ++nLevel)
    {
        // Follows the first child with a matching name and does not come back to try a later one
        // of the same name.
        int nChild = m_nodes[static_cast<size_t>(nCurrent)].nFirstChild;
        while (nChild != 0 && m_nodes[static_cast<size_t>(nChild)].strName != arrPath[nLevel])
            nChild = m_nodes[static_cast<size_t>(nChild)].nNextSibling;
        if (nChild == 0)
            return 0;
        nCurrent = nChild;
    }
    return nCurrent;
}

int CXmlDocument::FindNode(std::initializer_list<LPCTSTR> path) const
{
    CStringArray arrPath;
    return FindNode(*MakePath(path, arrPath));
}

int CXmlDocument::GetValue(const CStringArray& arrPath, CString& strValue) const
{
    const int nIndex = FindNode(arrPath);
    // The caller's string keeps its old value when the path is not found.
    if (nIndex == 0)
        return 0;
    strValue = m_nodes[static_cast<size_t>(nIndex)].strText;
    return 1;
}

int CXmlDocument::GetValue(std::initializer_list<LPCTSTR> path, CString& strValue) const
{
    CStringArray arrPath;
    return GetValue(*MakePath(path, arrPath), strValue);
}

int CXmlDocument::SetValue(const CStringArray& arrPath, LPCTSTR lpszValue)
{
    const int nIndex = FindNode(arrPath);
    if (nIndex == 0)
        return 0;
    // Stored as plain text; the escaping happens in WriteNode.
    m_nodes[static_cast<size_t>(nIndex)].strText = lpszValue ? lpszValue : L"";
    return 1;
}

int CXmlDocument::SetValue(std::initializer_list<LPCTSTR> path, LPCTSTR lpszValue)
{
    CStringArray arrPath;
    return SetValue(*MakePath(path, arrPath), lpszValue);
}

int CXmlDocument::Save()
{
    if (m_strPath.IsEmpty())
        return SAVE_NO_PATH;
    // Works from a copy, because SaveAs closes and creates the file while it still uses the path
    // it was given.
    const CString strPath = m_strPath;
    return SaveAs(strPath);
}

int CXmlDocument::SaveAs(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return SAVE_NO_PATH;
    // Checked before anything is closed or created, so a partly read document cannot replace a
    // file.
    if (!m_bComplete)
        return SAVE_INCOMPLETE;
    Close();

    if (Create(lpszPath) != 0)
        return SAVE_CANNOT_WRITE;

    // Top-level nodes in table order: declaration, comments, the root and
    // anything after it.
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        if (m_nodes[i].bTopLevel)
            WriteNode(static_cast<int>(i));
    }
    Close();

    // Asked only after Close, which makes one check cover the writes of all nodes.
    if (WriteFailed())
        return PlaceFailed() ? SAVE_CANNOT_REPLACE : SAVE_CANNOT_WRITE;
    return 0;
}

void CXmlDocument::WriteNode(int nIndex)
{
    // Siblings in a loop, children by recursion (depth bounded by Parse).
    for (; nIndex >= 0 && nIndex < GetNodeCount();)
    {
        const CXmlNode& node = m_nodes[static_cast<size_t>(nIndex)];
        CStringArray arrItems;
        switch (node.nKind)
        {
        case XT_COMMENT:
            WriteComment(node.strName);
            break;
        case XT_DECLARATION:
        {
            CString strEncoding = L"encoding";
            // The string goes in as the attribute name and comes back as its value, or empty if
            // there is none.
            GetAttribute(node.arrAttributes, strEncoding);
            CString strStandalone = L"standalone";
            GetAttribute(node.arrAttributes, strStandalone);
            WriteDeclaration(strEncoding, strStandalone);
            break;
        }
        case XT_START:
            arrItems.Add(node.strName);
            for (INT_PTR i = 0; i < node.arrAttributes.GetSize(); ++i)
                arrItems.Add(node.arrAttributes[i]);
            WriteToken(arrItems, XT_START);
            // WriteText does not escape, so the text is escaped here. An element without text gets
            // a line break after its start tag instead.
            WriteText(node.strText.IsEmpty() ? CString(L"\r\n") : EscapeText(node.strText));
            if (node.nFirstChild != 0)
                WriteNode(node.nFirstChild);
            WriteEndTag(node.strName);
            break;
        default:
            arrItems.Add(node.strName);
            for (INT_PTR i = 0; i < node.arrAttributes.GetSize(); ++i)
                arrItems.Add(node.arrAttributes[i]);
            // The writer supplies the name of a meta tag itself, so only the attribute pairs may
            // remain.
            if (node.nKind == XT_META)
                arrItems.RemoveAt(0);
            WriteToken(arrItems, node.nKind);
            WriteText(L"\r\n");
            break;
        }
        // Top-level nodes are not linked as siblings, so the loop ends after one of them and
        // SaveAs moves on to the next.
        if (node.nNextSibling == 0)
            break;
        nIndex = node.nNextSibling;
    }
}
