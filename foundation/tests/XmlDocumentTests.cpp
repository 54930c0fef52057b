/*
 * Loads XML into a node table, reads and changes values by path, saves, and compares the resulting
 * files byte for byte. A document is opened, then parsed, and only then queried or saved. Parse
 * returns 0 even when it stops early at damage, so completeness is asked for separately, and it
 * decides whether Save may touch the file. The sample settings are already laid out as the writer
 * lays them out, which lets the tests derive expected files by small text replacements.
 */
#include "XmlDamageReport.h"
#include "XmlDocument.h"
#include "TempFiles.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
// Lines joined with CR LF, as the document writer lays them out.
Bytes Lines(std::initializer_list<const char*> lines)
{
    Bytes bytes;
    for (const char* line : lines)
        bytes += Bytes(line) + "\r\n";
    return bytes;
}

// Holds the forms a save has to preserve: comments, escaped characters, an empty tag with an
// attribute, and an element without text, which is written on two lines.
const Bytes kSetup = Lines({
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>",
    "<!-- settings -->",
    "<setup>",
    "<language>zh_CN</language>",
    "<bookmark>",
    "<bm1>",
    "<pack>C:\\Books\\a.ovk</pack>",
    "<file>",
    "</file>",
    "<name>\xE4\xB8\xAD&lt;1&gt;</name>",
    "<page>3</page>",
    "</bm1>",
    "</bookmark>",
    "<novel>",
    "<FontSize>16</FontSize>",
    "<mark kind=\"x\" />",
    "<!-- colours -->",
    "<color0>255</color0>",
    "</novel>",
    "</setup>",
});

Bytes Replace(Bytes text, const Bytes& from, const Bytes& to)
{
    // Replaces the first match only and returns the text unchanged when there is none.
    const size_t at = text.find(from);
    if (at != Bytes::npos)
        text.replace(at, from.size(), to);
    return text;
}

class XmlDocumentFile : public ::testing::Test
{
protected:
    std::wstring Path() const { return folder / L"setup.xml"; }
    // A failed ASSERT in here leaves only this function; the calling test goes on.
    void Load(const Bytes& bytes)
    {
        WriteBytes(Path(), bytes);
        ASSERT_EQ(0, document.Open(Path().c_str()));
        ASSERT_EQ(0, document.Parse());
    }
    CString Value(std::initializer_list<LPCTSTR> path)
    {
        // Stays in place when the path is not found, which sets a missing node apart from one with
        // an empty value.
        CString str = L"(none)";
        document.GetValue(path, str);
        return str;
    }

    // Declared first, so it records before the document exists and is destroyed after it; the
    // folder outlives the document in the same way.
    MessageBoxRecorder boxes;
    TempFolder folder;
    CXmlDocument document;
};

struct RoundTripCase
{
    const char* label;
    Bytes bytes;
};

class XmlDocumentRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(XmlDocumentRoundTrip, SaveWithoutChangesKeepsEveryByte)
{
    TempFolder folder;
    const std::wstring path = folder / L"doc.xml";
    WriteBytes(path, GetParam().bytes);
    CXmlDocument document;
    ASSERT_EQ(0, document.Open(path.c_str()));
    ASSERT_EQ(0, document.Parse());
    EXPECT_TRUE(document.IsComplete());
    EXPECT_EQ(0, document.Save());
    EXPECT_EQ(GetParam().bytes, ReadBytes(path));
    // One name in the folder means the save left no work file beside the document.
    EXPECT_EQ(1u, testkit::FileNamesIn(folder.Path()).size());
}

// An encoding missing from the declaration must not be added, and a comment after the root must
// survive. The Big5 text contains a 0x5C byte, which has to come back as part of its character.
const RoundTripCase kRoundTrips[] = {
    {"Settings", kSetup},
    {"Gb2312",
     Lines({"<?xml version=\"1.0\" encoding=\"GB2312\" ?>", "<r>", "<a t=\"\xD6\xD0\">\xCE\xC4</a>", "</r>"})},
    {"Big5", Lines({"<?xml version=\"1.0\" encoding=\"BIG5\" ?>", "<r>\xA4\xA4\xB3\x5C</r>"})},
    {"StandaloneWithoutEncoding", Lines({"<?xml version=\"1.0\" standalone=\"no\" ?>", "<r>x</r>"})},
    {"MetaCdataAndTrailingComment", Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<r>", "<META name=\"a\" />",
                                           "<![CDATA[<b>]]>", "</r>", "<!-- end -->"})},
};

INSTANTIATE_TEST_SUITE_P(Table, XmlDocumentRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.label; });

TEST_F(XmlDocumentFile, ChangesInPlace)
{
    Load(kSetup);
    EXPECT_EQ(L"zh_CN", std::wstring(Value({L"setup", L"language"})));
    EXPECT_EQ(L"\x4E2D<1>", std::wstring(Value({L"setup", L"bookmark", L"bm1", L"name"})));
    // SetValue returns 1 when the path exists and 0 when it does not; it never adds a node, and
    // names are case sensitive. The file itself changes only with Save.
    EXPECT_EQ(1, document.SetValue({L"setup", L"bookmark", L"bm1", L"page"}, L"12"));
    EXPECT_EQ(1, document.SetValue({L"setup", L"bookmark", L"bm1", L"file"}, L"b&<c>\"\r\nd"));
    EXPECT_EQ(1, document.SetValue({L"setup", L"novel", L"color0"}, L""));
    EXPECT_EQ(0, document.SetValue({L"setup", L"novel", L"Missing"}, L"1"));
    EXPECT_EQ(0, document.SetValue({L"setup", L"Novel", L"FontSize"}, L"1"));
    ASSERT_EQ(0, document.Save());

    // Built from the original text, so the comparison also proves that everything outside the
    // three changed values kept its bytes.
    Bytes expected = Replace(kSetup, "<page>3</page>", "<page>12</page>");
    // A line break inside a value is stored as &#13; alone, without the line feed, and reading
    // turns it back into CR LF.
    expected = Replace(expected, "<file>\r\n</file>", "<file>b&amp;&lt;c&gt;&quot;&#13;d</file>");
    // A value set to empty text goes back to the two-line form.
    expected = Replace(expected, "<color0>255</color0>", "<color0>\r\n</color0>");
    EXPECT_EQ(expected, ReadBytes(Path()));

    CXmlDocument again;
    ASSERT_EQ(0, again.Open(Path().c_str()));
    ASSERT_EQ(0, again.Parse());
    CString str;
    EXPECT_EQ(1, again.GetValue({L"setup", L"bookmark", L"bm1", L"file"}, str));
    EXPECT_EQ(L"b&<c>\"\r\nd", std::wstring(str));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(XmlDocumentFile, PathsCompareExactly)
{
    Load(Lines({"<?xml version=\"1.0\"?>", "<Setup>", "<novel>", "<FontSize>9</FontSize>", "</novel>", "</Setup>"}));
    CString str = L"unchanged";
    EXPECT_EQ(0, document.GetValue({L"setup", L"novel", L"FontSize"}, str));
    EXPECT_EQ(0, document.GetValue({L"Setup", L"Novel", L"FontSize"}, str));
    // A path that goes on below a leaf is not found, nor is an empty path, and the output string
    // keeps its old value each time.
    EXPECT_EQ(0, document.GetValue({L"Setup", L"novel", L"FontSize", L"x"}, str));
    EXPECT_EQ(0, document.GetValue(CStringArray(), str));
    EXPECT_EQ(L"unchanged", std::wstring(str));
    EXPECT_EQ(1, document.GetValue({L"Setup", L"novel", L"FontSize"}, str));
    EXPECT_EQ(L"9", std::wstring(str));
    // Node 0 is the declaration, so FindNode can use 0 for not found.
    EXPECT_NE(0, document.FindNode({L"Setup"}));
}

TEST_F(XmlDocumentFile, TextAfterAChildLandsOnTheChild)
{
    Load(Lines({"<?xml version=\"1.0\"?>", "<a>  x  <b>y</b>z</a>"}));
    // Blanks around the text are trimmed. The "z" after </b> goes to b and replaces its "y",
    // because the reader gives text to the element read last.
    EXPECT_EQ(L"x", std::wstring(Value({L"a"})));
    EXPECT_EQ(L"z", std::wstring(Value({L"a", L"b"})));
}

TEST_F(XmlDocumentFile, NodesOfEveryKindAreChildren)
{
    Load(Lines({"<?xml version=\"1.0\"?>", "<r>", "<!-- c -->", "<e k=\"v\"/>", "<s>t</s>", "</r>"}));
    const int nRoot = document.FindNode({L"r"});
    ASSERT_NE(0, nRoot);
    const CXmlNode* pRoot = document.GetNode(nRoot);
    const CXmlNode* pComment = document.GetNode(pRoot->nFirstChild);
    ASSERT_NE(nullptr, pComment);
    EXPECT_EQ(XT_COMMENT, pComment->nKind);
    // A comment is found by path under its own text, so "c" here names the comment and not an
    // element.
    EXPECT_EQ(document.FindNode({L"r", L"c"}), pRoot->nFirstChild);
    const CXmlNode* pEmpty = document.GetNode(pComment->nNextSibling);
    ASSERT_NE(nullptr, pEmpty);
    EXPECT_EQ(XT_EMPTY, pEmpty->nKind);
    // Names and values alternate in one array, so a single attribute takes two entries.
    ASSERT_EQ(2, pEmpty->arrAttributes.GetSize());
    EXPECT_EQ(L"v", std::wstring(pEmpty->arrAttributes[1]));
    EXPECT_EQ(document.FindNode({L"r", L"s"}), pEmpty->nNextSibling);
    EXPECT_EQ(XT_DECLARATION, document.GetNode(0)->nKind);
}

// nBoxes is the number of message boxes expected once the fault has been reported.
struct DamagedCase
{
    const char* label;
    Bytes bytes;
    size_t nBoxes;
};

class XmlDocumentDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(XmlDocumentDamaged, SaveRefusesAPartialDocument)
{
    MessageBoxRecorder boxes;
    TempFolder folder;
    const std::wstring path = folder / L"setup.xml";
    WriteBytes(path, GetParam().bytes);
    CXmlDocument document;
    ASSERT_EQ(0, document.Open(path.c_str()));
    EXPECT_EQ(0, document.Parse());
    EXPECT_FALSE(document.IsComplete());
    ReportXmlTagFault(document.GetFault()); // as every reader of a document does
    CString str;
    // What was read before the damage can still be queried and even changed in memory; only saving
    // is refused, since it would drop the part that was not read.
    EXPECT_EQ(1, document.GetValue({L"setup", L"language"}, str));
    EXPECT_EQ(1, document.SetValue({L"setup", L"language"}, L"en_US"));
    EXPECT_EQ(CXmlDocument::SAVE_INCOMPLETE, document.Save());
    EXPECT_EQ(GetParam().bytes, ReadBytes(path));
    EXPECT_EQ(GetParam().nBoxes, boxes.Texts().size());
}

// Only the damaged attribute shows a box, because ReportXmlTagFault speaks up for damaged tags
// alone. The other faults stop the parse silently and leave the telling to the caller.
const DamagedCase kDamaged[] = {
    {"Truncated", Replace(kSetup, "<color0>255</color0>\r\n</novel>\r\n</setup>\r\n", "<color0>25"), 0},
    {"TagError", Replace(kSetup, "<FontSize>", "<FontSize x=1>"), 1},
    {"Mismatch", Replace(kSetup, "</bm1>", "</bm2>"), 0},
    {"LessThanInTag", Replace(kSetup, "<page>", "<page <"), 0},
    {"TooDeep",
     Replace(
         kSetup, "<novel>",
         "<novel>" +
             [] {
                 // Opens and closes the same 300 elements, so the depth is the one thing wrong
                 // with this input.
                 Bytes deep;
                 for (int i = 0; i < 300; ++i)
                     deep += "<d>";
                 for (int i = 0; i < 300; ++i)
                     deep += "</d>";
                 return deep;
             }()),
     0},
};

INSTANTIATE_TEST_SUITE_P(Table, XmlDocumentDamaged, ::testing::ValuesIn(kDamaged),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.label; });

TEST(XmlDocumentDepth, NestingUpTo256Levels)
{
    for (int nDepth : {256, 257})
    {
        Bytes bytes = "<?xml version=\"1.0\"?>";
        for (int i = 0; i < nDepth; ++i)
            bytes += "<d>";
        for (int i = 0; i < nDepth; ++i)
            bytes += "</d>";
        CXmlDocument document;
        ASSERT_EQ(0, document.OpenMemory(bytes.data(), static_cast<UINT>(bytes.size())));
        EXPECT_EQ(0, document.Parse());
        // At 257 levels the document is incomplete. IsComplete returns a BOOL, so it is turned
        // into a bool before the two are compared.
        EXPECT_EQ(nDepth == 256, document.IsComplete() != FALSE) << nDepth;
        // The declaration plus 256 elements make 257 nodes in both runs: the element one level too
        // deep is not stored.
        EXPECT_EQ(1 + 256, document.GetNodeCount()) << nDepth;
    }
}

TEST(XmlDocumentTable, ManySiblingsGrowTheTableAndSaveBack)
{
    TempFolder folder;
    const std::wstring path = folder / L"big.xml";
    Bytes bytes = Lines({"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", "<r>"});
    for (int i = 0; i < 5000; ++i)
        bytes += "<i" + std::to_string(i) + ">" + std::to_string(i) + "</i" + std::to_string(i) + ">\r\n";
    bytes += "</r>\r\n";
    WriteBytes(path, bytes);

    CXmlDocument document;
    ASSERT_EQ(0, document.Open(path.c_str()));
    ASSERT_EQ(0, document.Parse());
    // 5000 elements, the root and the declaration.
    EXPECT_EQ(5002, document.GetNodeCount());
    CString str;
    EXPECT_EQ(1, document.GetValue({L"r", L"i4321"}, str));
    EXPECT_EQ(L"4321", std::wstring(str));
    ASSERT_EQ(0, document.Save());
    EXPECT_EQ(bytes, ReadBytes(path));
}

TEST(XmlDocumentSource, MemoryIsParsedFromItsFirstByteAndNotSaved)
{
    const Bytes bytes = Lines({"<?xml version=\"1.0\"?>", "<r>", "<a>1</a>", "</r>"});
    CXmlDocument document;
    // Parsing with nothing open returns 2.
    EXPECT_EQ(2, document.Parse());
    ASSERT_EQ(0, document.OpenMemory(bytes.data(), static_cast<UINT>(bytes.size())));
    EXPECT_EQ(0, document.Parse());
    // A second Parse starts again from the first byte, so the count stays at 3 instead of
    // doubling.
    EXPECT_EQ(0, document.Parse());
    EXPECT_EQ(3, document.GetNodeCount());
    EXPECT_TRUE(document.IsComplete());
    EXPECT_EQ(CXmlDocument::SAVE_NO_PATH, document.Save());

    TempFolder folder;
    // A failed SaveAs leaves the document usable, as the next call with a valid path shows.
    EXPECT_EQ(CXmlDocument::SAVE_CANNOT_WRITE, document.SaveAs((folder / L"no\\such\\r.xml").c_str()));
    ASSERT_EQ(0, document.SaveAs((folder / L"r.xml").c_str()));
    // The declaration is written in the writer's own form, with a blank before "?>" that the
    // source did not have.
    EXPECT_EQ(Lines({"<?xml version=\"1.0\" ?>", "<r>", "<a>1</a>", "</r>"}), ReadBytes(folder / L"r.xml"));
    EXPECT_EQ(1, document.Parse()); // a writer now
}

TEST(XmlDocumentSource, ReplaceFailureKeepsTheTarget)
{
    TempFolder folder;
    const std::wstring path = folder / L"setup.xml";
    WriteBytes(path, kSetup);
    CXmlDocument document;
    ASSERT_EQ(0, document.Open(path.c_str()));
    ASSERT_EQ(0, document.Parse());
    // A folder of the target's name cannot be replaced by the file.
    const std::wstring blocked = folder / L"blocked";
    // The new file can be written in the parent folder, so the failure comes at the last step,
    // when it is to take the target's name.
    ASSERT_TRUE(CreateDirectoryW(blocked.c_str(), nullptr));
    EXPECT_EQ(CXmlDocument::SAVE_CANNOT_REPLACE, document.SaveAs(blocked.c_str()));
    // The one name left is the source file; the work file of the failed save is gone.
    EXPECT_EQ(1u, testkit::FileNamesIn(folder.Path()).size());
}
} // namespace
