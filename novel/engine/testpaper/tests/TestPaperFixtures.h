// Small helpers of the test-paper tests: tags from text and variables by name.
#pragma once

#include <memory>

#include "PageMarkup.h"
#include "TestTags.h"
#include "TestVarTable.h"

inline std::unique_ptr<TagRecord> Tag(const wchar_t* text)
{
    std::unique_ptr<TagRecord> record(new TagRecord);
    ParseTag(text, *record);
    return record;
}

inline void Declare(CTestVarTable& table, const wchar_t* varTag)
{
    ReadVarTag(*Tag(varTag), table);
}

inline TestVar VarOf(const CTestVarTable& table, const wchar_t* id)
{
    TestVar v;
    table.Get(table.Find(id), v);
    return v;
}

// Stores v under the id, declaring it when needed.
inline void Put(CTestVarTable& table, const wchar_t* id, TestVar v)
{
    SetTestVarId(v, id);
    const int i = table.Find(id);
    if (i < 0)
        table.Add(v);
    else
        table.Set(i, v);
}

inline TestVar Answered(int type, const wchar_t* text, int integer = 0, double decimal = 0)
{
    TestVar v;
    v.type = type;
    v.text = text;
    v.integer = integer;
    v.decimal = decimal;
    v.result = TEST_ANSWERED;
    return v;
}
