// The source panes in a real window of this process, with the engine's
// language module as the resource module: text set, typed and undone as a
// user would, colours read back from the control.
#include <gtest/gtest.h>

#include "AfxWin.h"
#include "BookRichEx.h"
#include "Pump.h"
#include "Resource.h"
#include "TempFiles.h"

namespace {

// Gives each test its own parent window, while the language module is loaded once for the whole
// suite. The pane itself comes from Make, which a test calls before it uses m_pane. A test may
// leave Make out and create a different control under m_parent.
class SourcePane : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_language = LoadLibraryW((testkit::BinFolder() + L"Language\\en_US\\rAdaze.dll").c_str());
        ASSERT_NE(nullptr, s_language);
        AfxSetResourceHandle(s_language);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"pane", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr,
                                      nullptr));
    }

    void TearDown() override
    {
        // The handle is null when the test never called Make. The child goes before its parent.
        if (m_pane.m_hWnd)
            m_pane.DestroyWindow();
        m_parent.DestroyWindow();
    }

    void Make()
    {
        ASSERT_TRUE(m_pane.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | 0x400,
                                  CRect(0, 0, 580, 360), &m_parent, IDC_MARKUP_TEXT));
    }

    // Reads the colour by selecting the one character at pos, so it moves the selection: a test
    // that checks the caret must do so before calling this, and one that goes on editing must set
    // the caret again.
    COLORREF ColourAt(long pos)
    {
        m_pane.SetSel(pos, pos + 1);
        CHARFORMAT2W cf = {};
        cf.cbSize = sizeof(cf);
        m_pane.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
        return cf.crTextColor;
    }

    // Line breaks come back as two characters here but count as one in the positions given to
    // SetSel and ColourAt, so an index into this string is not a position in the control.
    std::wstring Text()
    {
        CString text = m_pane.GetWholeText();
        return std::wstring(text);
    }

    // Typed at the caret, one character message each.
    void Type(const wchar_t* keys)
    {
        // SendMessage returns after the pane has handled the character, so any recolouring done in
        // that handler is finished before the next key arrives.
        for (const wchar_t* p = keys; *p; ++p)
            m_pane.SendMessage(WM_CHAR, *p, 1);
    }

    static HMODULE s_language;
    CWnd m_parent;
    CBookRichEx m_pane;
};

HMODULE SourcePane::s_language = nullptr;

const SyntaxColours kColours = SyntaxColours::Defaults();

// The free blocks of the process heap, where the rich-edit control keeps its
// text.
size_t FreeHeapBlocks()
{
    // A zeroed entry makes HeapWalk start at the first block, and the lock keeps other threads
    // from changing the heap during the walk. An entry that is neither busy, a region header nor
    // an uncommitted range is a free block.
    HANDLE heap = GetProcessHeap();
    PROCESS_HEAP_ENTRY entry = {};
    size_t n = 0;
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        if (!(entry.wFlags & (PROCESS_HEAP_ENTRY_BUSY | PROCESS_HEAP_REGION | PROCESS_HEAP_UNCOMMITTED_RANGE)))
            ++n;
    HeapUnlock(heap);
    return n;
}

struct SlotCase
{
    long pos;
    int slot;
};

TEST_F(SourcePane, SettingATextColoursEveryPartOfItsTags)
{
    Make();
    // The first break is at 24 and the second at 30. The > at 20 sits inside quotes and does not
    // end the tag, which closes at 23. The < at 27 has no end on its line, so the rest of that
    // line is UNCLOSED. ABC is no known name and stays PLAIN between coloured brackets.
    m_pane.SetText(L"NOVBOOK<head name=\"x>y\">\r\na < b\r\n<ABC>\x4E2D{}");
    EXPECT_EQ(L"NOVBOOK<HEAD name=\"x>y\">\r\na < b\r\n<ABC>\x4E2D{}", Text());
    // Positions in the control count a line break once.
    const SlotCase cases[] = {
        {0, SyntaxColours::PLAIN},     {7, SyntaxColours::BRACKET},  {8, SyntaxColours::KEYWORD},
        {12, SyntaxColours::TAG},      {18, SyntaxColours::VALUE},   {20, SyntaxColours::VALUE},
        {23, SyntaxColours::BRACKET},  {25, SyntaxColours::PLAIN},   {27, SyntaxColours::UNCLOSED},
        {29, SyntaxColours::UNCLOSED}, {31, SyntaxColours::BRACKET}, {32, SyntaxColours::PLAIN},
        {35, SyntaxColours::BRACKET},  {36, SyntaxColours::PLAIN},
    };
    for (const SlotCase& c : cases)
        EXPECT_EQ(kColours.slot[c.slot], ColourAt(c.pos)) << c.pos;
}

TEST_F(SourcePane, ShortNamesAreExpandedWhenTheTextIsSet)
{
    Make();
    m_pane.SetText(L"x\r\n<f s=12>");
    // The expansion lengthens the text, and the colours must follow the new text: x is at 0, the
    // break at 1, the bracket at 2 and the expanded name starts at 3.
    EXPECT_EQ(L"x\r\n<FONT s=12>", Text());
    EXPECT_EQ(kColours.slot[SyntaxColours::KEYWORD], ColourAt(3));
}

TEST_F(SourcePane, TypingOnAMiddleLineColoursThatLine)
{
    Make();
    m_pane.SetText(L"first\r\nx\r\nlast");
    // The first line takes 0 to 4, its break 5 and x 6, so 7 is just after x. Ten typed characters
    // move the caret to 17, and the last line then starts at 18.
    m_pane.SetSel(7, 7);
    Type(L"<font s=1>");
    EXPECT_EQ(L"first\r\nx<FONT s=1>\r\nlast", Text());
    long start = 0, end = 0;
    m_pane.GetSel(start, end);
    EXPECT_EQ(17, start); // the caret stays after what was typed
    EXPECT_EQ(17, end);
    EXPECT_EQ(kColours.slot[SyntaxColours::BRACKET], ColourAt(7));
    EXPECT_EQ(kColours.slot[SyntaxColours::KEYWORD], ColourAt(8));
    EXPECT_EQ(kColours.slot[SyntaxColours::TAG], ColourAt(13));
    EXPECT_EQ(kColours.slot[SyntaxColours::PLAIN], ColourAt(18)); // the last line as it was
}

TEST_F(SourcePane, TypingOnTheFirstOrLastLineLeavesItsColours)
{
    Make();
    m_pane.SetText(L"first\r\nmiddle\r\nlast");
    m_pane.SetSel(0, 0);
    Type(L"<font>");
    m_pane.SetSel(m_pane.GetTextLength(), m_pane.GetTextLength());
    Type(L"<font>");
    // Unlike on a middle line, the typed name is not upper-cased here, and its first letter at
    // position 1 stays PLAIN.
    EXPECT_EQ(L"<font>first\r\nmiddle\r\nlast<font>", Text());
    EXPECT_EQ(kColours.slot[SyntaxColours::PLAIN], ColourAt(1));
}

TEST_F(SourcePane, OneUndoTakesBackATypedCharacterAndItsColouring)
{
    Make();
    m_pane.SetText(L"a\r\nbc\r\nd");
    // Drops what SetText may have left to undo, so that the single undo below can take back
    // nothing but the typing.
    m_pane.EmptyUndoBuffer();
    m_pane.SetSel(3, 3); // a line break counts once in the control
    Type(L"<");
    EXPECT_EQ(L"a\r\nb<c\r\nd", Text());
    EXPECT_EQ(kColours.slot[SyntaxColours::UNCLOSED], ColourAt(3));
    // ColourAt left the typed character selected; this puts the caret back behind it, as after
    // typing.
    m_pane.SetSel(4, 4);
    EXPECT_TRUE(m_pane.UndoEdit());
    EXPECT_EQ(L"a\r\nbc\r\nd", Text());
    long start = 0, end = 0;
    m_pane.GetSel(start, end);
    // The undo must leave a bare caret, not a selection left over from the colouring.
    EXPECT_EQ(start, end);
}

TEST_F(SourcePane, NewColoursColourTheWholeTextAgain)
{
    Make();
    m_pane.SetText(L"plain <FONT>");
    SyntaxColours colours = kColours;
    colours.slot[SyntaxColours::PLAIN] = RGB(10, 20, 30);
    colours.slot[SyntaxColours::KEYWORD] = RGB(40, 50, 60);
    // No text is set again after this call, so the new colours must reach characters already in
    // the pane: p at 0 and the F of the name at 7.
    m_pane.SetColours(colours);
    EXPECT_EQ(RGB(10, 20, 30), ColourAt(0));
    EXPECT_EQ(RGB(40, 50, 60), ColourAt(7));
    EXPECT_EQ(L"plain <FONT>", Text());
    SyntaxColours back;
    m_pane.GetColours(back);
    EXPECT_EQ(RGB(40, 50, 60), back.slot[SyntaxColours::KEYWORD]);
}

TEST_F(SourcePane, APlainPaneHasTheEditorDefaults)
{
    // This is the base control, not the fixture's m_pane, so Make is not called and TearDown does
    // not destroy it; the test does that itself while the parent still exists.
    CBookRich plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 100), &m_parent, IDC_MARKUP_TEXT));
    EXPECT_EQ(static_cast<DWORD>(ENM_SELCHANGE), plain.GetEventMask());
    EXPECT_GE(plain.SendMessage(EM_GETLIMITTEXT), 0x7FFFFFFF);
    // The tag keeps its lower case and the braces come back as written: the plain pane changes
    // nothing in its text.
    plain.SetText(L"<font>{x}\r\n\x4E2D");
    EXPECT_STREQ(L"<font>{x}\r\n\x4E2D", plain.GetWholeText());
    plain.DestroyWindow();
}

// Every free block left between the control's live ones is searched by
// each later allocation: a coloured replace-all over 1 MB of short lines
// once took twenty seconds that way, after opening had left three free
// blocks a line.
TEST_F(SourcePane, WholeTextsGoInWithoutLeavingTheHeapFullOfHoles)
{
    Make();
    const int kLines = 1000;
    CString text;
    for (int i = 0; i < kLines; ++i)
        text.AppendFormat(L"<FONT COLOR=\"0,0,128\">%d the quick brown fox\r\n", i);
    // Counted after the text is built, so that the blocks freed while it grew are not charged to
    // the pane.
    const size_t before = FreeHeapBlocks();
    ASSERT_TRUE(m_pane.SetText(text));
    text.Replace(L"fox", L"cat");
    ASSERT_TRUE(m_pane.ReplaceAllText(text));
    const size_t after = FreeHeapBlocks();
    // Allows fewer than 100 new free blocks for 1000 lines, after both a first load and a full
    // replacement. A single hole left per line would already be ten times too many.
    EXPECT_LT(after, before + kLines / 10) << before;
    EXPECT_EQ(std::wstring(text), Text());
}

TEST_F(SourcePane, AnEmptyTextIsSetPlain)
{
    Make();
    m_pane.SetText(L"<FONT>");
    // The coloured tag set first makes sure the empty text really replaces something.
    m_pane.SetText(L"");
    EXPECT_EQ(L"", Text());
    EXPECT_EQ(0, m_pane.GetTextLength());
}

} // namespace
