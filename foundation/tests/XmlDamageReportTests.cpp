#include "XmlDamageReport.h"
#include "XmlFile.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
const Bytes DECL = "<?xml version=\"1.0\"?>\r\n";

// Reads as a reader of the file does, then tells what stopped it as every
// reader tells a damaged tag; the last result.
int ReadAndReport(CXmlFile& file)
{
    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    int nCode;
    while ((nCode = file.NextElement(strName, arrAttributes, nKind)) == 0)
    {
    }
    ReportXmlTagFault(file.GetFault());
    return nCode;
}

// A damaged file shows one box per process however often it is read, and the
// box names the file, the line and what is wrong there in words.
TEST(XmlDamage, OneBoxNamingTheFileTheLineAndTheFault)
{
    TempFolder folder;
    const std::wstring path = folder / L"sort.xml";
    WriteBytes(path, DECL + "<Categories>\r\n<ui><id>1</id></ui>\r\n<ui id=1><name>q</name></ui>\r\n</Categories>\r\n");
    MessageBoxRecorder boxes;
    for (int round = 0; round < 3; ++round)
    {
        CXmlFile file;
        ASSERT_EQ(0, file.Open(path.c_str()));
        EXPECT_EQ(22, ReadAndReport(file));
    }
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_EQ(L"XML error! (NextElement)(22)\n" + path +
                  L"\nline 4: an attribute value has no closing double quote: <ui id=1>",
              boxes.Texts()[0]);
}

// Bytes taken from a book are named by the caller; the same damaged bytes
// under the same name are reported once, other bytes again.
TEST(XmlDamage, NamedMemoryIsReportedOnce)
{
    const Bytes damaged = DECL + "<t><c x=\"1></c></t>";
    MessageBoxRecorder boxes;
    for (int round = 0; round < 2; ++round)
    {
        CXmlFile file;
        ASSERT_EQ(0, file.OpenMemory(damaged.data(), static_cast<UINT>(damaged.size()), L"book.ovk|TABLE1.XML"));
        ReadAndReport(file);
    }
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(L"\nbook.ovk|TABLE1.XML\nline 2: "));
    const Bytes other = DECL + "<t><c x=\"2></c></t>";
    CXmlFile file;
    ASSERT_EQ(0, file.OpenMemory(other.data(), static_cast<UINT>(other.size()), L"book.ovk|TABLE1.XML"));
    ReadAndReport(file);
    EXPECT_EQ(2u, boxes.Texts().size());
}

// The reader returns what is wrong and shows nothing, also for a tag it
// cannot parse before the root; the caller's first line heads the box
// unless the tag is damaged, which is told as every reader tells it.
TEST(XmlDamage, TheReaderShowsNothingAndTheCallerTellsOnce)
{
    MessageBoxRecorder boxes;
    const Bytes beforeRoot = DECL + "<!-- x";
    CXmlFile file;
    EXPECT_EQ(CXmlFile::MEMORY_NO_DECLARATION,
              file.OpenMemory(beforeRoot.data(), static_cast<UINT>(beforeRoot.size()), L"before.xml"));
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(CXmlFile::XML_NOT_A_TAG, file.GetFault().nCode);
    EXPECT_TRUE(ReportXmlFault(file.GetFault(), L"first line"));
    EXPECT_FALSE(ReportXmlFault(file.GetFault(), L"first line"));
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_EQ(
        L"XML error! (NextElement)(11)\nbefore.xml\nline 2: a tag is not closed by \">\" before the file ends: <!-- x",
        boxes.Texts()[0]);

    const Bytes cut = DECL + "<a>\r\n<b>\r\n</c>";
    ASSERT_EQ(0, file.OpenMemory(cut.data(), static_cast<UINT>(cut.size()), L"cut.xml"));
    EXPECT_EQ(CXmlFile::XML_END_MISMATCH, ReadAndReport(file));
    EXPECT_EQ(1u, boxes.Texts().size()); // not a damaged tag: the caller decides
    EXPECT_TRUE(ReportXmlFault(file.GetFault(), L"</c>"));
    ASSERT_EQ(2u, boxes.Texts().size());
    EXPECT_EQ(L"</c>\ncut.xml\nline 4: an end tag does not close the element opened last: </c> (open: <b>)",
              boxes.Texts()[1]);
}
} // namespace
