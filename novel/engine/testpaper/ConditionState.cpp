/*
 * Tracks which branch of nested conditions is shown as tags arrive in page order. DoConditionTag
 * picks the handler by tag name; IF goes one level deeper, ENDIF comes back, and IF and ELSEIF may
 * call Compare to test a variable from the table. The handlers share m_States and m_nLevel, where
 * slot 0 is the text outside any IF. Nesting errors are collected as bits by Report and drained by
 * TakeProblem. Reset must run before each walk, or the levels and reported problems of the last
 * one carry over.
 */
#include "ConditionState.h"

#include <cmath>
#include <cwchar>

namespace {

bool Is(const WCHAR* name, const WCHAR* expected)
{
    return wcscmp(name, expected) == 0;
}

bool Satisfies(const CString& comp, double d, int value)
{
    if (comp == L"=")
        return d == value;
    if (comp == L"<")
        return d < value;
    if (comp == L">")
        return d > value;
    if (comp == L"<=" || comp == L"=<")
        return d <= value;
    if (comp == L">=" || comp == L"=>")
        return d >= value;
    if (comp == L"!=" || comp == L"<>" || comp == L"><")
        return d != value;
    // An unknown or missing operator makes the condition false, so a later ELSE can still be
    // taken.
    return false;
}

} // namespace

LPCWSTR TestProblemText(int problem)
{
    switch (problem)
    {
    case TEST_PROBLEM_TOO_MANY_IF:
        return L"Too many IF control!";
    case TEST_PROBLEM_ENDIF:
        return L"ENDIF Error!";
    default:
        return L"";
    }
}

void CConditionState::Reset()
{
    for (int& state : m_States)
        state = SHOWN;
    m_nLevel = 0;
    m_Pending = 0;
    m_HandedOut = 0;
}

int CConditionState::DoConditionTag(const TagRecord& tag, const CTestVarTable& table)
{
    if (Is(tag.name, L"IF"))
        DoIf(tag, table);
    else if (Is(tag.name, L"ELSEIF"))
        DoElseIf(tag, table);
    else if (Is(tag.name, L"ELSE"))
        DoElse();
    else if (Is(tag.name, L"ENDIF"))
        DoEndIf();
    else
        return -1;
    return 0;
}

void CConditionState::DoIf(const TagRecord& tag, const CTestVarTable& table)
{
    if (++m_nLevel == kConditionLevels)
    {
        m_nLevel = kConditionLevels - 1;
        Report(TEST_PROBLEM_TOO_MANY_IF);
    }
    // A hidden parent forces SKIPPED without a test, so no ELSE inside it can show text. That is
    // why IsShown needs to look at the current level only.
    if (m_States[m_nLevel - 1] != SHOWN)
        m_States[m_nLevel] = SKIPPED;
    else
        Compare(tag, table);
}

void CConditionState::DoElseIf(const TagRecord& tag, const CTestVarTable& table)
{
    // The top level belongs to no IF: a stray ELSEIF or ELSE there would
    // hide the rest of the spread.
    if (m_nLevel == 0)
        return;
    // Once a branch has been shown, the state is SHOWN here and becomes SKIPPED, so at most one
    // branch of an IF is taken.
    if (m_States[m_nLevel] != PENDING)
        m_States[m_nLevel] = SKIPPED;
    else
        Compare(tag, table);
}

void CConditionState::DoElse()
{
    if (m_nLevel == 0)
        return;
    m_States[m_nLevel] = m_States[m_nLevel] == PENDING ? SHOWN : SKIPPED;
}

void CConditionState::DoEndIf()
{
    m_States[m_nLevel] = SHOWN;
    if (m_nLevel == 0)
        Report(TEST_PROBLEM_ENDIF);
    else
        --m_nLevel;
}

void CConditionState::Compare(const TagRecord& tag, const CTestVarTable& table)
{
    CString id, comp;
    int value = 0;
    ForHandledAttributes(tag, [&](const TagAttribute& a) {
        if (Is(a.name, L"ID"))
            id = a.value;
        else if (Is(a.name, L"VALUE"))
            value = a.integer;
        else if (Is(a.name, L"COMP"))
            comp = a.value;
    });
    // PENDING is set before the lookup, so an unknown variable counts as a false condition.
    m_States[m_nLevel] = PENDING;
    TestVar v;
    if (!table.Get(table.Find(id), v))
        return;
    // A decimal loses its fraction towards zero before the test: 2.9 compares as 2, and so
    // satisfies "=" with VALUE 2.
    const double d = v.type == TVT_DECIMAL ? std::trunc(v.decimal) : static_cast<double>(v.integer);
    if (Satisfies(comp, d, value))
        m_States[m_nLevel] = SHOWN;
}

void CConditionState::Report(int problem)
{
    const unsigned bit = 1u << problem;
    if (!(m_HandedOut & bit))
        m_Pending |= bit;
}

// Hands out one problem per call, lowest number first, so call it until it returns
// TEST_PROBLEM_NONE.
int CConditionState::TakeProblem()
{
    for (int problem = TEST_PROBLEM_TOO_MANY_IF; problem <= TEST_PROBLEM_ENDIF; ++problem)
    {
        const unsigned bit = 1u << problem;
        if (m_Pending & bit)
        {
            m_Pending &= ~bit;
            m_HandedOut |= bit;
            return problem;
        }
    }
    return TEST_PROBLEM_NONE;
}
