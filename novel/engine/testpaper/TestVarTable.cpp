#include "TestVarTable.h"

#include <cmath>
#include <cwchar>

#include "DecimalText.h"

namespace {

const size_t kGrowth = 16;

// Calls fn(piece) for each piece of a "|"-separated list, empty pieces too.
template <typename Fn>
void ForEachPiece(LPCWSTR list, Fn fn)
{
    if (!list)
        return;
    for (LPCWSTR p = list;;)
    {
        LPCWSTR bar = wcschr(p, L'|');
        const int units = bar ? static_cast<int>(bar - p) : static_cast<int>(wcslen(p));
        if (!fn(CString(p, units)))
            return;
        if (!bar)
            return;
        p = bar + 1;
    }
}

// A variable's identifier as a look-up key: up to its first 0, at most all units.
std::wstring IdKey(const TestVar& v)
{
    return std::wstring(v.id, wcsnlen(v.id, kTestVarIdUnits));
}

bool HoldsValue(const TestVar& v, LPCWSTR text, int integer, double decimal)
{
    if (v.type == TVT_INTEGER || v.type == TVT_CHOICE || v.type == TVT_MARK || v.type == TVT_HIDDEN_INTEGER)
        return v.integer == integer;
    if (v.type == TVT_DECIMAL)
        return v.decimal == decimal;
    return v.text.Compare(text ? text : L"") == 0;
}

bool AnswerMatches(const TestVar& v, const CString& trimmedText, const CString& answer)
{
    if (IsIntegerType(v.type))
        return ReadDecimalInt(answer) == v.integer;
    if (v.type == TVT_DECIMAL)
        return std::fabs(ReadDecimalDouble(answer) - v.decimal) < 0.00001;
    return answer.Compare(trimmedText) == 0;
}

} // namespace

CTestVarTable::CTestVarTable()
{
    m_Vars.reserve(kGrowth);
}

void CTestVarTable::Clear()
{
    std::vector<TestVar>().swap(m_Vars);
    m_Vars.reserve(kGrowth);
    m_Index.clear();
    m_bGraded = FALSE;
    ++m_nGeneration;
}

int CTestVarTable::Find(LPCWSTR id) const
{
    if (!id || !id[0])
        return -1;
    const size_t units = wcsnlen(id, kTestVarIdUnits + 1);
    if (units > static_cast<size_t>(kTestVarIdUnits))
        return -1;
    const auto found = m_Index.find(std::wstring(id, units));
    return found == m_Index.end() ? -1 : found->second;
}

void CTestVarTable::Add(const TestVar& v)
{
    // The array grows by a share of its size, not by a fixed step: a paper
    // of many variables would copy the whole table again every few tags.
    m_Vars.push_back(v);
    m_Index.emplace(IdKey(v), static_cast<int>(m_Vars.size() - 1));
}

void CTestVarTable::RebuildIndex()
{
    m_Index.clear();
    for (size_t i = 0; i < m_Vars.size(); ++i)
        m_Index.emplace(IdKey(m_Vars[i]), static_cast<int>(i));
}

BOOL CTestVarTable::Get(int i, TestVar& v) const
{
    if (i < 0 || i >= GetCount())
        return FALSE;
    v = m_Vars[i];
    return TRUE;
}

BOOL CTestVarTable::Set(int i, const TestVar& v)
{
    if (i < 0 || i >= GetCount())
        return FALSE;
    const bool bRenamed = IdKey(m_Vars[i]) != IdKey(v);
    m_Vars[i] = v;
    // Rare: which variable comes first under each name may have changed.
    if (bRenamed)
        RebuildIndex();
    return TRUE;
}

int CTestVarTable::IsValueTaken(LPCWSTR list, LPCWSTR text, int integer, double decimal) const
{
    int taken = 0;
    ForEachPiece(list, [&](const CString& id) {
        const int i = Find(id);
        if (i < 0)
            return true;
        const TestVar& v = m_Vars[i];
        if (v.result != TEST_ANSWERED)
            return false;
        if (HoldsValue(v, text, integer, decimal))
        {
            taken = 1;
            return false;
        }
        return true;
    });
    return taken;
}

void CTestVarTable::Grade()
{
    if (m_bGraded)
        return;
    // By index: a variable's score targets are changed while the loop runs,
    // and a target graded later is graded from the value it has then.
    for (size_t i = 0; i < m_Vars.size(); ++i)
        if (!m_Vars[i].key.IsEmpty() && !m_Vars[i].scoreTargets.IsEmpty())
            GradeOne(m_Vars[i]);
    m_bGraded = TRUE;
    ++m_nGeneration;
}

void CTestVarTable::GradeOne(TestVar& v)
{
    float points = 0;
    if (v.result == TEST_UNANSWERED)
        v.result = TEST_MISSED;
    else if (v.type == TVT_POSITIONS)
    {
        int matching = 0;
        for (int k = 0; k < v.key.GetLength(); ++k)
            if (k < v.text.GetLength() && v.text[k] == v.key[k])
                ++matching;
        v.result = matching == 0 ? TEST_WRONG : matching == v.key.GetLength() ? TEST_RIGHT : TEST_PARTLY;
        points = static_cast<float>(matching) * v.score;
    }
    else
    {
        CString trimmed = v.text;
        trimmed.Trim();
        v.result = TEST_WRONG;
        ForEachPiece(v.key, [&](const CString& answer) {
            if (!AnswerMatches(v, trimmed, answer))
                return true;
            v.result = TEST_RIGHT;
            return false;
        });
        if (v.result == TEST_RIGHT)
            points = v.score;
    }
    AddToTargets(v, points);
}

void CTestVarTable::AddToTargets(const TestVar& v, float points)
{
    // Copied first: v may be one of its own targets.
    const CString targets = v.scoreTargets;
    ForEachPiece(targets, [&](const CString& id) {
        const int i = Find(id);
        if (i >= 0)
        {
            TestVar& target = m_Vars[i];
            target.decimal += points;
            // A target shows its value from now on; one already graded keeps
            // its grade, so its answer stays closed.
            if (!IsGradedResult(target.result))
                target.result = TEST_ANSWERED;
        }
        return true;
    });
}
