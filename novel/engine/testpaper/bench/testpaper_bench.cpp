// Test-paper figures: grading a paper of 1000 answered variables, and
// expanding the VAR tags of a spread that shows 200 of them.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchClock.h"
#include "PageMarkup.h"
#include "TestTags.h"
#include "TestEvents.h"
#include "TestVarTable.h"
#include "VarExpander.h"

namespace {

// 1000 answered variables of the graded types, each scoring to "%SCORE%",
// and the score variable last, so every target lookup walks the table.
CTestVarTable AnsweredPaper(int count)
{
    CTestVarTable table;
    const int types[] = {3, 4, 0, 10, 6, 8};
    for (int i = 0; i < count; ++i)
    {
        TestVar v;
        CString id;
        id.Format(L"Q%d", i);
        SetTestVarId(v, id);
        v.type = types[i % 6];
        v.key = v.type == 10 ? L"ABCDEFGH" : v.type == 0 ? L"alpha| beta|gamma" : L"1|2|3.5";
        v.scoreTargets = L"%SCORE%|TOTAL";
        v.score = 2;
        v.result = i % 10 == 9 ? TEST_UNANSWERED : TEST_ANSWERED;
        v.text = v.type == 10 ? L"ABDCEFGH" : L" gamma ";
        v.integer = i % 4;
        v.decimal = 3.5;
        table.Add(v);
    }
    TestVar score;
    SetTestVarId(score, L"%SCORE%");
    score.type = 4;
    table.Add(score);
    SetTestVarId(score, L"TOTAL");
    table.Add(score);
    return table;
}

double GradeMs()
{
    std::vector<double> runs;
    for (int run = 0; run < 15; ++run)
    {
        CTestVarTable table = AnsweredPaper(1000);
        const double start = benchkit::NowMs();
        table.Grade();
        runs.push_back(benchkit::NowMs() - start);
    }
    return benchkit::Median(runs);
}

// A spread's text: 200 answer fields in sentences of Chinese text with
// font changes between them.
CString SpreadText(int fields)
{
    CString text;
    for (int i = 0; i < fields; ++i)
    {
        text.AppendFormat(L"<FONT S=16>%d. \u8BF7\u586B\u5199\u7B54\u6848\u5E76\u68C0\u67E5\u4E00\u904D</FONT>", i + 1);
        text.AppendFormat(L"<VAR ID=Q%d TYPE=%d ML=6 KEY=\"1|2\" DESVAR=%%SCORE%%>\u3002\r\n", i, i % 2 ? 0 : 5);
    }
    return text;
}

double ExpandMs()
{
    CTestVarTable table;
    TestSettings settings;
    settings.pictures[TEST_PICTURE_RIGHT].file = L"right.bmp";
    for (int i = 0; i < 200; ++i)
    {
        TestVar v;
        CString id;
        id.Format(L"Q%d", i);
        SetTestVarId(v, id);
        v.type = i % 2 ? 0 : 5;
        v.text = L"a<b \"c\"";
        v.result = i % 3 ? TEST_ANSWERED : TEST_RIGHT;
        table.Add(v);
    }
    const CString text = SpreadText(200);
    std::vector<double> runs;
    int length = 0;
    for (int run = 0; run < 15; ++run)
    {
        const double start = benchkit::NowMs();
        const CString expanded = ExpandVarTags(text, table, settings);
        runs.push_back(benchkit::NowMs() - start);
        length = expanded.GetLength();
    }
    return length > text.GetLength() ? benchkit::Median(runs) : -1;
}

// Laying out a paper declares each VAR tag's variable, looking its name up
// first: the same work on n and on 10 n tags shows how it grows.
double DeclareMs(int count)
{
    std::vector<CString> texts(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        texts[static_cast<size_t>(i)].Format(L"VAR ID=Q%d TYPE=3 ML=6 KEY=1", i);
    std::unique_ptr<TagRecord> tag(new TagRecord); // large: one, read again for each tag
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run)
    {
        CTestVarTable table;
        const double start = benchkit::NowMs();
        for (const CString& text : texts)
        {
            ParseTag(text, *tag);
            ReadVarTag(*tag, table);
        }
        runs.push_back(table.GetCount() == count ? benchkit::NowMs() - start : -1);
    }
    return benchkit::Median(runs);
}

} // namespace

int main()
{
    std::printf("grade_1000_vars: %.3f ms\n", GradeMs());
    std::printf("expand_200_var_tags: %.3f ms\n", ExpandMs());
    std::printf("declare_vars_2000: %.3f ms\n", DeclareMs(2000));
    std::printf("declare_vars_20000: %.3f ms\n", DeclareMs(20000));
    return 0;
}
