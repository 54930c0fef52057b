// Lays out plain text one page at a time inside the text rectangle and draws
// the last laid-out page: lines from left to right, or columns from right to
// left. Lines break by the Chinese rules (marks that may not begin or end a
// line), Latin words stay together, a line's spacing is squeezed to take one
// more character, and every broken line is justified to the full width.
#pragma once

#include <memory>
#include <string>

#include "AfxGdi.h"
#include "TextBox.h"
#include "TextMetrics.h"

// What the walk needs of the font: the advance of U+0020 .. U+00FF and of a
// full-width character along the line (its height in columns).
struct PagerMetrics
{
    int widths[kHalfWidthCount];
    int full;
};

// One line (column) of the laid-out page.
struct PagerLine
{
    int extra;    // pixels to spread over the line; negative squeezes it
    int position; // top of a line, x of a column
    int end;      // one past its last character, counted from the page start
};

class CTextPager : public CTextBox
{
public:
    static constexpr int kLineRecords = 1024;
    static constexpr int kMaxLines = kLineRecords - 1;

    CTextPager();
    CTextPager(const CTextPager&) = delete;
    CTextPager& operator=(const CTextPager&) = delete;

    // Takes the context's current font: its underline and strike-out are
    // drawn by the pager, so a copy without them is selected into the
    // context, and the widths are read from it.
    void SetFont(CSuperDC* pDC, int nLineStep, int nWordStep, int nParagraphStep, BOOL bVertical);
    void SetSteps(int nLineStep, int nWordStep, int nParagraphStep, BOOL bVertical);

    // Lays out the page that begins at `start` of a text of `length` units
    // (a zero unit inside it is a control character). Returns the page's
    // units when the page is full; 0 when the text ended on it, when the line
    // limit was reached, or without a drawing context.
    int LayOutPage(const WCHAR* text, int length, int start);
    // The same walk with the given metrics.
    int LayOutPage(const WCHAR* text, int length, int start, const PagerMetrics& metrics);

    void Draw() override;

    int GetLineCount() const { return m_nLines; }
    const PagerLine& GetLine(int k) const { return m_lines[k]; }
    const std::wstring& GetPageText() const { return m_page; }
    const PagerMetrics& GetMetrics() const { return m_metrics; }

private:
    struct Walk;

    int CharWidth(WCHAR c) const;
    // Advance of c along the line and what it adds to the squeezable room.
    int Advance(WCHAR c, int units, int& squeezable) const;
    // Advance of a character the break walks back over.
    int BackAdvance(WCHAR c) const;
    // Ends the current line where the walk cannot place the character at
    // walk.pos; returns the index where the next line begins.
    int BreakLine(Walk& walk);
    int Finish(const WCHAR* text, int start, int end, int result);

    // Line k holds the page text's units from nFrom up to nTo.
    void DrawLine(const PagerLine& line, int nFrom, int nTo);
    void DrawChar(int x, int y, const WCHAR* unit, int units, bool turned);
    void DrawDecoration(int line, int from, int to);

    int m_nLineStep = 0;
    int m_nWordStep = 0;
    int m_nParagraphStep = 0;
    BOOL m_bVertical = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bStrikeOut = FALSE;
    std::unique_ptr<CFont> m_pPlainFont; // selected into the context by SetFont
    PagerMetrics m_metrics{};
    int m_nCharHeight = 0; // for the decoration lines; the full advance when 0

    std::wstring m_page;
    WCHAR m_before = 0; // the unit before the page in the whole text, 0 at its start
    int m_nLines = 0;
    PagerLine m_lines[kLineRecords]{};
};
