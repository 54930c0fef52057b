// Find and replace through the edit window's own dialogs, driven as a user
// does: the find text typed into the dialog, its buttons pressed.
#include "EditHostFixture.h"

#include "Resource.h"

using namespace editortest;
using testkit::WriteBytes;

namespace {

// Drives the edit window's find and replace dialogs and checks the text and selection they leave.
// A test loads its text through OpenText, which puts the caret at the start, then sends the menu
// command and gets the dialog back by looking for a visible window of this thread that holds a
// telltale control. Buttons, boxes and fields are then worked by messages to that dialog, and the
// results are read from the text window. Positions are the control's own, where a line break
// counts as one character.
struct DialogSearch
{
    int marker;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match is kept. The visibility test matters
// because a hidden dialog would still hold its controls.
BOOL CALLBACK FindDialog(HWND hWnd, LPARAM lParam)
{
    DialogSearch* search = reinterpret_cast<DialogSearch*>(lParam);
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, search->marker))
    {
        search->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

class FindReplace : public EditHost
{
protected:
    void OpenText(const std::string& text)
    {
        WriteBytes(m_dir / L"page.txt", text);
        ASSERT_NE(nullptr, Open(0));
        ASSERT_EQ(1, OpenFile(m_dir / L"page.txt"));
        ::SetFocus(TextWnd());
        // Searches start from the selection, so the expected positions in the tests count on the
        // caret being at 0.
        Select(0, 0);
    }

    // The visible dialog that holds the control.
    HWND Dialog(int marker)
    {
        DialogSearch search = {marker, nullptr};
        // Only windows of the calling thread are listed, so the dialog must run on the test's own
        // thread. With no match, found keeps its null.
        EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The span button tells this dialog from Replace, which has none: a later test relies on a
    // null answer here while Replace shows.
    HWND ShowFind()
    {
        m_edit->SendMessage(WM_COMMAND, ID_EDIT_FIND, 0);
        return Dialog(IDC_MARKUP_FIND_SPAN);
    }

    HWND ShowReplace()
    {
        m_edit->SendMessage(WM_COMMAND, ID_EDIT_REPLACE, 0);
        return Dialog(IDC_MARKUP_REPLACE_ALL);
    }

    // The command goes straight to the dialog and would arrive even with the button disabled, so
    // tests of the enabled state ask IsWindowEnabled instead.
    static void Press(HWND dialog, int id)
    {
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }

    // BM_SETCHECK sends the dialog no click notice, so a ticked box takes effect only if its state
    // is read when a button is pressed.
    static void Tick(HWND dialog, int id, bool on)
    {
        ::SendDlgItemMessageW(dialog, id, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // Typed into a combo's edit field: the change is told as typing tells it.
    static void TypeInto(HWND dialog, int id, const wchar_t* text)
    {
        ::SetDlgItemTextW(dialog, id, text);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    }

    std::wstring Selected()
    {
        long start = 0, end = 0;
        Selection(start, end);
        return Text().size() ? SelectedRange(start, end) : L"";
    }

    std::wstring SelectedRange(long start, long end)
    {
        // EM_GETTEXTRANGE also writes a closing null, hence the extra character; its answer leaves
        // the null out and the resize cuts it off. For 7 to 8 the buffer holds two characters and
        // one is returned. Pass real positions with end not below start, not the -1 that means "to
        // the end".
        std::wstring text(static_cast<size_t>(end - start) + 1, L'\0');
        TEXTRANGEW range = {{start, end}, &text[0]};
        const LRESULT n = ::SendMessageW(TextWnd(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
        text.resize(static_cast<size_t>(n));
        return text;
    }
};

TEST_F(FindReplace, FindNextSelectsTheNextMatchAndALineBreakMark)
{
    OpenText("one two\r\nthree two");
    HWND find = ShowFind();
    ASSERT_NE(nullptr, find);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(find, IDC_MARKUP_FIND_NEXT))); // nothing to find yet
    ::SetDlgItemTextW(find, IDC_MARKUP_FIND_TEXT, L"two");
    // Plain SetDlgItemTextW is enough in this dialog: the button follows without the
    // CBN_EDITCHANGE that TypeInto sends.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(find, IDC_MARKUP_FIND_NEXT)));
    Press(find, IDC_MARKUP_FIND_NEXT);
    long start = 0, end = 0;
    Selection(start, end);
    EXPECT_EQ(4, start);
    EXPECT_EQ(7, end);
    Press(find, IDC_MARKUP_FIND_NEXT);
    Selection(start, end);
    // "one two" fills 0 to 6, the break is 7 and "three " takes 8 to 13, so the second "two"
    // starts at 14; counting CR and LF apart would give 15.
    EXPECT_EQ(14, start);
    EXPECT_TRUE(m_boxes.Texts().empty());
    // The search does not wrap round to the match at 4: it reports once and leaves the selection
    // alone.
    Press(find, IDC_MARKUP_FIND_NEXT);
    EXPECT_EQ(1u, m_boxes.Texts().size()); // not found
    Selection(start, end);
    EXPECT_EQ(14, start); // the selection stays

    Select(0, 0);
    ::SetDlgItemTextW(find, IDC_MARKUP_FIND_TEXT, L"^p");
    Press(find, IDC_MARKUP_FIND_NEXT);
    Selection(start, end);
    EXPECT_EQ(7, start); // the break is one character in the control
    EXPECT_EQ(8, end);
}

TEST_F(FindReplace, WholeWordAndMatchCaseNarrowFinding)
{
    OpenText("Cat concat cat");
    HWND find = ShowFind();
    ASSERT_NE(nullptr, find);
    ::SetDlgItemTextW(find, IDC_MARKUP_FIND_TEXT, L"cat");
    Tick(find, IDC_MARKUP_MATCH_CASE, true);
    Press(find, IDC_MARKUP_FIND_NEXT);
    long start = 0, end = 0;
    Selection(start, end);
    // Match case passes over "Cat" at 0, and the next "cat" is the tail of "concat", which starts
    // at 4.
    EXPECT_EQ(7, start);
    Select(0, 0);
    // Match case stays ticked; without it "Cat" at 0 would be a whole-word match too.
    Tick(find, IDC_MARKUP_WHOLE_WORD, true);
    Press(find, IDC_MARKUP_FIND_NEXT);
    Selection(start, end);
    EXPECT_EQ(11, start);
}

TEST_F(FindReplace, SpanFindsATagWithin128Characters)
{
    // 206 characters up to its ">", too long for a span, so the search must skip this opening and
    // take the short tag right after it.
    const std::string distant = "<FONT" + std::string(200, 'x') + ">";
    OpenText(distant + "<FONT s=1> and <B>");
    HWND find = ShowFind();
    ASSERT_NE(nullptr, find);
    ::SetDlgItemTextW(find, IDC_MARKUP_FIND_TEXT, L"<FONT*>");
    Press(find, IDC_MARKUP_FIND_SPAN);
    long start = 0, end = 0;
    Selection(start, end);
    EXPECT_EQ(static_cast<long>(distant.size()), start);
    EXPECT_EQ(L"<FONT s=1>", SelectedRange(start, end));
    // Without a star the span button finds the text itself.
    ::SetDlgItemTextW(find, IDC_MARKUP_FIND_TEXT, L"<B");
    Press(find, IDC_MARKUP_FIND_SPAN);
    Selection(start, end);
    EXPECT_EQ(L"<B", SelectedRange(start, end));
}

TEST_F(FindReplace, TheSelectionBecomesTheFindTextUpToItsLimit)
{
    const std::string line(70, 'a');
    OpenText(line);
    Select(0, 64);
    HWND replace = ShowReplace();
    ASSERT_NE(nullptr, replace);
    // Larger than the whole 70-character line, so a shortened result can only come from the dialog
    // and not from this buffer.
    WCHAR text[128] = {};
    ::GetDlgItemTextW(replace, IDC_MARKUP_FIND_TEXT, text, 128);
    EXPECT_STREQ(L"", text); // 64 characters are too many for Replace
    ::SendMessageW(replace, WM_COMMAND, IDCANCEL, 0);
    Select(0, 63);
    replace = ShowReplace();
    ::GetDlgItemTextW(replace, IDC_MARKUP_FIND_TEXT, text, 128);
    EXPECT_EQ(63u, wcslen(text));
    // While one dialog shows, neither command opens the other.
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_FIND, 0);
    EXPECT_EQ(nullptr, Dialog(IDC_MARKUP_FIND_SPAN));
    ::SendMessageW(replace, WM_COMMAND, IDCANCEL, 0);
    // The same 64 characters that Replace refused are accepted by Find.
    Select(0, 64);
    HWND find = ShowFind();
    ASSERT_NE(nullptr, find);
    ::GetDlgItemTextW(find, IDC_MARKUP_FIND_TEXT, text, 128);
    EXPECT_EQ(64u, wcslen(text));
}

TEST_F(FindReplace, ReplaceFindsFirstThenReplacesEachFoundText)
{
    OpenText("a-b-c");
    HWND replace = ShowReplace();
    ASSERT_NE(nullptr, replace);
    TypeInto(replace, IDC_MARKUP_FIND_TEXT, L"-");
    ::SetDlgItemTextW(replace, IDC_MARKUP_REPLACE_TEXT, L"+^p");
    // The selection is still empty, so the first press only finds the "-" at 1 and changes
    // nothing.
    Press(replace, IDC_MARKUP_REPLACE);
    EXPECT_EQ(L"a-b-c", Text());
    Press(replace, IDC_MARKUP_REPLACE);
    EXPECT_EQ(L"a+\r\nb-c", Text());
    long start = 0, end = 0;
    Selection(start, end);
    // Each replacement moves on to the next match, which is why the third press replaces at once
    // with no search press between.
    EXPECT_EQ(L"-", SelectedRange(start, end));
    Press(replace, IDC_MARKUP_REPLACE);
    EXPECT_EQ(L"a+\r\nb+\r\nc", Text());
    EXPECT_TRUE(Modified());
    // The same texts went into the histories once.
    EXPECT_EQ(1, ::SendDlgItemMessageW(replace, IDC_MARKUP_FIND_TEXT, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(1, ::SendDlgItemMessageW(replace, IDC_MARKUP_REPLACE_TEXT, CB_GETCOUNT, 0, 0));
    // A new find text adds a second entry, and Find Next records it just as Replace does.
    TypeInto(replace, IDC_MARKUP_FIND_TEXT, L"c");
    Press(replace, IDC_MARKUP_FIND_NEXT);
    EXPECT_EQ(2, ::SendDlgItemMessageW(replace, IDC_MARKUP_FIND_TEXT, CB_GETCOUNT, 0, 0));
}

TEST_F(FindReplace, ReplaceAllDoublesLineBreaksAndCountsThemIgnoringTheBoxes)
{
    OpenText("one\r\ntwo\r\nthree One");
    HWND replace = ShowReplace();
    ASSERT_NE(nullptr, replace);
    TypeInto(replace, IDC_MARKUP_FIND_TEXT, L"^p");
    ::SetDlgItemTextW(replace, IDC_MARKUP_REPLACE_TEXT, L"^p^p");
    Press(replace, IDC_MARKUP_REPLACE_ALL);
    // Each of the two original breaks is doubled once; breaks just put in are not searched again,
    // or the replacing would not end.
    EXPECT_EQ(L"one\r\n\r\ntwo\r\n\r\nthree One", Text());
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, m_boxes.Texts()[0].find(L"2"));
    EXPECT_TRUE(Modified());

    // Whole word and match case do not apply: exact text only.
    m_boxes.Clear();
    Tick(replace, IDC_MARKUP_MATCH_CASE, false);
    // "ne" stands only inside "one" and "One", so a whole-word search would change nothing; both
    // being changed shows that the box is ignored.
    Tick(replace, IDC_MARKUP_WHOLE_WORD, true);
    TypeInto(replace, IDC_MARKUP_FIND_TEXT, L"ne");
    ::SetDlgItemTextW(replace, IDC_MARKUP_REPLACE_TEXT, L"NE");
    Press(replace, IDC_MARKUP_REPLACE_ALL);
    EXPECT_EQ(L"oNE\r\n\r\ntwo\r\n\r\nthree ONE", Text());
    // Undo takes the whole replacement back.
    ::SetFocus(TextWnd());
    m_edit->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    // One undo takes back both "NE" changes, while the line breaks doubled by the earlier Replace
    // All stay.
    EXPECT_EQ(L"one\r\n\r\ntwo\r\n\r\nthree One", Text());
}

TEST_F(FindReplace, AnEmptyFindTextDisablesTheButtons)
{
    OpenText("abc");
    HWND replace = ShowReplace();
    ASSERT_NE(nullptr, replace);
    // The change notice is sent for empty text too, so the buttons are set by the same path as
    // when "b" is typed below.
    TypeInto(replace, IDC_MARKUP_FIND_TEXT, L"");
    for (int id : {IDC_MARKUP_FIND_NEXT, IDC_MARKUP_REPLACE, IDC_MARKUP_REPLACE_ALL})
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(replace, id))) << id;
    TypeInto(replace, IDC_MARKUP_FIND_TEXT, L"b");
    for (int id : {IDC_MARKUP_FIND_NEXT, IDC_MARKUP_REPLACE, IDC_MARKUP_REPLACE_ALL})
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(replace, id))) << id;
}

} // namespace
