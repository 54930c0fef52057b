// The layout walk of a page view: places the characters of a page text line
// by line with the Chinese line-breaking rules, runs the tag handlers, cuts
// the text into spreads and draws a spread through a sink. Its subjects are
// in files of their own (PageLayout.cpp names them); what it asks of its
// view goes through CLayoutHooks.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BookInfo.h"
#include "LayoutHooks.h"
#include "LayoutSink.h"
#include "LayoutTypes.h"
#include "PageGeometry.h"
#include "PageMarkup.h"
#include "PageResources.h"
#include "PatternText.h"
#include "TextCursor.h"
#include "TextMetrics.h"

const int kMaxPageRecords = 8192;
const int kMaxSpreads = 8190;
const int kMaxPageEnds = 8189; // ENDPAGE tags a picture book may cut at
const int kPageEndTagLimit = 1024;
const int kNoSpread = -10;
const int kTagTextLimit = 1020;

class CPageLayout
{
public:
    explicit CPageLayout(CTextMetrics& metrics);
    virtual ~CPageLayout();
    CPageLayout(const CPageLayout&) = delete;
    CPageLayout& operator=(const CPageLayout&) = delete;

    // ---- document
    void SetText(const std::wstring& text); // whole page text, type word included
    // The same, taking the text over: a book's text is tens of megabytes.
    void SetText(std::wstring&& text);
    const std::wstring& GetText() const { return m_Text; }
    void SetHeadOptions(int format, int punctuation, LPCWSTR coverBk);
    void SetFacePairs(const std::vector<std::pair<std::wstring, std::wstring>>& pairs);
    const std::vector<std::pair<std::wstring, std::wstring>>& GetFacePairs() const { return m_FacePairs; }
    void SetResources(CPageResources* resources) { m_pResources = resources; }
    void SetFoldPicture(const CPagePicture* fold) { m_pFold = fold; }
    void SetDrawSink(CLayoutSink* sink) { m_pDrawSink = sink; }
    // Where the layout's questions to its view go; null for none (every
    // hook's default).
    void SetHooks(CLayoutHooks* hooks) { m_pHooks = hooks; }
    void CloseDocument();

    CBookInfo m_Book;

    // ---- layout walk
    int LayOutText(const WCHAR* text, int start, const RECT& rect, BOOL draw, BOOL first);
    void DrawRun(int x, int y, const WCHAR* text, int first, int last, int extra);
    // The room a text takes on the line; a text of page markup (MARKUP)
    // takes none for its tags.
    SIZE MeasureText(const WCHAR* text, CTextCursor::Mode mode = CTextCursor::PLAIN);
    // The current font's underline and strike-out over the stretch from
    // `from` to `to` along the line at pen (x, y).
    void DrawDecoration(int x, int y, int from, int to);
    void ApplyFont();
    void ResetLayoutState();

    // ---- pagination and drawing
    void Paginate();
    void GoToPage(int hostIndex);
    void DrawPage(BOOL first);
    // Picture-book pages: the text is cut only at ENDPAGE tags, and each
    // page is one full-size page laid out afresh from the default state.
    void PaginateAtPageEnds();
    void DrawFullPage(BOOL first);
    // A picture-book page drawn from a text of its own: spreadText gives it
    // when the page is about to be laid out (after the background and the
    // patterns before), and the walk starts at its first character.
    void DrawFullPageOf(const std::function<std::wstring()>& spreadText, BOOL first);
    // The characters of a spread, from its start to the next spread's start.
    std::wstring SpreadText(int spread) const;
    int FindSpreadOfOffset(int offset) const;
    bool HasCover() const { return m_Book.m_Info.Cover[0] != 0; }
    int GetSpreadCount() const { return static_cast<int>(m_Records.size()); }
    const std::vector<PageRecord>& GetRecords() const { return m_Records; }
    int GetCurrentPage() const { return m_nCurrentPage; }
    int GetCurrentSpread() const { return m_nCurrentSpread; }
    void ForgetLastDrawn() { m_nLastDrawn = kNoSpread; }
    // No spread drawn since the text was cut into spreads: the draw sink
    // holds nothing of the book yet.
    bool HasDrawnSpread() const { return m_nLastDrawn != kNoSpread; }
    // The background of the current spread (the first one while there is
    // none) into the draw sink, without the spread's text.
    void DrawPageBackground();
    std::wstring ExpandPattern(const std::wstring& pattern, int spread) const;

    // ---- state and collections
    LayoutState m_State;
    int m_nCellWidth = 0;
    int m_nCharHeight = 0;
    int m_Widths[kHalfWidthCount] = {};
    bool m_bPageFullTest = true;
    bool m_bLayoutEnabled = true;
    int m_nFormat = 0;
    int m_nPunctuation = 1;
    std::wstring m_CoverBk = L"255,255,233";

    std::vector<std::wstring> m_Titles;
    std::vector<std::wstring> m_Parts;
    std::vector<LabelEntry> m_Labels;
    BackgroundRecord m_Backgrounds[kBackgroundRecords];
    int m_nBackgroundCount = 0;

    int FindLabel(LPCWSTR name) const; // spread, or -1

    // Problems met during a walk, reported once after it.
    std::vector<std::wstring> m_Problems;

protected:
    CLayoutHooks& Hooks() { return m_pHooks ? *m_pHooks : m_NoHooks; }
    void DrawBackground();
    void DrawPattern(bool before);
    void DrawCover();

    // A tag's class and id: the layout's table, then the view's hooks.
    int LookupTag(const WCHAR* tagText, TagRecord& record, int& id);
    // The layout's own tag handlers; -1 for a tag it has none for.
    int DoTag(const TagRecord& record, int id, const WCHAR* text, int index, int& x, int& y, const RECT& rect,
              BOOL draw, BOOL first);

    bool NoteMode() const { return m_nFormat == 1 && m_nPunctuation == 0; }
    CLayoutSink& Sink() { return *m_pSink; }
    void FlushProblems();
    // DrawPage and DrawFullPage: what comes before and after the text.
    bool BeginDraw(BOOL first);
    void EndDraw(BOOL first);
    void DrawBlankPage();

    // Tag handlers.
    void DoFontTag(const TagRecord& record);
    void DoBackgroundTag(const TagRecord& record);
    void DoPositionTag(const TagRecord& record, int& x, int& y, const RECT& rect);
    void DoTitleTag(const TagRecord& record);
    void DoPageTag(const TagRecord& record);
    void DoAlignTag(const TagRecord& record, const WCHAR* text, int index, int& x, int& y, const RECT& rect);
    void DoDrawTextTag(const TagRecord& record);
    void DoGraphicsTag(const TagRecord& record, int x, int y, const RECT& rect);
    void DoFractionTag(const TagRecord& record, int& x, int& y, BOOL draw);
    void DoLabelTag(const TagRecord& record);
    // Places a note as two half-size lines: `chars` holds the unit index of
    // each of its counted characters, then the index of its end. True when
    // the page is full and the note continues on the next page.
    bool PlaceNote(const WCHAR* text, const std::vector<int>& chars, int& x, int& y, const RECT& rect,
                   bool forceColumn);

    std::wstring m_Text;
    std::vector<PageRecord> m_Records;
    int m_nCurrentPage = 0;
    int m_nCurrentSpread = -1;
    int m_nLastDrawn = kNoSpread;
    int m_nPaginatingSpread = 0;
    CLayoutSink* m_pSink;
    CLayoutSink* m_pDrawSink = nullptr;
    CPageResources* m_pResources = nullptr;
    const CPagePicture* m_pFold = nullptr;
    CLayoutHooks* m_pHooks = nullptr;
    CLayoutHooks m_NoHooks;

private:
    struct FontKey
    {
        std::wstring face;
        LONG height, width, weight;
        BYTE italic;
        bool operator<(const FontKey& o) const;
    };
    // The layout walk in its steps (PageLayout.cpp explains them).
    struct Walk;
    void FlushRun(Walk& w, int last, int extra);
    void StartRun(Walk& w, int at);
    void NewLine(Walk& w, int next, int advance);
    bool IsPageFull(const Walk& w, int t) const;
    bool ScanTag(Walk& w, int& t, int& result);
    // opensPage: nothing but tags comes before the note on this page.
    bool ScanNote(Walk& w, int& t, bool opensPage);
    // The note whose brace is at `open`: where it ends and its characters.
    struct NoteIndex
    {
        const WCHAR* text = nullptr; // the page text it was read from; null when none
        int open = -1;
        int close = 0;          // its closing brace, or the end of the text
        std::vector<int> chars; // unit index of each counted character, then close
    };
    const NoteIndex& IndexNote(const Walk& w, int open);
    void PlaceChar(Walk& w, const TextChar& c);
    int LineLimit(const Walk& w) const;
    bool Overflows(const Walk& w) const;
    int BreakLine(Walk& w, int t, int penBefore);
    int FindBreak(Walk& w, int t, int penBefore);
    int EndOfWordIfItFits(const CTextCursor& cur, int t, int room, int& width) const;
    void ClampFontToPage(FontSettings& font) const;

    int Advance(WCHAR c, bool full) const; // width without steps
    int HalfWidth(WCHAR c) const { return m_Widths[c - kHalfWidthFirst]; }
    int TabAdvance() const { return 8 * (m_State.wordStep / 2) + 8 * m_Widths[0]; }

    CTextMetrics& m_Metrics;
    CMeasureSink m_MeasureSink;
    std::unique_ptr<TagRecord> m_pTag;
    std::wstring m_TagText;
    std::map<FontKey, std::array<int, kHalfWidthCount>> m_WidthCache;
    std::vector<std::pair<std::wstring, std::wstring>> m_FacePairs;
    // The last note read from the page text: the pages that one long note
    // fills go on with it from here, not by reading it all again each.
    NoteIndex m_Note;
    NoteIndex m_OtherNote; // a note of another text (a pattern), read each time
};
