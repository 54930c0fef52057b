// Draws the cells of a table file into the page engine's drawing context:
// fill, the six borders, and the text at the context's text quality. The
// context's font and text colour are given back when the painter goes.
#pragma once

#include <memory>

#include "TableReader.h"

class CSuperDC;
class CLogFont;

class CTablePainter : public CTableSink
{
public:
    explicit CTablePainter(CSuperDC& dc);
    ~CTablePainter() override;
    CTablePainter(const CTablePainter&) = delete;
    CTablePainter& operator=(const CTablePainter&) = delete;

    void OnCell(const TableCell& cell, const RECT& rect) override;
    void OnTokenError(const CString& strToken) override;
    // The first token error of the walk (empty when none).
    const CString& GetTokenError() const { return m_strTokenError; }

    void DrawCell(const TableCell& cell, const RECT& rect);

private:
    void DrawBorder(const BorderStroke& stroke);
    void DrawText(const TableCell& cell, const RECT& rect);
    void SelectCellFont(const LOGFONTW& lf);

    CSuperDC& m_dc;
    HGDIOBJ m_hOldFont = nullptr; // the context's font before the first cell font
    COLORREF m_crOldText;
    std::unique_ptr<CLogFont> m_pFont;
    CString m_strTokenError;
};
