/*
 * Reads library.xml into a CLibrary and writes it back. Read checks version, encoding and root,
 * then walks the tokens: the count element allots the records, each <ui> moves nCurrent to the
 * next one, and ReadField fills its fields. Damage ends the walk but keeps the books read so far,
 * with the cause left in m_nDamage. Write puts out the same elements in the order Read depends on,
 * and learns of errors at the end.
 */
#include "LibraryFile.h"

namespace {

BOOL IsRecordField(const CString& strName)
{
    return strName == L"file" || strName == L"name" || strName == L"author" || strName == L"size" ||
           strName == L"class" || strName == L"pass";
}

} // namespace

CLibraryFile::CLibraryFile() = default;

CLibraryFile::~CLibraryFile() = default;

// A count of 500 in a 90-byte file comes back as 90 / 9 = 10, so a false number cannot force a
// huge allocation; a negative one becomes 0.
int CLibraryFile::BoundCount(int nCount) const
{
    if (nCount < 0)
        return 0;
    const long long nFits = m_nSize / kMinRecordBytes;
    if (nCount > nFits)
        nCount = static_cast<int>(nFits);
    return nCount > kMaxBooks ? kMaxBooks : nCount;
}

int CLibraryFile::Read(LPCTSTR lpszPath, CLibrary& library)
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return READ_NO_PATH;
    // From here on the old records are gone, even if the file cannot be opened; only a missing
    // path leaves them alone.
    library.Clear();
    m_nDamage = 0;
    if (Open(lpszPath) != 0)
        return READ_CANNOT_OPEN;
    if (GetVersion() != L"1.0")
        return READ_BAD_VERSION;
    if (GetEncoding().CompareNoCase(L"UTF-8") != 0)
        return READ_BAD_ENCODING;
    if (GetRootName() != L"library")
        return READ_BAD_ROOT;

    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    int nCurrent = -1;
    BOOL bInUi = FALSE;
    BOOL bAfterRoot = FALSE; // the token just read follows the root's start tag
    for (;;)
    {
        // A failure right after the root's start tag is not noted as damage: the library simply
        // counts as empty.
        if (const int nResult = NextElement(strName, arrAttributes, nKind))
        {
            if (!bAfterRoot)
                NoteDamage(nResult);
            break;
        }
        bAfterRoot = nKind == XT_START && strName == L"library";
        if (nKind == XT_END && strName == L"library")
            break;
        if (nKind == XT_END && strName == L"ui")
            bInUi = FALSE;
        if (nKind != XT_START)
            continue;
        if (strName == L"count")
        {
            int nCount = 0;
            if (const int nResult = NextElement(strName, arrAttributes, nKind))
            {
                NoteDamage(nResult);
                break;
            }
            if (nKind == XT_TEXT)
                nCount = BoundCount(_wtoi(strName));
            if (!library.Allocate(nCount))
            {
                Close();
                return READ_NO_MEMORY;
            }
            // The array has just been allotted anew, so the next <ui> must begin again at record
            // 0.
            nCurrent = -1;
        }
        else if (strName == L"ui")
        {
            if (!library.HasArray())
            {
                library.Clear();
                Close();
                return READ_UI_BEFORE_COUNT;
            }
            // With count 3 and five <ui> elements, the fourth raises nCurrent to 3 and ends the
            // loop, and the min below turns 4 into 3. With count 10 and four elements, nCurrent
            // ends at 3 and Truncate keeps 4.
            if (++nCurrent >= library.GetCount())
                break;
            bInUi = TRUE;
        }
        else if (IsRecordField(strName))
        {
            // ReadField indexes the library unchecked, so a field that comes before any <ui> must
            // end the reading here.
            if (nCurrent < 0 || ReadField(strName, nCurrent, library) == Step::Stop)
                break;
        }
    }
    Close();
    // The books are those listed; a last one cut off before its file name
    // names no book.
    int nRead = std::min(nCurrent + 1, library.GetCount());
    if (bInUi && nRead > 0 && library[nRead - 1].File[0] == 0)
        --nRead;
    library.Truncate(nRead);
    return READ_OK;
}

void CLibraryFile::NoteDamage(int nResult)
{
    // A tag cut off by the end of the file is a file cut short.
    m_nDamage = m_bAtEnd ? static_cast<int>(XML_SOURCE_ENDED) : nResult;
}

CLibraryFile::Step CLibraryFile::ReadField(const CString& strField, int nCurrent, CLibrary& library)
{
    CString strText;
    CStringArray arrAttributes;
    int nKind = 0;
    if (const int nResult = NextElement(strText, arrAttributes, nKind))
    {
        NoteDamage(nResult);
        return Step::Stop;
    }
    // An element without text, such as an empty author, leaves its field untouched.
    if (nKind != XT_TEXT)
        return Step::Next;
    LibraryRecord& record = library[nCurrent];
    // A longer text is cut to the field: 40 units for File keep the first 32 and leave no closing
    // zero, so the field must be read by its length.
    auto copyText = [&](WCHAR* pField, int nUnits) {
        const int n = std::min(strText.GetLength(), nUnits);
        memset(pField, 0, sizeof(WCHAR) * static_cast<size_t>(nUnits));
        memcpy(pField, strText.GetString(), sizeof(WCHAR) * static_cast<size_t>(n));
    };
    // IsRecordField admits six names, so the last branch can only be "pass"; it keeps the low
    // byte, and 257 becomes 1.
    if (strField == L"file")
        copyText(record.File, 32);
    else if (strField == L"name")
        copyText(record.Name, 64);
    else if (strField == L"author")
        copyText(record.Author, 32);
    else if (strField == L"size")
        record.Size = _wtoi(strText);
    else if (strField == L"class")
        record.Class = _wtoi(strText);
    else
        record.Pass = static_cast<BYTE>(_wtoi(strText) & 0xFF);
    return Step::Next;
}

int CLibraryFile::Write(LPCTSTR lpszPath, const CLibrary& library)
{
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return WRITE_NO_PATH;
    if (!library.HasArray())
        return WRITE_NO_ARRAY;

    if (Create(lpszPath) != 0)
        return WRITE_CANNOT_CREATE;
    // The result is passed over here, because WriteFailed is asked once Close is done.
    WriteRecords(library);
    Close();
    if (WriteFailed())
        return PlaceFailed() ? WRITE_CANNOT_REPLACE : WRITE_FAILED;
    return WRITE_OK;
}

int CLibraryFile::WriteRecords(const CLibrary& library)
{
    WriteDeclaration(L"UTF-8", nullptr);
    WriteStartTag(L"library");
    // The count must come before the first <ui>, or Read gives up with READ_UI_BEFORE_COUNT.
    WriteIntElement(L"count", library.GetCount(), 10);
    // One text per book: the lines are those of the element writer, but
    // tens of thousands of elements written one by one cost several times
    // the time.
    CString strBook;
    for (int i = 0; i < library.GetCount(); ++i)
    {
        const LibraryRecord& record = library[i];
        // The three texts are escaped, since a & or < in a title would otherwise be read back as
        // markup.
        strBook.Format(L"<ui>\r\n<file>%s</file>\r\n<name>%s</name>\r\n<author>%s</author>\r\n<size>%d</size>\r\n"
                       L"<class>%d</class>\r\n<pass>%d</pass>\r\n</ui>\r\n",
                       EscapeText(CLibrary::FileOf(record)).GetString(),
                       EscapeText(CLibrary::NameOf(record)).GetString(),
                       EscapeText(CLibrary::AuthorOf(record)).GetString(), record.Size, record.Class, record.Pass);
        WriteText(strBook);
    }
    return WriteEndTag(L"library");
}
