#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTestSupport.h"

// A backquoted '<' is one shown character for every step of the walk: the
// two-line note splits around it, not inside it, and an aligned line
// measures it as it is drawn.
TEST(Walk, ABackquotedLessThanIsOneCharacterForEveryStep)
{
    struct Row
    {
        const char* name;
        int format, punctuation; // HEAD switches
        const wchar_t* text;
        std::vector<std::wstring> lines;
    };
    const Row rows[] = {
        {"a two-line note", 1, 0, L"{abc`<d}", {L"abc<", L"d"}},
        {"a right-aligned line", 0, 1, L"<ALIGN MODE=R>ab`<c\r", {L"ab<c"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CFixedMetrics metrics;
        CTestLayout layout(metrics);
        CRecordingSink sink;
        layout.SetHeadOptions(row.format, row.punctuation, L"");
        layout.m_State.vertical = row.format;
        layout.m_pSink = &sink;
        layout.ApplyFont();
        layout.LayOutText(row.text, 0, RECT{0, 0, 200, 200}, TRUE, TRUE);
        EXPECT_EQ(row.lines, LinesOf(sink.chars, row.format != 0));
        CMeasureSink idle;
        layout.m_pSink = &idle;
    }
}
