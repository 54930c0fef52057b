// The page-pattern models shipped for the new-novel wizard, drawn over a
// spread of a book as the wizard makes it: the book's name and the chapter
// above the pages, the page numbers below them, each on its own page.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "TempFiles.h"

#include <string>
#include <vector>

namespace {

// The shipped models' files, read from where the program gets them.
class CModelFiles : public CPageResources
{
public:
    explicit CModelFiles(const std::wstring& folder) : m_folder(folder) {}
    bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) override
    {
        const std::wstring path = m_folder + name;
        if (!testkit::FileExists(path))
            return false;
        const std::string read = testkit::ReadBytes(path);
        bytes.assign(read.begin(), read.end());
        return true;
    }
    std::shared_ptr<const CPagePicture> LoadPicture(LPCWSTR) override { return nullptr; }

private:
    std::wstring m_folder;
};

// The characters drawn in one band of the spread (rows y0 <= y < y1) on one
// page, left to right.
std::wstring DrawnIn(const CRecordingSink& sink, int x0, int x1, int y0, int y1)
{
    std::wstring text;
    for (const DrawnChar& c : sink.chars)
        if (c.x >= x0 && c.x < x1 && c.y >= y0 && c.y < y1)
            text += c.units;
    return text;
}

TEST(PatternModels, HeadersAndPageNumbersStandOnTheirPagesOutsideTheText)
{
    // The wizard's page: 1020 x 596, the text from y 53 to 556, the left
    // page left of x 510.
    const int kWidth = 1020, kHeight = 596, kMiddle = kWidth / 2, kTextTop = 53, kTextBottom = 556;
    struct Case
    {
        const wchar_t* model;
        bool vertical;
        const wchar_t* leftHeader;  // holds
        const wchar_t* rightHeader; // holds
        const wchar_t* leftNumber;  // on the second spread (pages 3 and 4)
        const wchar_t* rightNumber;
    } const cases[] = {
        {L"\x6A2A\x6392\x9875\x7709", false, L"\x96EA\x591C", L"\x7B2C\x4E00\x7AE0", L"3", L"4"},
        // Vertical books are read from the right page, which comes first.
        {L"\x7AD6\x6392\x9875\x7709", true, L"\x7B2C\x4E00\x7AE0", L"\x96EA\x591C", L"\x56DB", L"\x4E09"},
    };
    const std::wstring models = testkit::Wide("Z:" OVK_PATTERN_MODELS "/");
    for (const Case& c : cases)
    {
        CFixedMetrics metrics;
        CTestLayout layout(metrics);
        CRecordingSink sink;
        CModelFiles files(models + c.model + L"\\");
        layout.SetDrawSink(&sink);
        layout.SetResources(&files);
        layout.SetHeadOptions(c.vertical ? 1 : 0, 1, L"255,255,233");
        wcscpy(layout.m_Book.m_Info.BookName, L"\x96EA\x591C");
        layout.m_Book.m_Info.PageSize[0] = kWidth;
        layout.m_Book.m_Info.PageSize[1] = kHeight;
        std::wstring body;
        for (int i = 0; i < 4000; ++i)
            body += static_cast<WCHAR>(0x4E00 + i % 300);
        layout.SetText(L"NOVBOOK<BACKGROUND COLOR=\"255,255,233\" AFTERPATTERN=\"%ap%.txt\" "
                       L"BEFOREPATTERN=\"%bp%.txt\"><TITLE NAME=\"\x7B2C\x4E00\x7AE0\">" +
                       body);
        layout.Paginate();
        ASSERT_GE(layout.GetSpreadCount(), 2) << testkit::Utf8(c.model);
        layout.GoToPage(1);

        const std::wstring leftTop = DrawnIn(sink, 0, kMiddle, 0, kTextTop);
        const std::wstring rightTop = DrawnIn(sink, kMiddle, kWidth, 0, kTextTop);
        EXPECT_NE(std::wstring::npos, leftTop.find(c.leftHeader))
            << testkit::Utf8(c.model) << ": " << testkit::Utf8(leftTop);
        EXPECT_NE(std::wstring::npos, rightTop.find(c.rightHeader))
            << testkit::Utf8(c.model) << ": " << testkit::Utf8(rightTop);
        EXPECT_EQ(c.leftNumber, DrawnIn(sink, 0, kMiddle, kTextBottom, kHeight)) << testkit::Utf8(c.model);
        EXPECT_EQ(c.rightNumber, DrawnIn(sink, kMiddle, kWidth, kTextBottom, kHeight)) << testkit::Utf8(c.model);
        // A rule under each header, above the text.
        EXPECT_EQ(2u, sink.graphics.size()) << testkit::Utf8(c.model);
    }
}

} // namespace
