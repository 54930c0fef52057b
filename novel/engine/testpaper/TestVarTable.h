// The variables of one test paper, in the order the page declares them, and
// their grading.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "TestVar.h"

class CTestVarTable
{
public:
    CTestVarTable();

    // Removes every variable and clears the graded flag.
    void Clear();
    // Index of the first variable whose identifier is exactly id; -1 for an
    // empty id or one longer than an identifier can be. Looked up by name:
    // a paper of many variables asks once per tag while it is laid out.
    int Find(LPCWSTR id) const;
    void Add(const TestVar& v);
    // Whole records out and in; FALSE for an index outside the table.
    BOOL Get(int i, TestVar& v) const;
    BOOL Set(int i, const TestVar& v);
    int GetCount() const { return static_cast<int>(m_Vars.size()); }

    // 1 when an answered, ungraded variable of the "|"-separated list already
    // holds the value; a listed variable without an answer ends the check
    // with 0.
    int IsValueTaken(LPCWSTR list, LPCWSTR text, int integer, double decimal) const;

    // Grades every variable with a key and score targets and adds the
    // scores to the targets; once only, until the next Clear.
    void Grade();
    BOOL IsGraded() const { return m_bGraded; }

    // Changes on Clear and on grading: whoever holds an index across a modal
    // dialog compares it to know the table was not emptied or graded meanwhile.
    int Generation() const { return m_nGeneration; }

private:
    void GradeOne(TestVar& v);
    void AddToTargets(const TestVar& v, float points);
    void RebuildIndex();

    std::vector<TestVar> m_Vars;
    // Identifier -> index of the first variable that has it.
    std::unordered_map<std::wstring, int> m_Index;
    BOOL m_bGraded = FALSE;
    int m_nGeneration = 0;
};
