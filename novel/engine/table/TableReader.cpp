// The table file is walked token by token through a small state machine:
// seeking the sheet, in the sheet before its head, in the head, between
// cells, in a cell. Start and end tags drive it; empty-element tags count as
// neither, and the text token right after a value element's start tag is
// that element's value.
#include "TableReader.h"

#include <algorithm>

#include "XmlDamageReport.h"
#include "XmlFile.h"

namespace {

// The states come in the order listed, except that BETWEEN_CELLS and IN_CELL take turns, once for
// each cell.
enum WalkState
{
    SEEKING_SHEET,
    IN_SHEET,
    IN_HEAD,
    BETWEEN_CELLS,
    IN_CELL,
};

// Tag names match without regard to case, so a file written all in lower case is read too.
bool Named(const CString& strName, LPCTSTR lpszWanted)
{
    return strName.CompareNoCase(lpszWanted) == 0;
}

// Takes the tokens of one file in order and holds what was read so far: the head's values until
// the grid is built, then the cell being read. Nothing sets it back to its start, so a walk serves
// one file and one sheet.
class CSheetWalk
{
public:
    CSheetWalk(int sheet, int x, int y, CTableSink& sink) : m_nSheet(sheet), m_x(x), m_y(y), m_sink(sink) {}

    // False once the table has ended.
    bool Take(const CString& strName, int nKind)
    {
        // For a text token strName carries the text itself. It counts as a value only right after
        // a noted start tag, so line breaks between elements do nothing.
        if (nKind == XT_TEXT)
        {
            if (!m_strPending.IsEmpty())
                Value(m_strPending, strName);
            m_strPending.Empty();
            return true;
        }
        // Has to come before Start, which may note a new name. An element that closes with no text
        // token leaves its field as it was.
        m_strPending.Empty();
        if (nKind == XT_END && Named(strName, L"XTABLE"))
            return false;
        if (nKind == XT_START)
            return Start(strName);
        if (nKind == XT_END)
            return End(strName);
        return true;
    }

private:
    bool Start(const CString& strName)
    {
        switch (m_state)
        {
        case SEEKING_SHEET:
            // The counter moves only on SHEET tags, since && evaluates it after the name has
            // matched. With m_nSheet 1 the first SHEET compares 0 and is passed over, the second
            // compares 1 and is entered.
            if (Named(strName, L"SHEET") && m_nSeen++ == m_nSheet)
                m_state = IN_SHEET;
            break;
        case IN_SHEET:
            if (Named(strName, L"HEAD"))
            {
                m_nCols = m_nRows = 0;
                m_widths.clear();
                m_heights.clear();
                m_state = IN_HEAD;
            }
            break;
        case IN_HEAD:
            if (Named(strName, L"COLS") || Named(strName, L"ROWS") || Named(strName, L"WIDTH") ||
                Named(strName, L"HEIGHT"))
                m_strPending = strName;
            break;
        case BETWEEN_CELLS:
            if (Named(strName, L"CELL"))
            {
                // A fresh TableCell brings back the defaults, so nothing an earlier cell set
                // carries over.
                m_cell = TableCell();
                m_state = IN_CELL;
            }
            break;
        case IN_CELL:
            m_strPending = strName;
            break;
        }
        return true;
    }

    bool End(const CString& strName)
    {
        if (m_state == IN_HEAD && Named(strName, L"HEAD"))
        {
            // The grid waits for the head's end tag, so the four values may come in any order. A
            // refused grid stops the walk before a cell is read.
            if (!m_grid.Set(m_nCols, m_nRows, m_widths, m_heights))
                return false;
            m_state = BETWEEN_CELLS;
        }
        else if (m_state == BETWEEN_CELLS && Named(strName, L"SHEET"))
            return false;
        else if (m_state == IN_CELL && Named(strName, L"CELL"))
        {
            RECT rect;
            // A cell is handed over only at its end tag, when its values are in; one the file
            // breaks off inside never reaches the sink. A cell of negative type is held back but
            // still counted, which keeps later cells in their places.
            if (m_cell.type >= 0 && m_grid.Place(m_nCell, m_cell, m_x, m_y, rect))
                m_sink.OnCell(m_cell, rect);
            ++m_nCell; // cells past the grid are read and left out
            m_state = BETWEEN_CELLS;
        }
        return true;
    }

    void Value(const CString& strElement, const CString& strText)
    {
        const int n = ReadTableInteger(strText);
        if (m_state == IN_HEAD)
        {
            if (Named(strElement, L"COLS"))
                m_nCols = n;
            else if (Named(strElement, L"ROWS"))
                m_nRows = n;
            else if (Named(strElement, L"WIDTH"))
                m_widths = ReadTableList(strText);
            else if (Named(strElement, L"HEIGHT"))
                m_heights = ReadTableList(strText);
            return;
        }
        if (m_state != IN_CELL)
            return;
        TableCell& c = m_cell;
        struct IntField
        {
            LPCTSTR name;
            int TableCell::*field;
        };
        // Ties element names to the int members they fill, so a further number field needs only a
        // member with its default and a row here.
        static const IntField kInts[] = {
            {L"TYPE", &TableCell::type},           {L"BORDER", &TableCell::border},
            {L"ALIGN", &TableCell::align},         {L"UNITECOLS", &TableCell::uniteCols},
            {L"UNITEROWS", &TableCell::uniteRows}, {L"FONTSIZE", &TableCell::fontSize},
            {L"WEIGHT", &TableCell::weight},       {L"ITALIC", &TableCell::italic},
            {L"UNDERLINE", &TableCell::underline}, {L"STRIKOUT", &TableCell::strikeOut},
        };
        for (const IntField& f : kInts)
            if (Named(strElement, f.name))
            {
                c.*f.field = n;
                return;
            }
        if (Named(strElement, L"BACKCOLOR"))
            ReadColor(strText, c.backColor);
        else if (Named(strElement, L"FONTCOLOR"))
            ReadColor(strText, c.fontColor);
        else if (Named(strElement, L"TEXT"))
            c.text.assign(strText.GetString(), static_cast<size_t>(strText.GetLength()));
        else if (Named(strElement, L"FONTFACE"))
            c.face.assign(strText.GetString(), static_cast<size_t>(std::min(strText.GetLength(), kTableFaceUnits)));
    }

    static void ReadColor(const CString& strText, COLORREF& color)
    {
        const std::vector<int> v = ReadTableList(strText);
        // Fewer than three values leave the cell's default colour. Each part keeps its low eight
        // bits: 256 becomes 0 and -1 becomes 255.
        if (v.size() >= 3)
            color = RGB(v[0] & 0xFF, v[1] & 0xFF, v[2] & 0xFF);
    }

    const int m_nSheet;
    const int m_x, m_y;
    CTableSink& m_sink;
    WalkState m_state = SEEKING_SHEET;
    int m_nSeen = 0;
    CString m_strPending; // value element whose text comes next
    // Wider than the int the values are read as, so that COLS + 1 in the grid check cannot
    // overflow.
    long long m_nCols = 0, m_nRows = 0;
    std::vector<int> m_widths, m_heights;
    CTableGrid m_grid;
    TableCell m_cell;
    long long m_nCell = 0;
};

} // namespace

int ReadTableSheet(LPCTSTR lpszPath, int sheet, int x, int y, CTableSink& sink, LPCTSTR lpszSourceName)
{
    if (!lpszPath || !*lpszPath)
        return TABLE_NO_PATH;
    CXmlFile file;
    if (file.Open(lpszPath, lpszSourceName) != 0)
    {
        ReportXmlTagFault(file.GetFault());
        return TABLE_UNREADABLE;
    }
    if (file.GetVersion() != L"1.0")
        return TABLE_BAD_VERSION;
    if (file.GetEncoding().CompareNoCase(L"UTF-8") != 0)
        return TABLE_BAD_ENCODING;
    if (file.GetRootName().CompareNoCase(L"XTABLE") != 0)
        return TABLE_NOT_XTABLE;

    // From here on the result is TABLE_DRAWN even if the file breaks off, because cells may
    // already have reached the sink.
    CSheetWalk walk(sheet, x, y, sink);
    CString strName;
    CStringArray arrAttributes;
    for (;;)
    {
        int nKind = 0;
        const int nResult = file.NextElement(strName, arrAttributes, nKind);
        // This range test depends on the order of the reader's result codes.
        if (nResult >= CXmlFile::XML_ALREADY_AT_END && nResult <= CXmlFile::XML_TEXT_AT_END)
            break; // a file without its closing tag ends where it ends
        if (nResult != 0)
        {
            // A tag that cannot be parsed is told as every reader tells it;
            // the page shows the other damage.
            if (!ReportXmlTagFault(file.GetFault()) && !file.GetFault().IsTagFault())
                sink.OnTokenError(strName + L"\n" + file.DescribeError(nResult));
            break;
        }
        if (!walk.Take(strName, nKind))
            break;
    }
    return TABLE_DRAWN;
}
