// The BookMessage document: the XML form of the book information record.
#include <cstddef>
#include <cstring>

#include "BookInfo.h"
#include "TextEdits.h"
#include "XmlDamageReport.h"
#include "XmlFile.h"

namespace {

// The writer wraps all fields in this tag, and the reader sets no table field and no page size
// before it has met it. A readable document without this tag still gives result 0, with only Word
// and Type changed.
const WCHAR kRoot[] = L"BookMessage";

// The document's writer, so that a write that failed on the way is known.
class CBookMessageWriter : public CXmlFile
{
public:
    using CXmlFile::WriteFailed;
};

// The last number is the field's width in WCHARs and must agree with the array in BookInfoRecord
// and with the width WriteBookMessage passes for it. A new text field needs an entry here to be
// read and a line there to be written.
const BookInfoField kTextFields[] = {
    {L"FileName", BIF_TEXT, offsetof(BookInfoRecord, FileName), 32},
    {L"BookName", BIF_TEXT, offsetof(BookInfoRecord, BookName), 64},
    {L"SecondName", BIF_TEXT, offsetof(BookInfoRecord, SecondName), 64},
    {L"Author", BIF_TEXT, offsetof(BookInfoRecord, Author), 32},
    {L"Translator", BIF_TEXT, offsetof(BookInfoRecord, Translator), 32},
    {L"Producer", BIF_TEXT, offsetof(BookInfoRecord, Producer), 32},
    {L"BookMan", BIF_TEXT, offsetof(BookInfoRecord, BookMan), 32},
    {L"Country", BIF_TEXT, offsetof(BookInfoRecord, Country), 8},
    {L"Type", BIF_TEXT, offsetof(BookInfoRecord, Type), 8},
    {L"ISBN", BIF_TEXT, offsetof(BookInfoRecord, ISBN), 24},
    {L"Cover", BIF_TEXT, offsetof(BookInfoRecord, Cover), 32},
    {L"LCover", BIF_TEXT, offsetof(BookInfoRecord, LCover), 32},
    {L"KeyWord", BIF_TEXT, offsetof(BookInfoRecord, KeyWord), 32},
    {L"Brief", BIF_TEXT, offsetof(BookInfoRecord, Brief), 320},
};

// The offset carries no type, so the kind must match the member's own: a BIF_INT32 entry for a
// byte member would reach into its neighbours. PageSize has no entry because it holds two values,
// which the reader handles itself.
const BookInfoField kNumberFields[] = {
    {L"BookClass", BIF_INT32, offsetof(BookInfoRecord, BookClass), 0},
    {L"CreatDate", BIF_INT32, offsetof(BookInfoRecord, CreatDate), 0},
    {L"BookNumber", BIF_INT32, offsetof(BookInfoRecord, BookNumber), 0},
    {L"MPSN", BIF_INT32, offsetof(BookInfoRecord, MPSN), 0},
    {L"ReaderLevel", BIF_BYTE, offsetof(BookInfoRecord, ReaderLevel), 0},
    {L"BookLevel", BIF_BYTE, offsetof(BookInfoRecord, BookLevel), 0},
    {L"Age", BIF_BYTE, offsetof(BookInfoRecord, Age), 0},
    {L"Pass", BIF_BYTE, offsetof(BookInfoRecord, Pass), 0},
    {L"Price", BIF_REAL, offsetof(BookInfoRecord, Price), 0},
    {L"Word", BIF_INT32, offsetof(BookInfoRecord, Word), 0},
    {L"Page", BIF_INT32, offsetof(BookInfoRecord, Page), 0},
    {L"CharSet", BIF_INT32, offsetof(BookInfoRecord, CharSet), 0},
    {L"Ver", BIF_UINT16, offsetof(BookInfoRecord, Ver), 0},
    {L"Language", BIF_UINT16, offsetof(BookInfoRecord, Language), 0},
};

// The comparison is case-sensitive, so "author" does not find Author. The result points into a
// static table and stays valid; null stands for an unknown name, which the reader passes over.
const BookInfoField* FindField(const CString& name)
{
    for (const BookInfoField& field : kTextFields)
        if (name == field.name)
            return &field;
    for (const BookInfoField& field : kNumberFields)
        if (name == field.name)
            return &field;
    return nullptr;
}

// A text field up to its width (a full field has no terminator).
CString FieldText(const WCHAR* field, int units)
{
    int length = 0;
    // The bound is tested before the character, so a Country of 8 characters stops at length 8
    // without reading a ninth.
    while (length < units && field[length])
        ++length;
    return CString(field, length);
}

} // namespace

// Single writes are not checked on the way: the writer is asked once at the end whether one
// failed. False is also the answer for a null or empty path and for a file that cannot be created.
bool CBookInfo::WriteBookMessage(LPCWSTR path) const
{
    if (!path || !*path)
        return false;
    CBookMessageWriter xml;
    if (xml.Create(path) != 0)
        return false;
    const BookInfoRecord& r = m_Info;
    // An optional empty value writes no element. Since the reader leaves absent fields as they
    // are, reading into a record that already holds data keeps the old value there.
    auto text = [&xml](const WCHAR* field, int units, LPCWSTR name, bool always) {
        CString value = FieldText(field, units);
        if (always || !value.IsEmpty())
            xml.WriteElement(name, value);
    };
    auto number = [&xml](LPCWSTR name, int value, bool always) {
        if (always || value != 0)
            xml.WriteIntElement(name, value, 10);
    };
    xml.WriteDeclaration(L"UTF-8", nullptr);
    xml.WriteStartTag(kRoot);
    xml.WriteText(L"\r\n");
    text(r.FileName, 32, L"FileName", true);
    text(r.BookName, 64, L"BookName", true);
    text(r.SecondName, 64, L"SecondName", false);
    text(r.Author, 32, L"Author", false);
    text(r.Translator, 32, L"Translator", false);
    text(r.Producer, 32, L"Producer", false);
    text(r.BookMan, 32, L"BookMan", false);
    text(r.Country, 8, L"Country", false);
    text(r.Type, 8, L"Type", false);
    text(r.ISBN, 24, L"ISBN", false);
    number(L"BookClass", r.BookClass, true);
    number(L"CreatDate", r.CreatDate, true);
    number(L"BookNumber", r.BookNumber, false);
    number(L"MPSN", r.MPSN, false);
    number(L"ReaderLevel", r.ReaderLevel, false);
    number(L"BookLevel", r.BookLevel, false);
    number(L"Age", r.Age, false);
    number(L"Pass", r.Pass, false);
    number(L"Word", r.Word, false);
    number(L"Page", r.Page, false);
    number(L"Age", r.Age, false);
    number(L"CharSet", r.CharSet, false);
    number(L"Language", r.Language, false);
    number(L"Ver", r.Ver, false);
    // Both numbers share one element, as 800 and 600 give "800,600", the form the reader splits
    // again. It is written even when both are zero.
    CString size;
    size.Format(L"%d,%d", r.PageSize[0], r.PageSize[1]);
    xml.WriteElement(L"PageSize", size);
    // Price needs its own formatting, as the number helper takes an int and would cut the
    // fraction: 12.5 becomes "12.50".
    if (r.Price != 0.0f)
    {
        CString price;
        price.Format(L"%.2f", static_cast<double>(r.Price));
        xml.WriteElement(L"Price", price);
    }
    text(r.Cover, 32, L"Cover", false);
    text(r.LCover, 32, L"LCover", false);
    text(r.KeyWord, 32, L"KeyWord", false);
    text(r.Brief, 320, L"Brief", false);
    xml.WriteEndTag(kRoot);
    // The outcome is asked for after Close, so that a failure noted while closing can count too.
    xml.Close();
    return !xml.WriteFailed();
}

// The record is not cleared first: only fields with a text in the document change, besides Word
// and Type. Once version and encoding are accepted the result is 0, even if a later token fails,
// and the fields read before it stay.
int CBookInfo::ReadBookMessage(const char* bytes, int length)
{
    // The document ends at the given length or at a zero byte before it.
    if (!bytes || length < 0)
        length = 0;
    int size = 0;
    // A buffer of 10 bytes with a zero at index 6 gives size 6. Null bytes were given length 0
    // above, so they are never read.
    while (size < length && bytes[size])
        ++size;
    // Word starts as the document's size in bytes, set even when the document then proves
    // unreadable; a Word element read later goes to the same member.
    m_Info.Word = size;

    CXmlFile xml;
    if (size == 0 || xml.OpenMemory(bytes, static_cast<UINT>(size)) != 0)
    {
        ReportXmlTagFault(xml.GetFault());
        return MESSAGE_UNREADABLE;
    }
    if (xml.GetVersion() != L"1.0")
        return MESSAGE_BAD_VERSION;
    if (xml.GetEncoding().CompareNoCase(L"UTF-8") != 0)
        return MESSAGE_BAD_ENCODING;
    const CString& root = xml.GetRootName();
    // The root's name goes into Type before any element is read, so a Type element in the document
    // has the last word.
    SetBookInfoText(m_Info.Type, 8, root, root.GetLength());

    CString name, text;
    CStringArray attributes;
    int kind = 0;
    bool inFields = false;
    while (xml.NextElement(name, attributes, kind) == 0)
    {
        if (!inFields)
        {
            inFields = (kind == XT_START || kind == XT_EMPTY) && name == kRoot;
            continue;
        }
        if (kind == XT_END && name == kRoot)
            break;
        // An empty-element tag has no text to read.
        if (kind != XT_START)
            continue;
        bool pageSize = name == L"PageSize";
        const BookInfoField* field = pageSize ? nullptr : FindField(name);
        if (!pageSize && !field)
            continue;
        // The text is read into its own string and the field is already chosen, so overwriting
        // kind does no harm. An element with no text, such as an opening tag followed at once by
        // its end tag, leaves its field alone.
        if (xml.NextElement(text, attributes, kind) != 0)
            break;
        if (kind != XT_TEXT)
            continue;
        if (field)
        {
            SetBookInfoField(m_Info, *field, text);
        }
        else
        {
            int values[2] = {};
            // Parsing goes into a local pair first, so a text such as "800" with one number leaves
            // both page sizes untouched.
            if (ParseIntList(text, values, 2) == 2)
            {
                m_Info.PageSize[0] = values[0];
                m_Info.PageSize[1] = values[1];
            }
        }
    }
    ReportXmlTagFault(xml.GetFault());
    return 0;
}
