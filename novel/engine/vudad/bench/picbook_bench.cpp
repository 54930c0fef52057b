// Picture books: cutting an 8000-page, 4 MB PICBOOK at its page ends, and
// drawing a page that holds a 30 x 30 table, at text quality 0 and 3.
// Medians of repeated runs, in process.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchHost.h"
#include "PicBookView.h"
#include "SuperDC.h"
#include "TempFiles.h"

namespace {

// Times one view on two documents in turn: main writes generated pages to a temporary folder,
// opens the large book and repeats Paginate on the text already loaded, then opens the table page
// and repeats RedrawPage at each quality. Opening is outside the timed stretches, so the figures
// hold only cutting or drawing. A document that does not open ends the run with exit code 1.
class CBenchView : public CPicBookView
{
public:
    void SetQuality(int nQuality)
    {
        // Without a drawing context the setting is dropped silently, so this has to be called
        // after the view is created.
        if (m_pDC)
            m_pDC->SetTextQuality(nQuality);
    }
};

// About 500 characters a page: text, a font, a position, a picture tag the
// cutting passes over, a title every tenth page.
std::string LargeBook(int pages)
{
    std::wstring text = L"PICBOOK<HEAD NAME=\"Bench\" WIDTH=800 HEIGHT=600>";
    const std::wstring body = L"清晨的雾气还没有散开，小站的站台上只有一盏昏黄的灯。老李推开值班室的门，"
                              L"把一壶热水放在炉子旁边，又顺手擦了擦窗户上的水汽。";
    for (int p = 0; p < pages; ++p)
    {
        // Pages 0, 10, 20 and so on get a title, so 8000 pages carry 800 of them, Chapter 0 to
        // Chapter 799.
        if (p % 10 == 0)
            text += L"<TITLE NAME=\"Chapter " + std::to_wstring(p / 10) + L"\">";
        text += L"<FONT SIZE=20 COLOR=\"0,0,128\"><POSITION X=40 Y=40>";
        for (int i = 0; i < 2; ++i)
            text += body + L"\r\n";
        // The > inside the quoted MESSAGE is deliberate load: a scan that ended the tag at the
        // first > would stop in the middle of the attribute.
        text += L"<IMAGE NAME=\"p.jpg\" X=100 Y=300 MESSAGE=\"a > b\"></FONT>";
        // The tag separates pages rather than closing them, so 8000 pages hold 7999 of them and no
        // empty page follows the last.
        if (p + 1 < pages)
            text += L"<ENDPAGE>\r\n";
    }
    return "\xEF\xBB\xBF" + testkit::Utf8(text);
}

std::string LargeTable(int side)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<XTABLE><SHEET><HEAD><COLS>" +
                      std::to_string(side) + "</COLS><ROWS>" + std::to_string(side) + "</ROWS><WIDTH>0";
    // The list starts with a 0 before the column widths, so a side of 30 gives 31 numbers; the
    // heights below are built the same way.
    for (int i = 0; i < side; ++i)
        xml += ",24";
    xml += "</WIDTH><HEIGHT>0";
    for (int i = 0; i < side; ++i)
        xml += ",18";
    xml += "</HEIGHT></HEAD>\r\n";
    // A side of 30 writes 900 cells. The remainders make neighbouring cells differ in border,
    // colour, text and alignment: cell 57 gets border 4369, back colour 207,240,240, text 57 and
    // alignment 3.
    for (int i = 0; i < side * side; ++i)
        xml += "<CELL><BORDER>" + std::to_string(i % 2 ? 4369 : 17476) + "</BORDER><BACKCOLOR>" +
               std::to_string(200 + i % 50) + ",240,240</BACKCOLOR><TEXT>" + std::to_string(i % 1000) +
               "</TEXT><FONTSIZE>12</FONTSIZE><ALIGN>" + std::to_string(i % 9) + "</ALIGN></CELL>\r\n";
    return xml + "</SHEET></XTABLE>\r\n";
}

} // namespace

int main()
{
    AnswerBoxesAtOnce();
    CWnd host;
    StartEngine(host);
    testkit::TempFolder dir(L"picbookbench");

    const std::string book = LargeBook(8000);
    testkit::WriteBytes(dir / L"large.txt", book);
    CBenchView view;
    view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF);
    if (view.OpenDocument((dir / L"large.txt").c_str(), nullptr) != 0)
    {
        fprintf(stderr, "the large book did not open\n");
        return 1;
    }
    std::vector<double> cuts;
    for (int round = 0; round < 7; ++round)
    {
        const double t0 = benchkit::NowMs();
        view.Paginate();
        cuts.push_back(benchkit::NowMs() - t0);
    }
    printf("picbook_book_size: %.2f MB\n", static_cast<double>(book.size()) / (1024.0 * 1024.0));
    printf("picbook_pages: %d count\n", view.GetSpreadCount());
    printf("picbook_paginate: %.1f ms\n", benchkit::Median(cuts));

    // The XML goes to disk before the page that names it is opened, since the page refers to it by
    // file name alone.
    testkit::WriteBytes(dir / L"table.xml", LargeTable(30));
    testkit::WriteBytes(dir / L"table.txt",
                        "\xEF\xBB\xBFPICBOOK<HEAD WIDTH=800 HEIGHT=600><TABLE NAME=\"table.xml\" X=20 Y=20>");
    if (view.OpenDocument((dir / L"table.txt").c_str(), nullptr) != 0)
    {
        fprintf(stderr, "the table page did not open\n");
        return 1;
    }
    for (int quality : {0, 3})
    {
        view.SetQuality(quality);
        std::vector<double> draws;
        for (int round = 0; round < 9; ++round)
        {
            const double t0 = benchkit::NowMs();
            view.RedrawPage();
            draws.push_back(benchkit::NowMs() - t0);
        }
        printf("picbook_table_30x30_page_q%d: %.1f ms\n", quality, benchkit::Median(draws));
    }
    view.DestroyWindow();
    host.DestroyWindow();
    return 0;
}
