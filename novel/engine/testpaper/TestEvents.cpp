/*
 * Turns the text of answer events into changes of test variables. The two parsers skip a prefix of
 * fixed length and split the rest at commas into an identifier and its arguments. ApplySetValue
 * and ApplyDialogAnswer then change only the TestVar they are given, so the caller must store it,
 * while ApplyWidgetValue finds and writes the table entry itself. All three refuse a graded
 * variable and set TEST_ANSWERED on success.
 */
#include "TestEvents.h"

#include "DecimalText.h"
#include "ValueInputFilter.h"

namespace {

// The text after the event prefix; empty for a shorter text.
CString EventRest(LPCWSTR eventText)
{
    // The prefix is skipped by length alone; its letters are not checked here.
    const CString text(eventText);
    return text.GetLength() > kEventPrefixUnits ? text.Mid(kEventPrefixUnits) : CString();
}

// Splits at the first comma; FALSE, with everything in `before`, without one.
BOOL SplitAtComma(const CString& text, CString& before, CString& after)
{
    const int comma = text.Find(L',');
    if (comma < 0)
    {
        before = text;
        after.Empty();
        return FALSE;
    }
    before = text.Left(comma);
    after = text.Mid(comma + 1);
    return TRUE;
}

bool IsTimeType(int type)
{
    return type == TVT_HOURS || type == TVT_MINUTES || type == TVT_CLOCK;
}

} // namespace

BOOL ParseEditEvent(LPCWSTR eventText, EditEventArgs& args)
{
    const CString rest = EventRest(eventText);
    // Cleared before the first return, so a failed parse leaves no values from an earlier event.
    args = EditEventArgs();
    if (rest.IsEmpty())
        return FALSE;
    CString lists;
    if (SplitAtComma(rest, args.id, lists))
        SplitAtComma(lists, args.listText, args.distinctList);
    // The list may be left out: "a,^b" after the prefix first puts "^b" in listText, and the
    // leading "^" moves it to distinctList.
    if (!args.listText.IsEmpty() && args.listText[0] == L'^')
    {
        args.distinctList = args.listText;
        args.listText.Empty();
    }
    return TRUE;
}

int IsDistinctValueTaken(const CTestVarTable& table, const CString& distinctList, LPCWSTR text, int integer,
                         double decimal)
{
    if (distinctList.IsEmpty() || distinctList[0] != L'^')
        return 0;
    return table.IsValueTaken(distinctList.Mid(1), text, integer, decimal);
}

BOOL ParseSetValueEvent(LPCWSTR eventText, SetValueArgs& args)
{
    const CString rest = EventRest(eventText);
    args = SetValueArgs();
    if (rest.IsEmpty())
        return FALSE;
    SplitAtComma(rest, args.id, args.value);
    return TRUE;
}

// The three time types share one dialog; for the others the type number is itself the kind, so the
// two numberings must stay in step.
int EditDialogKind(int type)
{
    return IsTimeType(type) ? VIK_TIME : type;
}

BOOL ApplySetValue(TestVar& v, const CString& value)
{
    if (IsGradedResult(v.result))
        return FALSE;
    const int n = ReadDecimalInt(value);
    switch (v.type)
    {
    case TVT_UPPER:
        v.text = value;
        v.text.MakeUpper();
        break;
    case TVT_LOWER:
        v.text = value;
        v.text.MakeLower();
        break;
    case TVT_DECIMAL:
        v.decimal = ReadDecimalDouble(value);
        break;
    case TVT_CHOICE:
        v.integer = n;
        v.text = ChoiceLetter(n);
        break;
    case TVT_LETTERS:
        // An empty value passes 0, which trims the set but toggles nothing.
        ToggleLetter(v.text, value.IsEmpty() ? 0 : value[0]);
        break;
    case TVT_MARK:
        v.integer = StepMark(v.integer, n);
        break;
    default:
        if (IsIntegerType(v.type))
            v.integer = n; // the time types keep their text
        else
            v.text = value;
        break;
    }
    v.result = TEST_ANSWERED;
    return TRUE;
}

// Unlike a set-value event, the dialog delivers the finished answer: a letter set is replaced, not
// toggled, and a mark is stored, not stepped.
BOOL ApplyDialogAnswer(TestVar& v, const CString& text, int integer, double decimal)
{
    if (IsGradedResult(v.result))
        return FALSE;
    if (v.type == TVT_INTEGER || v.type == TVT_MARK || v.type == TVT_HIDDEN_INTEGER)
        v.integer = integer;
    else if (v.type == TVT_DECIMAL)
        v.decimal = decimal;
    else if (v.type == TVT_CHOICE)
    {
        v.text = text;
        v.integer = integer;
    }
    else if (IsTimeType(v.type))
    {
        v.integer = integer;
        // The text is rebuilt from the seconds so that both agree: 3661 for TVT_CLOCK gives
        // "1:01:01".
        v.text = TimeText(v.type, integer);
    }
    else
        v.text = text;
    v.result = TEST_ANSWERED;
    return TRUE;
}

BOOL ApplyWidgetValue(CTestVarTable& table, LPCWSTR text)
{
    CString id, value;
    // Only the first comma separates, so "p,1,2" stores "1,2" in p.
    if (!SplitAtComma(CString(text), id, value))
        return FALSE;
    const int i = table.Find(id);
    TestVar v;
    if (!table.Get(i, v) || (v.type != TVT_HIDDEN && v.type != TVT_POSITIONS) || IsGradedResult(v.result))
        return FALSE;
    v.text = value;
    v.result = TEST_ANSWERED;
    return table.Set(i, v);
}

CString ScoreText(const CTestVarTable& table)
{
    TestVar v;
    CString text;
    // "%g" drops trailing zeros: 80.0 becomes "80" and 85.5 stays "85.5".
    if (table.Get(table.Find(L"%SCORE%"), v))
        text.Format(L"%g", v.decimal);
    return text;
}
