// Keystroke filtering and result conversion of the value-input dialog.
#include "ValueInputFilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::string Narrow(const CString& text)
{
    // Narrows character by character, which keeps ASCII intact; the texts compared here are ASCII,
    // and narrow strings print readably in failures.
    return std::string(text.GetString(), text.GetString() + text.GetLength());
}

// A single-line field: keys are inserted at the caret ('\b' deletes the
// character before it) and every change runs through the filter, as the
// dialog does.
struct Field
{
    int kind;
    CString allowed;
    CString text;
    int caret = 0;
    // The last text the filter accepted. It is handed to the next call and must not be updated
    // after a refusal.
    CString last;

    Field(int nKind, LPCTSTR lpszCallerSet = L"") : kind(nKind), allowed(ValueInputAllowed(nKind, lpszCallerSet)) {}

    void Key(wchar_t key)
    {
        if (key == L'\b')
        {
            // Nothing stands before the caret, so the text stays as it is and the filter is not
            // run.
            if (caret == 0)
                return;
            text.Delete(caret - 1);
            --caret;
        }
        else
        {
            text.Insert(caret, key);
            ++caret;
        }
        ValueInputChange change;
        // The key is already in the text when the filter sees it. TRUE means the returned text and
        // caret must be taken over, for a refusal too; bAccepted tells the two apart. On FALSE the
        // change holds nothing to use.
        if (FilterValueInput(kind, allowed, text, caret, last, change))
        {
            text = change.strText;
            caret = change.nCaret;
            if (change.bAccepted)
                last = change.strText;
        }
    }
    Field& Type(const wchar_t* keys)
    {
        for (; *keys; ++keys)
            Key(*keys);
        return *this;
    }
};

struct TypingCase
{
    int kind;
    const wchar_t* callerSet;
    const wchar_t* keys;
    const wchar_t* shown;
    int caret;
};

// In a time, "3" becomes "3:" because no hour goes on from it, but deleting that colon must not
// bring it back. "25" stops at "2", while "2460" is accepted as "24:60"; in "1261" the final 1
// would make 61 minutes and is refused. For VIK_UPPER the caller's set is folded as well: with
// "abc" allowed, "abd" gives "AB".
const TypingCase kTyping[] = {
    {VIK_INTEGER, L"", L"12-", L"12", 2},     {VIK_INTEGER, L"", L"-", L"-", 1},
    {VIK_INTEGER, L"", L"-5", L"-5", 2},      {VIK_INTEGER, L"", L"a", L"", 0},
    {VIK_INTEGER_ALT, L"", L"7x8", L"78", 2}, {VIK_DECIMAL, L"", L"3.1.", L"3.1", 3},
    {VIK_DECIMAL, L"", L".", L"", 0},         {VIK_DECIMAL, L"", L"-.5", L"-.5", 3},
    {VIK_DECIMAL, L"", L"0.25", L"0.25", 4},  {VIK_TIME, L"", L"3", L"3:", 2},
    {VIK_TIME, L"", L"25", L"2", 1},          {VIK_TIME, L"", L"1261", L"12:6", 4},
    {VIK_TIME, L"", L"2460", L"24:60", 5},    {VIK_TIME, L"", L"12:61", L"12::6", 5},
    {VIK_TIME, L"", L"3\b", L"3", 1},         {VIK_TIME, L"", L"1a", L"1", 1},
    {VIK_UPPER, L"", L"abc", L"ABC", 3},      {VIK_UPPER, L"abc", L"abd", L"AB", 2},
    {VIK_LOWER, L"", L"ABC", L"abc", 3},      {VIK_TEXT, L"xyz", L"xay", L"xy", 2},
    {VIK_TEXT, L"", L"a-.:", L"a-.:", 4},     {VIK_FRACTION, L"0123456789/", L"1/2a", L"1/2", 3},
};

TEST(ValueInputFilter, TypingTable)
{
    for (const TypingCase& row : kTyping)
    {
        Field field(row.kind, row.callerSet);
        field.Type(row.keys);
        SCOPED_TRACE(std::to_string(row.kind) + " " + Narrow(row.keys));
        EXPECT_EQ(Narrow(field.text), Narrow(row.shown));
        EXPECT_EQ(field.caret, row.caret);
        // After accepted and refused keys alike, the remembered text must equal the visible one.
        EXPECT_EQ(Narrow(field.last), Narrow(row.shown));
    }
}

TEST(ValueInputFilter, RefusalPutsTheCaretWhereTheKeyWasTyped)
{
    Field field(VIK_INTEGER);
    field.Type(L"123");
    // Typing z here first gives "1z23" with the caret at 2. The refusal must bring back "123" and
    // caret 1, not the end of the text, so that the following 9 lands between 1 and 2.
    field.caret = 1;
    field.Key(L'z');
    EXPECT_EQ(Narrow(field.text), "123");
    EXPECT_EQ(field.caret, 1);
    field.Key(L'9');
    EXPECT_EQ(Narrow(field.text), "1923");
    EXPECT_EQ(field.caret, 2);
}

TEST(ValueInputFilter, NothingHappensWithTheCaretAtTheStart)
{
    ValueInputChange change;
    change.strText = L"untouched";
    // With the caret at 0 the call returns FALSE although x is not an allowed character, and the
    // change passed in stays untouched.
    EXPECT_FALSE(FilterValueInput(VIK_INTEGER, L"-0123456789", L"x", 0, L"", change));
    EXPECT_EQ(Narrow(change.strText), "untouched");
    // A caret past the end is taken as the end.
    EXPECT_TRUE(FilterValueInput(VIK_INTEGER, L"-0123456789", L"4", 9, L"", change));
    EXPECT_TRUE(change.bAccepted);
    EXPECT_EQ(change.nCaret, 1);
}

TEST(ValueInputFilter, AllowedCharactersByKind)
{
    // Text kinds and fractions use the caller's set, folded to the kind's own case for upper and
    // lower. The integer kind ignores "aB" and returns its fixed characters.
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_TEXT, L"aB")), "aB");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_UPPER, L"aB")), "AB");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_LOWER, L"aB")), "ab");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_INTEGER, L"aB")), "-0123456789");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_INTEGER_ALT, L"")), "-0123456789");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_DECIMAL, L"")), "-.0123456789");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_FRACTION, L"12")), "12");
    EXPECT_EQ(Narrow(ValueInputAllowed(VIK_TIME, L"")), ":0123456789");
    EXPECT_TRUE(IsEditValueKind(VIK_TIME));
    EXPECT_FALSE(IsEditValueKind(VIK_CHOICE));
    EXPECT_FALSE(IsEditValueKind(VIK_CHOICES));
    EXPECT_FALSE(IsEditValueKind(VIK_MARK));
}

struct ConvertCase
{
    int kind;
    const wchar_t* text;
    const wchar_t* value;
    int number;
    double decimal;
};

// 1:2:3 is 3600 + 120 + 3 = 3723 seconds, and 24:60 counts as 25 hours. Each oversized time part
// is limited to 99999, which keeps the sum within an int. An integer too large becomes INT_MAX,
// and a lone minus sign gives 0.
const ConvertCase kConvert[] = {
    {VIK_TIME, L"1:2:3", L"1:2:3", 3723, 0},
    {VIK_TIME, L"24:60", L"24:60", 24 * 3600 + 3600, 0},
    {VIK_TIME, L"", L"", 0, 0},
    {VIK_TIME, L"99999999999:99999999999:9999999999", L"99999999999:99999999999:9999999999",
     99999 * 3600 + 99999 * 60 + 99999, 0},
    {VIK_INTEGER, L"-42", L"-42", -42, 0},
    {VIK_INTEGER, L"99999999999", L"99999999999", INT_MAX, 0},
    {VIK_INTEGER_ALT, L"17", L"17", 17, 0},
    {VIK_INTEGER, L"-", L"-", 0, 0},
    {VIK_DECIMAL, L"3.25", L"3.25", -1, 3.25},
    {VIK_DECIMAL, L"-0.5", L"-0.5", -1, -0.5},
    {VIK_UPPER, L"abC", L"ABC", -1, 0},
    {VIK_LOWER, L"AbC", L"abc", -1, 0},
    {VIK_TEXT, L"AbC", L"AbC", -1, 0},
};

TEST(ValueInputFilter, ResultsOnOkTable)
{
    for (const ConvertCase& row : kConvert)
    {
        SCOPED_TRACE(std::to_string(row.kind) + " " + Narrow(row.text));
        CString value = row.text;
        // The -1 shows which kinds leave the number alone: decimal and text rows expect it back
        // unchanged.
        int number = -1;
        double decimal = 0;
        ConvertValueInput(row.kind, value, number, decimal);
        EXPECT_EQ(Narrow(value), Narrow(row.value));
        EXPECT_EQ(number, row.number);
        EXPECT_DOUBLE_EQ(decimal, row.decimal);
    }
}

} // namespace
