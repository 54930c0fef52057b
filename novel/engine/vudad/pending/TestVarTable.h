// Temporary stand-in until the test-variable library lands.
#pragma once
#include <vector>
#include "TestVar.h"
// Stores copies of variables in the order added, duplicates included. Get and Set check the index,
// so the -1 from Find makes them return FALSE and change nothing. Clear and Grade raise the
// generation; Add and Set leave it.
class CTestVarTable {
public:
    void Clear() { m_v.clear(); ++m_gen; }
    int Find(LPCWSTR) const { return -1; }
    void Add(const TestVar& v) { m_v.push_back(v); }
    BOOL Get(int i, TestVar& v) const { if (i < 0 || i >= (int)m_v.size()) return FALSE; v = m_v[i]; return TRUE; }
    BOOL Set(int i, const TestVar& v) { if (i < 0 || i >= (int)m_v.size()) return FALSE; m_v[i] = v; return TRUE; }
    int IsValueTaken(LPCWSTR, LPCWSTR, int, double) const { return 0; }
    void Grade() { ++m_gen; }
    BOOL IsGraded() const { return FALSE; }
    int GetCount() const { return (int)m_v.size(); }
    int Generation() const { return m_gen; }
private:
    std::vector<TestVar> m_v; int m_gen = 0;
};
