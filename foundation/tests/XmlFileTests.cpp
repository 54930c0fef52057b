/*
 * Checks the reading and writing sides of CXmlFile against exact tokens, return codes and bytes.
 * Two tables drive most reading tests: one compares the tokens of a byte string up to the first
 * nonzero code, the other what opening reports about the declaration and the root. ReadAll
 * flattens the NextElement calls into a list of strings, so a whole document is compared in one
 * step. The writing tests share a fixture that creates a file in a temporary folder, then closes
 * it and compares its bytes. The round trip joins both halves in three encodings.
 */
#include "XmlDamageReport.h"
#include "XmlFile.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {
// The line break after the declaration gives no token of its own: text made only of line breaks is
// not reported, so the expected lists go straight on to the first tag.
const Bytes DECL = "<?xml version=\"1.0\"?>\r\n";
const Bytes DECL_GB = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";
const Bytes DECL_BIG5 = "<?xml version=\"1.0\" encoding=\"BIG5\"?>\r\n";

std::wstring KindName(int nKind)
{
    switch (nKind)
    {
    case XT_DECLARATION:
        return L"DECL";
    case XT_META:
        return L"META";
    case XT_START:
        return L"START";
    case XT_END:
        return L"END";
    case XT_EMPTY:
        return L"EMPTY";
    case XT_COMMENT:
        return L"COMMENT";
    case XT_CDATA:
        return L"CDATA";
    case XT_TEXT:
        return L"TEXT";
    default:
        // An unknown kind becomes a visible mismatch in the compared list. The -1 that ReadAll
        // starts with would also show up here if the reader left nKind unset.
        return L"?";
    }
}

// Every token up to the first nonzero code, as "KIND|name|attr|value..."; the
// code ends the list as "#code" (with "|name" for tag errors).
std::vector<std::wstring> ReadAll(CXmlFile& file)
{
    // The name and the array are reused for every call on purpose. Attributes left over from a
    // start tag would show in the next token, as "END|a|x|1" instead of "END|a".
    std::vector<std::wstring> tokens;
    CString strName;
    CStringArray arrAttributes;
    int nKind = -1;
    for (;;)
    {
        const int nCode = file.NextElement(strName, arrAttributes, nKind);
        if (nCode != 0)
        {
            std::wstring last = L"#" + std::to_wstring(nCode);
            // For codes 11 to 22 strName tells where the fault is: the raw tag, as in "#21|<meta
            // name="x">", or just the element name, as in "#22|a".
            if (nCode >= 11 && nCode <= 22)
                last += L"|" + std::wstring(strName);
            tokens.push_back(last);
            return tokens;
        }
        std::wstring token = KindName(nKind) + L"|" + std::wstring(strName);
        // The array is not looked at for text, so the tests demand nothing of its content after a
        // text token.
        if (nKind != XT_TEXT)
        {
            for (INT_PTR i = 0; i < arrAttributes.GetSize(); ++i)
                token += L"|" + std::wstring(arrAttributes[i]);
        }
        tokens.push_back(token);
    }
}

// One row of the reading table: a document as raw bytes, and the list ReadAll must give for it,
// including the closing "#code" entry.
struct TokenCase
{
    const char* label;
    Bytes bytes;
    std::vector<std::wstring> expected; // after the declaration
};

class XmlTokens : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(XmlTokens, ReadsTheExpectedTokens)
{
    const TokenCase& c = GetParam();
    // Created before the file is opened, so that a box shown while opening or reading would be
    // caught by the check for silence below.
    MessageBoxRecorder boxes;
    CXmlFile file;
    ASSERT_EQ(0, file.OpenMemory(c.bytes.data(), static_cast<UINT>(c.bytes.size())));
    std::vector<std::wstring> tokens = ReadAll(file);
    ASSERT_FALSE(tokens.empty());
    // Only the kind of the first token is compared, because its attributes differ with the
    // encoding of the row. It is then dropped, and the expected lists need not repeat it.
    EXPECT_EQ(L"DECL", tokens.front().substr(0, 4));
    tokens.erase(tokens.begin());
    EXPECT_EQ(c.expected, tokens);

    // The reader shows nothing; what it returns tells only tag errors in the
    // message box, once, with their code and what is wrong in words.
    EXPECT_TRUE(boxes.Texts().empty());
    ReportXmlTagFault(file.GetFault());
    const std::wstring last = tokens.back();
    // Skips the "#" and lets _wtoi stop at the first character that is no digit: "#21|<meta
    // name="x">" gives 21 and "#4" gives 4.
    const int nCode = _wtoi(last.c_str() + 1);
    // The same range in which ReadAll adds a name. Codes outside it, such as 4, 5, 6, 31 and 32,
    // must leave the recorder empty even after the report call.
    if (nCode >= 11 && nCode <= 22)
    {
        ASSERT_EQ(1u, boxes.Texts().size());
        // For code 21 the box must start with "XML error! (NextElement)(21)" and a line feed. The
        // wording after that is only searched for, so other details may surround it.
        const std::wstring prefix = L"XML error! (NextElement)(" + std::to_wstring(nCode) + L")\n";
        EXPECT_EQ(prefix, boxes.Texts()[0].substr(0, prefix.size()));
        EXPECT_NE(std::wstring::npos, boxes.Texts()[0].find(std::wstring(CXmlFile::ErrorText(nCode))));
    }
    else
    {
        EXPECT_TRUE(boxes.Texts().empty());
    }
    // A read after the end of the source is refused with 3.
    if (nCode == 5)
    {
        CString strName;
        CStringArray arrAttributes;
        int nKind = 0;
        EXPECT_EQ(3, file.NextElement(strName, arrAttributes, nKind));
    }
}

// The closing code depends on how the source ends: 4 when the last byte closes a tag, 5 when text,
// even a lone line break, runs to the end. LessThanInsideTag also ends in 4 with its element still
// open, so 4 alone does not prove a well-formed document. A token may hold 65535 characters; one
// more gives 6. In Gb2312LeadByteTakesTheNextByte the byte B0 swallows the "<" as its second half,
// so no end tag is seen and the rest counts as text at the end.
const TokenCase kTokenCases[] = {
    {"StartTextEnd",
     DECL + "<a x=\"1\" y=\"two words\">hi</a>\r\n",
     {L"START|a|x|1|y|two words", L"TEXT|hi", L"END|a", L"#5"}},
    {"IndentationIsText",
     DECL + "<a>\r\n  <b>1</b>\r\n</a>",
     {L"START|a", L"TEXT|  ", L"START|b", L"TEXT|1", L"END|b", L"END|a", L"#4"}},
    {"TextRunningToTheEndIsDropped", DECL + "<a></a>tail", {L"START|a", L"END|a", L"#5"}},
    {"KnownEntities",
     DECL + "<a>x&lt;y&gt;&quot;&amp;z&#13;w</a>",
     {L"START|a", L"TEXT|x<y>\"&z\r\nw", L"END|a", L"#4"}},
    {"EntitiesAreDecodedOnce",
     DECL + "<a>&amp;lt;&amp;amp;&amp;#13;</a>",
     {L"START|a", L"TEXT|&lt;&amp;&#13;", L"END|a", L"#4"}},
    {"OtherAmpersandsStay",
     DECL + "<a>&copy; a & b &amp</a>",
     {L"START|a", L"TEXT|&copy; a & b &amp", L"END|a", L"#4"}},
    {"LineBreaksInTextDropped", DECL + "<a>ab\r\ncd\ne</a>", {L"START|a", L"TEXT|abcde", L"END|a", L"#4"}},
    {"GreaterThanInText", DECL + "<a>1>0</a>", {L"START|a", L"TEXT|1>0", L"END|a", L"#4"}},
    {"Comment", DECL + "<a><!--  x <b> y > z --></a>", {L"START|a", L"COMMENT|x <b> y > z", L"END|a", L"#4"}},
    {"CommentOverLines", DECL + "<a><!-- x\r\ny --></a>", {L"START|a", L"COMMENT|xy", L"END|a", L"#4"}},
    {"Cdata", DECL + "<a><![CDATA[<x> &lt; ]]></a>", {L"START|a", L"CDATA|<x> &lt; ", L"END|a", L"#4"}},
    {"CdataAnyCase", DECL + "<a><![cdata[q]]></a>", {L"START|a", L"CDATA|q", L"END|a", L"#4"}},
    {"EmptyElements",
     DECL + "<a><b c=\"&lt;1&gt;&quot;&amp;&amp;lt;&#13;\"/><d /></a>",
     {L"START|a", L"EMPTY|b|c|<1>\"&&lt;&#13;", L"EMPTY|d", L"END|a", L"#4"}},
    {"AttributeNameTrimmed", DECL + "<a b =\"1\"  c=\"\"></a>", {L"START|a|b|1|c|", L"END|a", L"#4"}},
    {"OnlyTheSpaceSeparatesTheName",
     DECL + "<a\tb=\"1\"></a\tb=\"1\">",
     {L"START|a\tb=\"1\"", L"END|a\tb=\"1\"", L"#4"}},
    {"Meta",
     DECL + "<a><Meta name=\"x\" content=\"y\"/></a>",
     {L"START|a", L"META|Meta|name|x|content|y", L"END|a", L"#4"}},
    {"MetaNotEmpty", DECL + "<a><meta name=\"x\"></a>", {L"START|a", L"#21|<meta name=\"x\">"}},
    {"EndWithoutStart", DECL + "<a></a></a>", {L"START|a", L"END|a", L"#31"}},
    {"EndNotInnermost", DECL + "<a><b></a>", {L"START|a", L"START|b", L"#32"}},
    {"EndCaseDiffers", DECL + "<a></A>", {L"START|a", L"#32"}},
    {"LessThanInsideTag", DECL + "<a><b <c></a>", {L"START|a", L"#4"}},
    {"ValueWithoutQuotes", DECL + "<r><a b=1></a></r>", {L"START|r", L"#22|a"}},
    {"ValueNotClosed", DECL + "<a><b c=\"1></a>", {L"START|a", L"#22|b"}},
    {"BlankBeforeValue", DECL + "<a><b c= \"1\"></a>", {L"START|a", L"#13|<b c= \"1\">"}},
    {"TagNotClosedAtEnd", DECL + "<a><!-- x", {L"START|a", L"#11|<!-- x"}},
    {"ShortestComment", DECL + "<a><!--></a>", {L"START|a", L"COMMENT|", L"END|a", L"#4"}},
    {"CommentOfThreeDashes", DECL + "<a><!---></a>", {L"START|a", L"COMMENT|", L"END|a", L"#4"}},
    {"CommentOfOneDash", DECL + "<a><!-- - --></a>", {L"START|a", L"COMMENT|-", L"END|a", L"#4"}},
    {"CdataNotClosed", DECL + "<a><![CDATA[x]]y></a>", {L"START|a", L"#18|<![CDATA[x]]y>"}},
    {"DeclarationNotClosed", DECL + "<a><?xml x=\"1\"></a>", {L"START|a", L"#20|<?xml x=\"1\">"}},
    {"Utf8Text",
     DECL + "<a t=\"\xE4\xB8\xAD\">\xE6\x96\x87</a>",
     {L"START|a|t|\x4E2D", L"TEXT|\x6587", L"END|a", L"#4"}},
    {"Gb2312Text", DECL_GB + "<a t=\"\xD6\xD0\">\xCE\xC4</a>", {L"START|a|t|\x4E2D", L"TEXT|\x6587", L"END|a", L"#4"}},
    {"Gb2312LeadByteTakesTheNextByte", DECL_GB + "<a>\xB0</a>", {L"START|a", L"#5"}},
    {"Big5Text", DECL_BIG5 + "<a>\xA4\xA4\xB3\x5C</a>", {L"START|a", L"TEXT|\x4E2D\x8A31", L"END|a", L"#4"}},
    {"TokenAtTheBufferLimit",
     DECL + "<a>" + Bytes(65535, 'x') + "</a>",
     {L"START|a", L"TEXT|" + std::wstring(65535, L'x'), L"END|a", L"#4"}},
    {"TextTokenTooLong", DECL + "<a>" + Bytes(65536, 'x') + "</a>", {L"START|a", L"#6"}},
    {"NameTooLong", DECL + "<a><" + Bytes(70000, 'n') + "></a>", {L"START|a", L"#6"}},
};

// The label becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, XmlTokens, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<TokenCase>& info) { return info.param.label; });

// One row of the declaration table. When nResult is not 0 the test returns before it looks at the
// later fields, so refused rows fill them with blanks.
struct DeclarationCase
{
    const char* label;
    Bytes bytes;
    int nResult;
    const wchar_t* encoding;
    // UTF-8 gives 65001, GB2312 gives 936 and BIG5 gives 950, in upper or lower case. Another name
    // such as latin1 gives 0, which Windows takes as the system code page.
    int nCodePage;
    // 0 only for the exact value "no". A missing attribute and "No" both give 1.
    int nStandalone;
    // The name of the first start tag. An empty element does not count: in "<r/><!-- c --><s>" the
    // root is s, and a document with only "<r/>" is refused.
    const wchar_t* root;
};

class XmlDeclaration : public ::testing::TestWithParam<DeclarationCase>
{
};

TEST_P(XmlDeclaration, OpenMemoryReadsTheDeclaration)
{
    const DeclarationCase& c = GetParam();
    MessageBoxRecorder boxes;
    CXmlFile file;
    EXPECT_EQ(c.nResult, file.OpenMemory(c.bytes.data(), static_cast<UINT>(c.bytes.size())));
    // A refused source has no declaration to compare, and reading on would only add failures that
    // follow from the first one.
    if (c.nResult != 0)
        return;
    EXPECT_EQ(L"1.0", std::wstring(file.GetVersion()));
    EXPECT_EQ(c.encoding, std::wstring(file.GetEncoding()));
    EXPECT_EQ(c.nCodePage, file.GetCodePage());
    EXPECT_EQ(c.nStandalone, file.GetStandalone());
    EXPECT_EQ(c.root, std::wstring(file.GetRootName()));
    // Reading starts again at the declaration.
    CString strName;
    CStringArray arrAttributes;
    int nKind = -1;
    // Opening has already read ahead as far as the root to learn its name, so this proves that the
    // caller still gets the declaration first.
    EXPECT_EQ(0, file.NextElement(strName, arrAttributes, nKind));
    EXPECT_EQ(XT_DECLARATION, nKind);
    // No name was passed to OpenMemory, so there is no path to report.
    EXPECT_TRUE(file.GetPath().IsEmpty());
}

// Refusals from memory share the code 3, whatever the cause: wrong or missing version, no
// declaration, no start tag, damage before the root, or UTF-16. The Utf16Bytes row passes its
// length of 6 because the zero bytes would otherwise end the string after the first "<".
const DeclarationCase kDeclarationCases[] = {
    {"Plain", "<?xml version=\"1.0\"?><r></r>", 0, L"UTF-8", 65001, 1, L"r"},
    {"Gb2312", "<?xml version=\"1.0\" encoding=\"GB2312\" ?><r/><!-- c --><s>", 0, L"GB2312", 936, 1, L"s"},
    {"Big5LowerCase", "<?xml version=\"1.0\" encoding=\"big5\"?><r>", 0, L"big5", 950, 1, L"r"},
    {"Utf8LowerCase", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r>", 0, L"utf-8", 65001, 1, L"r"},
    {"OtherEncodingIsSystemCodePage", "<?xml version=\"1.0\" encoding=\"latin1\"?><r>", 0, L"latin1", 0, 1, L"r"},
    {"StandaloneNo", "<?xml version=\"1.0\" standalone=\"no\"?><r>", 0, L"UTF-8", 65001, 0, L"r"},
    {"StandaloneNoOtherCase", "<?xml version=\"1.0\" standalone=\"No\"?><r>", 0, L"UTF-8", 65001, 1, L"r"},
    {"DeclarationAnyCase", "<?XML version=\"1.0\"?><r>", 0, L"UTF-8", 65001, 1, L"r"},
    {"Version11", "<?xml version=\"1.1\"?><r></r>", 3, L"", 0, 0, L""},
    {"NoVersion", "<?xml encoding=\"UTF-8\"?><r></r>", 3, L"", 0, 0, L""},
    {"NoDeclaration", "<r></r>", 3, L"", 0, 0, L""},
    {"NoStartTag", "<?xml version=\"1.0\"?><r/>", 3, L"", 0, 0, L""},
    {"DamagedBeforeRoot", "<?xml version=\"1.0\"?><!-- x", 3, L"", 0, 0, L""},
    {"Utf16Bytes", Bytes("\xFF\xFE<\0?\0", 6), 3, L"", 0, 0, L""},
};

INSTANTIATE_TEST_SUITE_P(Table, XmlDeclaration, ::testing::ValuesIn(kDeclarationCases),
                         [](const ::testing::TestParamInfo<DeclarationCase>& info) { return info.param.label; });

// The codes that every reader does not tell are described for the reader
// that treats them as damage.
TEST(XmlDamage, DescribesTheSilentCodes)
{
    const Bytes bytes = DECL + "<a>\r\n<b>\r\n</c>";
    CXmlFile file;
    // The third argument labels the bytes in messages. It returns as the first line of the
    // description, although no file of that name is opened.
    ASSERT_EQ(0, file.OpenMemory(bytes.data(), static_cast<UINT>(bytes.size()), L"library.xml"));
    const std::vector<std::wstring> tokens = ReadAll(file);
    ASSERT_EQ(L"#32", tokens.back());
    EXPECT_EQ(L"library.xml\nline 4: an end tag does not close the element opened last: </c> (open: <b>)",
              std::wstring(file.DescribeError(32)));
    EXPECT_EQ(L"it is written in UTF-16, which is not read",
              std::wstring(CXmlFile::OpenErrorText(CXmlFile::OPEN_UTF16, FALSE)));
}

TEST(XmlFileOpen, MemoryNeedsBytes)
{
    CXmlFile file;
    // A null pointer is refused whatever the length, and a length of 0 is refused even with a
    // valid pointer.
    EXPECT_EQ(1, file.OpenMemory(nullptr, 10));
    EXPECT_EQ(1, file.OpenMemory("x", 0));
}

TEST(XmlFileOpen, FileByteOrderMarks)
{
    TempFolder folder;
    const Bytes document = "<?xml version=\"1.0\"?>\r\n<r>t</r>\r\n";
    // The three leading bytes are the UTF-8 byte order mark. They must be skipped, since the token
    // list below starts directly with the declaration.
    WriteBytes(folder / L"utf8.xml", "\xEF\xBB\xBF" + document);
    // The length of 12 is two bytes of mark plus five characters of two bytes each. Without it the
    // string would stop at the first zero byte.
    WriteBytes(folder / L"utf16.xml", Bytes("\xFF\xFE<\0?\0x\0m\0l\0", 12));
    WriteBytes(folder / L"damaged.xml", "<r>t</r>");

    CXmlFile file;
    // Open tells its failures apart: 1 for a missing file, 3 for UTF-16 and 2 for a missing
    // declaration, for which OpenMemory returns 3. The same object is used throughout, so a failed
    // open must not spoil the next one.
    EXPECT_EQ(1, file.Open((folder / L"missing.xml").c_str()));
    EXPECT_EQ(3, file.Open((folder / L"utf16.xml").c_str()));
    EXPECT_EQ(2, file.Open((folder / L"damaged.xml").c_str()));
    ASSERT_EQ(0, file.Open((folder / L"utf8.xml").c_str()));
    EXPECT_EQ(folder / L"utf8.xml", std::wstring(file.GetPath()));
    EXPECT_EQ(L"r", std::wstring(file.GetRootName()));
    const std::vector<std::wstring> expected = {L"DECL|?xml|version|1.0", L"START|r", L"TEXT|t", L"END|r", L"#5"};
    EXPECT_EQ(expected, ReadAll(file));
    file.Close();
}

TEST(XmlFileOpen, GetAttributeTakesTheFirstExactName)
{
    CStringArray arr;
    // The array holds name and value in turn: a=1, A=2, a=3. The string passed in carries the name
    // and comes back as the value, or empty when no name matches. Case counts, and of two equal
    // names the first wins, so "a" gives 1 and never 3.
    for (const wchar_t* item : {L"a", L"1", L"A", L"2", L"a", L"3"})
        arr.Add(item);
    CString str = L"a";
    CXmlFile::GetAttribute(arr, str);
    EXPECT_EQ(L"1", std::wstring(str));
    str = L"A";
    CXmlFile::GetAttribute(arr, str);
    EXPECT_EQ(L"2", std::wstring(str));
    str = L"b";
    CXmlFile::GetAttribute(arr, str);
    EXPECT_TRUE(str.IsEmpty());
}

// ---------------------------------------------------------------- writing

class XmlWriter : public ::testing::Test
{
protected:
    // A fatal failure here makes the framework skip the test body, so no test writes to a file
    // that was not created.
    void SetUp() override { ASSERT_EQ(0, file.Create(Path().c_str())); }
    std::wstring Path() const { return folder / L"out.xml"; }
    Bytes Written()
    {
        // The writer must be finished before the bytes are read back, so each test calls this
        // once, as its last step.
        file.Close();
        return ReadBytes(Path());
    }
    // Appends without clearing first and relies on WriteToken to empty the array, on refusal too.
    // A leftover "b" from a refused end tag would turn the next odd list into a different one.
    static CStringArray& Items(CStringArray& arr, std::initializer_list<const wchar_t*> items)
    {
        for (const wchar_t* item : items)
            arr.Add(item);
        return arr;
    }

    // Declared before the file, and so destroyed after it: the folder is removed only once the
    // writer in it is gone.
    TempFolder folder;
    CXmlFile file;
};

TEST_F(XmlWriter, DocumentLines)
{
    EXPECT_EQ(0, file.WriteDeclaration(L"UTF-8", nullptr));
    EXPECT_EQ(0, file.WriteComment(L"note"));
    EXPECT_EQ(0, file.WriteStartTag(L"r"));
    EXPECT_EQ(0, file.WriteElement(L"a", L"1<2"));
    // A line break is written as &#13;, whether it comes as CR LF or as a lone LF, so this text
    // gets two of them. The reader turns each one back into CR LF.
    EXPECT_EQ(0, file.WriteElement(L"b", L"x>\"y\"\r\nz\n"));
    EXPECT_EQ(0, file.WriteElement(L"e", nullptr));
    // The ampersand itself is escaped, so text that looks like an entity survives: "&lt;" goes out
    // as "&amp;lt;" and is decoded once to "&lt;" when read.
    EXPECT_EQ(0, file.WriteElement(L"m", L"&lt; & &#13;"));
    EXPECT_EQ(0, file.WriteIntElement(L"n", -12, 10));
    EXPECT_EQ(0, file.WriteIntElement(L"h", 255, 16));
    // WriteText neither escapes nor ends the line, which is why the end tag follows "&raw<"
    // directly. A caller with plain text has to escape it first.
    EXPECT_EQ(0, file.WriteText(L"&raw<"));
    EXPECT_EQ(0, file.WriteEndTag(L"r"));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
              "<!-- note -->\r\n"
              "<r>\r\n"
              "<a>1&lt;2</a>\r\n"
              "<b>x&gt;&quot;y&quot;&#13;z&#13;</b>\r\n"
              "<e></e>\r\n"
              "<m>&amp;lt; &amp; &amp;#13;</m>\r\n"
              "<n>-12</n>\r\n"
              "<h>ff</h>\r\n"
              "&raw<</r>\r\n",
              Written());
}

TEST_F(XmlWriter, DeclarationSetsTheCodePage)
{
    // The encoding name also sets the code page for what follows: the two characters of the
    // element leave as D6 D0 and CE C4. "NO" is written in lower case, the only form the reader
    // takes as 0.
    EXPECT_EQ(0, file.WriteDeclaration(L"GB2312", L"NO"));
    EXPECT_EQ(936, file.GetCodePage());
    EXPECT_EQ(0, file.WriteElement(L"a", L"\x4E2D\x6587"));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"no\" ?>\r\n<a>\xD6\xD0\xCE\xC4</a>\r\n",
              Written());
}

TEST_F(XmlWriter, Tokens)
{
    CStringArray arr;
    EXPECT_EQ(0, file.WriteToken(Items(arr, {L"a", L"k", L"<\"v\">&"}), XT_START));
    // The array is emptied by the call, which lets the next lines fill the same one again.
    EXPECT_EQ(0, arr.GetSize());
    EXPECT_EQ(0, file.WriteToken(Items(arr, {L"b", L"k", L"1"}), XT_EMPTY));
    // For a meta token the items are the attribute pairs alone; the name META is supplied by the
    // writer. A single item is therefore half a pair and refused below.
    EXPECT_EQ(0, file.WriteToken(Items(arr, {L"name", L"x"}), XT_META));
    EXPECT_EQ(0, file.WriteToken(Items(arr, {L"c"}), XT_COMMENT));
    EXPECT_EQ(0, file.WriteToken(Items(arr, {L"<d>"}), XT_CDATA));
    EXPECT_EQ(3, file.WriteToken(Items(arr, {L"b"}), XT_END));         // not the innermost
    EXPECT_EQ(3, file.WriteToken(Items(arr, {L"b", L"k"}), XT_EMPTY)); // odd pair list
    EXPECT_EQ(3, file.WriteToken(Items(arr, {L"name"}), XT_META));
    EXPECT_EQ(3, file.WriteToken(Items(arr, {L"t"}), XT_TEXT));
    // Succeeds only because the refused calls above left the open element as it was: a is still
    // the innermost one.
    EXPECT_EQ(0, file.WriteToken(Items(arr, {L"a"}), XT_END));
    EXPECT_EQ(3, file.WriteToken(Items(arr, {L"a"}), XT_END)); // nothing open
    EXPECT_EQ("<a k=\"&lt;&quot;v&quot;&gt;&amp;\"><b k=\"1\" /><META name=\"x\" /><!-- c --><![CDATA[<d>]]></a>",
              Written());
}

TEST_F(XmlWriter, NamesRefused)
{
    // Refused are an empty name, a leading underscore or control character, a leading "xml" in any
    // case, and a space, colon, quote or angle bracket inside. The literals with \x01 and \x09 are
    // split because the hex escape would otherwise take the "a" as another digit.
    const wchar_t* const refused[] = {L"",
                                      L"_a",
                                      L"\x01"
                                      L"a",
                                      L"\x09"
                                      L"a",
                                      L"xml",
                                      L"XmLa",
                                      L"a b",
                                      L"a:b",
                                      L"a\"b",
                                      L"a<b",
                                      L"a>b"};
    for (const wchar_t* name : refused)
    {
        CStringArray arr;
        arr.Add(name);
        EXPECT_EQ(3, file.WriteToken(arr, XT_START)) << "start " << testing::PrintToString(std::wstring(name));
        arr.Add(name);
        EXPECT_EQ(3, file.WriteToken(arr, XT_EMPTY)) << "empty";
    }
    CStringArray arr;
    // Underscore, "xml", hyphen and digit are all accepted once they do not lead the name.
    arr.Add(L"a_xml-1");
    EXPECT_EQ(0, file.WriteToken(arr, XT_EMPTY));
    EXPECT_EQ("<a_xml-1 />", Written());
}

TEST_F(XmlWriter, LineWritesKeepTheirLineEndWhenTheTokenIsRefused)
{
    // A null or empty name, or a null comment, is answered with 9 and writes nothing. The two
    // calls that return 3 get as far as the line end, and they account for the two line breaks in
    // the file.
    EXPECT_EQ(9, file.WriteComment(nullptr));
    EXPECT_EQ(9, file.WriteStartTag(L""));
    EXPECT_EQ(9, file.WriteEndTag(nullptr));
    EXPECT_EQ(9, file.WriteElement(L"", L"x"));
    EXPECT_EQ(9, file.WriteIntElement(nullptr, 1, 10));
    EXPECT_EQ(3, file.WriteStartTag(L"_bad"));
    EXPECT_EQ(3, file.WriteEndTag(L"r"));
    EXPECT_EQ(0, file.WriteText(nullptr));
    EXPECT_EQ("\r\n\r\n", Written());
}

TEST(XmlWriterState, RefusesWithoutAWriter)
{
    CXmlFile file;
    CStringArray arr;
    arr.Add(L"a");
    EXPECT_EQ(1, file.WriteText(L"x"));
    EXPECT_EQ(1, file.WriteToken(arr, XT_START));
    // The array is emptied even though nothing could be written, so a caller cannot count on its
    // items after a failed call.
    EXPECT_EQ(0, arr.GetSize());
    TempFolder folder;
    // The parent folders do not exist, so Create fails. From then on writes return 2, where they
    // returned 1 before any Create.
    EXPECT_EQ(1, file.Create((folder / L"no\\such\\folder.xml").c_str()));
    EXPECT_EQ(2, file.WriteText(L"x"));
    CString strName;
    int nKind = 0;
    EXPECT_EQ(1, file.NextElement(strName, arr, nKind));
}

TEST(XmlRoundTrip, WrittenTextReadsBack)
{
    TempFolder folder;
    const std::wstring path = folder / L"rt.xml";
    // Chosen to break careless escaping: markup characters, a line break, characters outside ASCII
    // that all three encodings hold, and text that already looks like entities.
    const std::wstring texts[] = {L"1<2>\"3\"",       L"line1\r\nline2",         L"\x4E2D\x6587 & more",
                                  L"&lt;b&gt; &amp;", L"&#13; &quot;q&quot; &&", L"&"};
    for (const wchar_t* encoding : {L"UTF-8", L"GB2312", L"BIG5"})
    {
        CXmlFile writer;
        ASSERT_EQ(0, writer.Create(path.c_str()));
        // The results of the writes are not checked one by one, since a failed write would show as
        // a difference in the token list at the end.
        writer.WriteDeclaration(encoding, nullptr);
        writer.WriteStartTag(L"r");
        for (const std::wstring& text : texts)
        {
            writer.WriteElement(L"t", text.c_str());
            // The reader decodes &#13; in text but leaves it as it stands in attribute values, so
            // a text with a line break cannot return unchanged through an attribute.
            if (text.find(L'\r') == std::wstring::npos) // attribute values keep their line ends raw
            {
                CStringArray items;
                items.Add(L"v");
                items.Add(L"k");
                items.Add(text.c_str());
                writer.WriteToken(items, XT_EMPTY);
            }
        }
        writer.WriteEndTag(L"r");
        writer.Close();

        CXmlFile reader;
        ASSERT_EQ(0, reader.Open(path.c_str()));
        std::vector<std::wstring> expected = {L"DECL|?xml|version|1.0|encoding|" + std::wstring(encoding), L"START|r"};
        for (const std::wstring& text : texts)
        {
            expected.push_back(L"START|t");
            expected.push_back(L"TEXT|" + text);
            expected.push_back(L"END|t");
            if (text.find(L'\r') == std::wstring::npos)
                expected.push_back(L"EMPTY|v|k|" + text);
        }
        expected.push_back(L"END|r");
        // The end tag of r is followed by a line break, so the source ends in text and the code is
        // 5, not 4.
        expected.push_back(L"#5");
        EXPECT_EQ(expected, ReadAll(reader)) << testing::PrintToString(std::wstring(encoding));
    }
}
} // namespace
