/*
 * Reads category records from sort.xml and builds a tree control from them. Loading goes through
 * the file twice, once to count records and size the table, once to fill it. Filling is a
 * recursion between AddNode and AddChildren that follows each record's sort list, while FillState
 * carries the path and the item total through it. Book counts of classes must be added after
 * loading and before filling, since the fill sums them on its way back up and stores the sums in
 * the inner categories.
 */
#include "CategoryTable.h"

#include "LanguageTable.h"
#include "XmlDamageReport.h"
#include "XmlFile.h"

#include <cstdio>
#include <new>

namespace {

// Every record of sort.xml ends with "</ui>": the bytes "/ui" are counted to
// size the table before the file is parsed.
int CountRecordEnds(FILE* pFile)
{
    int nCount = 0;
    // The state outlives each block, so a "/ui" split between two reads of 8192 bytes is still
    // counted. A longer name beginning with "ui" counts as well, which only leaves spare records
    // with id 0 at the end, and those are no roots.
    int nMatched = 0;
    char buffer[8192];
    size_t nRead;
    while ((nRead = fread(buffer, 1, sizeof(buffer), pFile)) > 0)
    {
        for (size_t i = 0; i < nRead; ++i)
        {
            const char c = buffer[i];
            if (c == '/')
                nMatched = 1;
            else if (nMatched == 1 && c == 'u')
                nMatched = 2;
            else if (nMatched == 2 && c == 'i')
            {
                ++nCount;
                nMatched = 0;
            }
            else
                nMatched = 0;
        }
    }
    return nCount;
}

// One item of a sort list: a single identifier or an inclusive range.
struct SortItem
{
    int nFirst;
    // Stays 0 for a single identifier, where it is not looked at.
    int nLast;
    BOOL bRange;
};

// "100, 200-205,,10001" gives the single 100, the range 200 to 205 and the single 10001; blank
// items are dropped. Text that is no number becomes 0 through _wtoi.
std::vector<SortItem> ParseSortList(const CString& strSort)
{
    std::vector<SortItem> items;
    int nStart = 0;
    while (nStart <= strSort.GetLength())
    {
        int nComma = strSort.Find(L',', nStart);
        // The end of the string stands in for the last comma, which puts nStart one past the
        // length and ends the loop.
        if (nComma < 0)
            nComma = strSort.GetLength();
        CString strItem = strSort.Mid(nStart, nComma - nStart);
        strItem.Trim();
        if (!strItem.IsEmpty())
        {
            // The search starts at the second character, so a leading minus belongs to the number:
            // "-5" is a single item, not a range.
            const int nDash = strItem.Find(L'-', 1);
            if (nDash > 0)
                items.push_back({_wtoi(strItem.Left(nDash)), _wtoi(strItem.Mid(nDash + 1)), TRUE});
            else
                items.push_back({_wtoi(strItem), 0, FALSE});
        }
        nStart = nComma + 1;
    }
    return items;
}

} // namespace

CCategoryTable::CCategoryTable() = default;

CCategoryTable::~CCategoryTable() = default;

int CCategoryTable::Load()
{
    CString strCode;
    {
        CLanguageTable table;
        table.GetLanguageCode(strCode);
    }
    // The code becomes part of a path, so it is checked before the folder is built. Clearing the
    // records keeps the previous language's categories from staying after a failure.
    if (!CLanguageTable::IsPlainCode(strCode))
    {
        m_records.clear();
        return LOAD_CANNOT_OPEN;
    }
    return LoadFile(CLanguageTable::LanguageFolder(strCode) + L"sort.xml");
}

// When ReadRecords refuses the file, the table already holds its counted but blank records, so the
// result and not GetCount tells whether loading worked.
int CCategoryTable::LoadFile(LPCTSTR lpszPath)
{
    m_records.clear();
    FILE* pFile = lpszPath ? _wfopen(lpszPath, L"rb") : nullptr;
    if (!pFile)
        return LOAD_CANNOT_OPEN;
    const int nRecords = CountRecordEnds(pFile);
    fclose(pFile);
    if (nRecords == 0)
        return LOAD_NO_CATEGORY;
    try
    {
        m_records.resize(static_cast<size_t>(nRecords));
    }
    catch (const std::bad_alloc&)
    {
        return LOAD_NO_MEMORY;
    }
    return ReadRecords(lpszPath);
}

// After the header checks the result is LOAD_OK even if a later token fails: records filled so far
// are kept and the rest have their default values.
int CCategoryTable::ReadRecords(LPCTSTR lpszPath)
{
    CXmlFile xml;
    if (xml.Open(lpszPath) != 0)
    {
        ReportXmlTagFault(xml.GetFault());
        return LOAD_NOT_XML;
    }
    if (xml.GetVersion() != L"1.0")
        return LOAD_BAD_VERSION;
    if (xml.GetEncoding().CompareNoCase(L"UTF-8") != 0)
        return LOAD_BAD_ENCODING;
    if (xml.GetRootName() != L"Categories")
        return LOAD_BAD_ROOT;

    // Stands before the first record until a "ui" tag opens one; a field met earlier than that
    // ends the reading.
    int nCurrent = -1;
    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    // A token error shows the last token read with the file and what is
    // wrong, once for a damaged file.
    for (;;)
    {
        if (const int nResult = xml.NextElement(strName, arrAttributes, nKind))
        {
            ReportXmlFault(xml.GetFault(), strName);
            break;
        }
        if (nKind == XT_END && strName == L"Categories")
            break;
        if (nKind != XT_START)
            continue;
        if (strName == L"ui")
        {
            // The table is never grown here. If 3 record ends were counted, a fourth opening tag
            // makes the index 3 and stops the loop before it can be used.
            if (++nCurrent >= GetCount())
                break;
            continue;
        }
        if (strName != L"id" && strName != L"name" && strName != L"sort")
            continue;
        if (nCurrent < 0)
            break;
        // The next token overwrites strName, so the field's name is kept aside to choose the
        // member afterwards.
        const CString strField = strName;
        if (const int nResult = xml.NextElement(strName, arrAttributes, nKind))
        {
            ReportXmlFault(xml.GetFault(), strName);
            break;
        }
        if (nKind != XT_TEXT)
            continue;
        CategoryRecord& record = m_records[static_cast<size_t>(nCurrent)];
        if (strField == L"id")
            record.nId = _wtoi(strName);
        else if (strField == L"name")
            record.strName = strName.Left(kMaxNameLength);
        else
            record.strSort = strName;
    }
    return LOAD_OK;
}

int CCategoryTable::FillTree(CTreeCtrl& tree, BOOL bSkipEmpty)
{
    tree.DeleteAllItems();
    m_nCycles = 0;
    m_nCycleId = 0;
    if (m_records.empty())
        return 0;
    // One state serves all roots, so the limit on items holds for the whole tree and not for each
    // root.
    FillState state = {&tree, bSkipEmpty, {}, 0};
    for (int i = 0; i < GetCount(); ++i)
    {
        if (IsRoot(m_records[static_cast<size_t>(i)].nId))
            AddNode(i, TVI_ROOT, state);
    }
    ReportCycles();
    return 1;
}

// Starts with its own item total, but leaves the cycle count of the last FillTree in place and
// adds to it, without showing a message.
int CCategoryTable::AddSubtree(int nIndex, CTreeCtrl& tree, HTREEITEM hParent, BOOL bSkipEmpty)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    FillState state = {&tree, bSkipEmpty, {}, 0};
    return AddNode(nIndex, hParent, state);
}

// Returns the books in the node's subtree, which the parent adds to its own sum. A node left out
// as an empty class or by the item limit returns 0.
int CCategoryTable::AddNode(int nIndex, HTREEITEM hParent, FillState& state)
{
    CategoryRecord& record = m_records[static_cast<size_t>(nIndex)];
    if (state.bSkipEmpty && IsBookClass(record.nId) && record.nBookCount == 0)
        return 0;
    if (state.nItems >= kMaxTreeItems)
        return 0;
    HTREEITEM hItem = state.pTree->InsertItem(record.strName, 1, 0, hParent, TVI_LAST);
    ++state.nItems;
    state.pTree->SetItemData(hItem, static_cast<DWORD_PTR>(record.nId));
    if (IsBookClass(record.nId))
        return record.nBookCount;
    if (record.strSort.IsEmpty())
        return 0;

    // The path holds only the open ancestors, so a category may stand below several parents but
    // not below itself.
    state.path.push_back(nIndex);
    const int nSum = AddChildren(nIndex, hItem, state);
    state.path.pop_back();
    // Whether a category is empty is known only after its children were tried, so it is inserted
    // first and removed here. Its insertion still counts towards kMaxTreeItems.
    if (state.bSkipEmpty && nSum == 0)
        state.pTree->DeleteItem(hItem);
    // The sum replaces the old count, so filling again does not double it: classes with 2 and 3
    // books give 5 each time. A class reached twice within the subtree is counted twice.
    m_records[static_cast<size_t>(nIndex)].nBookCount = nSum;
    return nSum;
}

int CCategoryTable::AddChildren(int nIndex, HTREEITEM hItem, FillState& state)
{
    // A child already on the path would insert its own ancestors below
    // itself without end: it is left out and the file reported once.
    auto addChild = [&](int nChild) -> int {
        // With the path 0, 4 a child with index 0 is refused. The id kept for the message is that
        // of the category whose list names the child, and only the first such one.
        for (int nOnPath : state.path)
        {
            if (nOnPath == nChild)
            {
                ++m_nCycles;
                if (m_nCycleId == 0)
                    m_nCycleId = m_records[static_cast<size_t>(nIndex)].nId;
                return 0;
            }
        }
        return AddNode(nChild, hItem, state);
    };

    int nSum = 0;
    const std::vector<SortItem> items = ParseSortList(m_records[static_cast<size_t>(nIndex)].strSort);
    for (const SortItem& item : items)
    {
        if (!item.bRange)
        {
            const int nChild = FindRecord(item.nFirst);
            if (nChild >= 0)
                nSum += addChild(nChild);
            continue;
        }
        // Scanning the records tolerates gaps in the range and inserts in file order: 100-103 over
        // records 103 and 101 gives 103 first. A reversed range such as 105-101 matches nothing.
        for (int i = 0; i < GetCount(); ++i)
        {
            const int nId = m_records[static_cast<size_t>(i)].nId;
            if (nId >= item.nFirst && nId <= item.nLast)
                nSum += addChild(i);
        }
    }
    return nSum;
}

void CCategoryTable::ReportCycles() const
{
    if (m_nCycles == 0)
        return;
    CString strText;
    strText.Format(L"sort.xml: category %d lists itself or a category above it; that entry is left out.", m_nCycleId);
    AfxMessageBox(strText, MB_OK);
}

// With duplicate ids the first record wins; a later one is reached only by the scans that go by
// index, for roots and ranges.
int CCategoryTable::FindRecord(int nId) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_records[static_cast<size_t>(i)].nId == nId)
            return i;
    }
    return -1;
}

// Ids without a record are ignored. Loading again replaces the records and so starts all counts at
// 0.
void CCategoryTable::AddBookCount(int nId)
{
    const int nIndex = FindRecord(nId);
    if (nIndex >= 0)
        ++m_records[static_cast<size_t>(nIndex)].nBookCount;
}

int CCategoryTable::GetBookCount(int nId) const
{
    const int nIndex = FindRecord(nId);
    return nIndex >= 0 ? m_records[static_cast<size_t>(nIndex)].nBookCount : 0;
}
