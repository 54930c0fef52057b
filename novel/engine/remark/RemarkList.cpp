/*
 * Keeps a book's remarks in an array, reads and writes them as UTF-8 XML, changes them and finds
 * the one under a point. The array is longer than m_nCount: the records past the count are spare
 * room that Add fills and GetRecord hides. Read replaces the whole content and sets the file name
 * Write saves under. Changes set m_bModified, which a successful Write clears. The selection is an
 * index that Delete and Swap do not adjust, so their callers must. Each kind's last style is kept
 * in the settings as the default for the next remark.
 */
#include "RemarkList.h"

#include <algorithm>

#include "HostProtocol.h"
#include "ImageBuffer.h"
#include "RemarkPainter.h"
#include "SuperDC.h"
#include "TextEdits.h"
#include "XmlDocument.h"
#include "XmlFile.h"

#include <climits>
#include <cstdlib>
#include <ctime>

namespace {

// The remark file's writer, so that a write that failed on the way is known.
class CRemarkFileWriter : public CXmlFile
{
public:
    using CXmlFile::WriteFailed;
};

// A token as the file shows it, cut short for a message.
CString TokenText(const CString& strToken, int nKind)
{
    CString strText;
    switch (nKind)
    {
    case XT_START:
        strText = L"<" + strToken + L">";
        break;
    case XT_END:
        strText = L"</" + strToken + L">";
        break;
    case XT_EMPTY:
        strText = L"<" + strToken + L"/>";
        break;
    default:
        strText = strToken;
        break;
    }
    // A longer text keeps its first 60 characters and gains three dots, so the result is at most
    // 63 long.
    const int kShown = 60;
    return strText.GetLength() > kShown ? strText.Left(kShown) + L"..." : strText;
}

// Indexed by slot, so the order must follow the SLOT constants. The names are also keys in the
// settings: changing one loses the values stored under it.
const LPCTSTR kSlotNames[CRemarkList::SLOT_COUNT] = {L"line", L"arrow", L"rect", L"ellipse", L"icon", L"text"};

// Decimal text as the file holds it; anything else reads as 0.
int ParseDecimal(const CString& strText)
{
    const WCHAR* p = strText;
    while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n')
        ++p;
    WCHAR* pEnd = nullptr;
    // Parsing stops at the first character that is no digit, so "12px" gives 12. The 64-bit parse
    // lets the range tests below work: "3000000000" becomes 2147483647 rather than wrapping.
    const long long nValue = wcstoll(p, &pEnd, 10);
    if (pEnd == p)
        return 0;
    if (nValue > INT_MAX)
        return INT_MAX;
    if (nValue < INT_MIN)
        return INT_MIN;
    return static_cast<int>(nValue);
}

CString Decimal(int nValue)
{
    CString str;
    str.Format(L"%d", nValue);
    return str;
}

// The most negative 64-bit value has no positive counterpart; the callers here pass coordinates
// and differences of 32-bit numbers, which stay far from it.
long long Abs64(long long n)
{
    return n < 0 ? -n : n;
}

// a x b / c truncated, exact while the product fits 64 bits; the extended
// format keeps a 64-bit mantissa for the few products from the far ends of
// the 32-bit range that do not.
long long MulDiv64(long long a, long long b, long long c)
{
    // Below these bounds the product stays under 2^63. The divisor must not be 0, which HitsRecord
    // ensures by handling flat lines first.
    if (Abs64(a) < (1LL << 31) && Abs64(b) <= (1LL << 32))
        return a * b / c;
    return static_cast<long long>(static_cast<long double>(a) * static_cast<long double>(b) / c);
}

BOOL Near(long long nA, long long nB)
{
    // Three pixels either way: a handle at 100 answers from 97 to 103.
    return Abs64(nA - nB) <= 3;
}

} // namespace

CRemarkList::CRemarkList(LPCTSTR lpszSettingsPath)
{
    ResetRecords();
    m_strLocalCode = LocalMachineCode();
    // A null path still creates settings, while an empty string creates none; reading and writing
    // them both test the pointer and then do nothing.
    if (lpszSettingsPath == nullptr || *lpszSettingsPath)
    {
        m_ownSettings.reset(new CSettings(lpszSettingsPath));
        m_pSettings = m_ownSettings.get();
    }
    ReadSettings();
}

// The settings are borrowed and must outlive the list.
CRemarkList::CRemarkList(CSettings& settings) : m_pSettings(&settings)
{
    ResetRecords();
    m_strLocalCode = LocalMachineCode();
    ReadSettings();
}

CRemarkList::~CRemarkList() = default;

// Puts blank records over the old ones, so no remark lingers in the spare room. Pointers to
// records are void afterwards.
void CRemarkList::ResetRecords()
{
    m_records.assign(kCapacityStep, RemarkRecord());
    m_nCapacity = kCapacityStep;
    m_nCount = 0;
}

void CRemarkList::EnsureCapacity(int nCapacity)
{
    // Grows only. Growing may move the records, so a pointer from GetRecord must not be used
    // across it.
    if (nCapacity <= m_nCapacity)
        return;
    m_records.resize(nCapacity);
    m_nCapacity = nCapacity;
}

void CRemarkList::SetLocalCode(LPCTSTR lpszCode)
{
    // A code shorter than the full length is kept, but CanChange then refuses every remark.
    m_strLocalCode = CString(lpszCode ? lpszCode : L"").Left(RemarkRecord::kMacCodeLength);
}

CString CRemarkList::LocalMachineCode()
{
    WCHAR szGuid[128] = {};
    // One character less than the buffer, given in bytes: a registry string may lack its
    // terminator, and the last zero of the array then ends it.
    DWORD cbGuid = sizeof(szGuid) - sizeof(WCHAR);
    HKEY hKey = nullptr;
    // The 64-bit view is asked for so that a 32-bit process reads the same value.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", 0, KEY_READ | KEY_WOW64_64KEY, &hKey) !=
        ERROR_SUCCESS)
        return CString();
    DWORD dwType = 0;
    const LONG nResult =
        RegQueryValueExW(hKey, L"MachineGuid", nullptr, &dwType, reinterpret_cast<BYTE*>(szGuid), &cbGuid);
    RegCloseKey(hKey);
    if (nResult != ERROR_SUCCESS || dwType != REG_SZ)
        return CString();
    CString strCode;
    // Hex digits are taken in upper case and everything else skipped, so "1a2b-3c" contributes
    // 1A2B3C, until the code has its full length.
    for (const WCHAR* p = szGuid; *p != L'\0' && strCode.GetLength() < RemarkRecord::kMacCodeLength; ++p)
    {
        if (iswxdigit(*p))
            strCode += static_cast<WCHAR>(towupper(*p));
    }
    // Too few digits give an empty code instead of a partial one, and no remark can then be
    // changed by its owner's rule in CanChange.
    return strCode.GetLength() == RemarkRecord::kMacCodeLength ? strCode : CString();
}

// Null outside 0 to m_nCount - 1, although the array holds spare records beyond that; callers can
// pass a selection of -1.
const RemarkRecord* CRemarkList::GetRecord(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nCount ? &m_records[nIndex] : nullptr;
}

RemarkRecord* CRemarkList::GetRecord(int nIndex)
{
    return nIndex >= 0 && nIndex < m_nCount ? &m_records[nIndex] : nullptr;
}

// Gives -1 for a type it does not know. Types come unchecked from the file, so callers test the
// slot before using it as an index.
int CRemarkList::SlotOfType(int nType)
{
    switch (nType)
    {
    case REMARK_LINE:
        return SLOT_LINE;
    case REMARK_ARROW:
        return SLOT_ARROW;
    case REMARK_RECT:
        return SLOT_RECT;
    case REMARK_ELLIPSE:
        return SLOT_ELLIPSE;
    case REMARK_ICON:
        return SLOT_ICON;
    case REMARK_TEXT:
        return SLOT_TEXT;
    default:
        return -1;
    }
}

const CRemarkList::KindDefault& CRemarkList::GetDefault(int nType) const
{
    // Static, so that the reference returned for an unknown type stays valid.
    static const KindDefault s_none;
    const int nSlot = SlotOfType(nType);
    return nSlot < 0 ? s_none : m_defaults[nSlot];
}

CString CRemarkList::CutFace(LPCTSTR lpszFace)
{
    return CString(lpszFace ? lpszFace : L"").Left(kMaxFaceLength);
}

int CRemarkList::Read(LPCTSTR lpszPath)
{
    // Whatever the file holds, nothing of the book read before stays: its
    // remarks would otherwise be saved into this book's file, or this
    // book's remarks into that one's.
    ResetRecords();
    m_nSelection = -1;
    m_bModified = FALSE;
    m_strFileName.Empty();
    m_bCut = FALSE;
    m_strCutAfter.Empty();
    // By now the store is already empty and has no name.
    if (lpszPath == nullptr || lpszPath[0] == L'\0')
        return READ_NO_PATH;
    if (GetFileAttributesW(lpszPath) == INVALID_FILE_ATTRIBUTES)
    {
        // A book without remarks yet: the store starts empty when the file
        // could be made there later.
        HANDLE hFile = CreateFileW(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        // The file cannot be made here, so the name stays empty and Write will answer
        // WRITE_NO_NAME. CREATE_NEW also fails if the file has appeared meanwhile, so the deletion
        // below only removes the empty file made here.
        if (hFile == INVALID_HANDLE_VALUE)
            return READ_NOT_REMARKS;
        CloseHandle(hFile);
        DeleteFileW(lpszPath);
        ResetRecords();
        m_strFileName = lpszPath;
        return READ_NO_FILE;
    }

    // A damaged file is told by the overlay, with the text read last.
    CXmlFile file;
    m_strFileName = lpszPath;
    if (file.Open(lpszPath) != 0)
        return READ_NOT_REMARKS;
    // The encoding's case does not matter, but the version and the root name must match exactly.
    if (file.GetVersion() != L"1.0" || file.GetEncoding().CompareNoCase(L"UTF-8") != 0 ||
        file.GetRootName() != L"remark")
        return READ_NOT_REMARKS;

    CString strName;
    CStringArray arrAttributes;
    int nKind = 0;
    int nExpected = -1; // no count read yet
    int nRead = 0;
    RemarkRecord* pCurrent = nullptr;
    // A token error ends the file; what was read last tells the reader where.
    CString strLast;
    BOOL bBroken = FALSE;
    auto next = [&](CString& strToken, int& nTokenKind) -> BOOL {
        if (file.NextElement(strToken, arrAttributes, nTokenKind) != 0)
        {
            bBroken = TRUE;
            return FALSE;
        }
        // Updated only by tokens that could be read, so after an error it still holds the last
        // good one.
        strLast = TokenText(strToken, nTokenKind);
        return TRUE;
    };
    // The value of the element just opened, when a text follows it.
    auto nextText = [&](CString& strText) -> BOOL {
        CString strToken;
        int nTokenKind = 0;
        // The token is used up even when it is no text. For an element opened and closed at once
        // that is its end tag, and the field keeps its cleared value.
        if (!next(strToken, nTokenKind) || nTokenKind != XT_TEXT)
            return FALSE;
        strText = strToken;
        return TRUE;
    };

    // The flag is tested first because nextText may meet the error inside the loop's body.
    while (!bBroken && next(strName, nKind))
    {
        // The proper end of the file: leaving here does not mark it as cut.
        if (nKind == XT_END && strName == L"remark")
            break;
        if (nKind != XT_START && nKind != XT_EMPTY)
            continue;
        if (strName == L"count")
        {
            CString strText;
            if (!nextText(strText))
                continue;
            // The count is a claim of the file: the array grows as records
            // really arrive instead of being sized by it.
            const int nCount = ParseDecimal(strText);
            // Kept within 0 and kMaxRecords: a count of -5 reads as 0, so no record is accepted.
            nExpected = nCount < 0 ? 0 : (nCount > kMaxRecords ? kMaxRecords : nCount);
            ResetRecords();
            nRead = 0;
            // The reset has discarded the record this pointed to. A second count in the file thus
            // starts the list over.
            pCurrent = nullptr;
            continue;
        }
        if (strName == L"UI")
        {
            // Records ahead of the count are skipped.
            if (nExpected < 0)
                continue;
            // Records beyond the announced number are ignored.
            if (nRead >= nExpected)
                break;
            // Grows to the larger of twice the capacity and kCapacityStep past the records read,
            // so a long file causes few copies.
            if (nRead + 4 > m_nCapacity)
                EnsureCapacity(m_nCapacity * 2 > nRead + kCapacityStep ? m_nCapacity * 2 : nRead + kCapacityStep);
            // Taken after the growth, which may move the array.
            pCurrent = &m_records[nRead++];
            pCurrent->Clear();
            continue;
        }
        // An empty element has no text of its own; asking nextText for one would swallow the
        // element after it.
        if (pCurrent == nullptr || nKind == XT_EMPTY)
            continue;
        CString strText;
        int* pNumber = nullptr;
        if (strName == L"page")
            pNumber = &pCurrent->nPage;
        else if (strName == L"type")
            pNumber = &pCurrent->nType;
        else if (strName == L"subtype")
            pNumber = &pCurrent->nSubtype;
        else if (strName == L"state")
            pNumber = &pCurrent->nState;
        else if (strName == L"time")
            pNumber = &pCurrent->nTime;
        // The plain numbers share one path through pNumber; the colour goes apart because its
        // field has another type.
        if (pNumber != nullptr || strName == L"color")
        {
            if (nextText(strText))
            {
                const int nValue = ParseDecimal(strText);
                if (pNumber != nullptr)
                    *pNumber = nValue;
                else
                    pCurrent->crColour = static_cast<COLORREF>(nValue);
            }
        }
        else if (strName == L"rect")
        {
            // Room for a fifth number lets a list that is too long be told from a proper one; only
            // exactly four are accepted.
            int values[5] = {};
            if (nextText(strText) && ParseIntList(strText, values, 5) == 4)
            {
                pCurrent->nLeft = values[0];
                pCurrent->nTop = values[1];
                pCurrent->nRight = values[2];
                pCurrent->nBottom = values[3];
            }
        }
        else if (strName == L"str" || strName == L"author" || strName == L"fontface")
        {
            if (nextText(strText))
            {
                if (strName == L"str")
                    pCurrent->strNote = strText;
                else if (strName == L"author")
                    pCurrent->strAuthor = strText;
                else
                    pCurrent->strFontFace = CutFace(strText);
            }
        }
        else if (strName == L"maccode")
        {
            if (nextText(strText))
                pCurrent->SetMacCode(strText);
        }
    }
    file.Close();
    // A broken file still gives READ_OK and keeps the remarks read up to the break; m_bCut tells
    // the caller of it.
    m_bCut = bBroken;
    if (bBroken)
        m_strCutAfter = strLast;
    // What arrived counts, not what was announced: a count of 10 followed by three records gives
    // 3.
    m_nCount = nRead;
    m_nSelection = -1;
    // Add refuses to work with fewer than two spare records, so room is made ahead of it.
    EnsureCapacity(m_nCount + kCapacityStep);
    return READ_OK;
}

// Zero numbers and empty texts are left out, which works only as long as RemarkRecord::Clear, from
// which Read starts, sets the same values.
void CRemarkList::WriteRecord(CXmlFile& file, const RemarkRecord& rec) const
{
    file.WriteStartTag(L"UI");
    file.WriteIntElement(L"page", rec.nPage, 10);
    file.WriteIntElement(L"type", rec.nType, 10);
    if (rec.nSubtype != 0)
        file.WriteIntElement(L"subtype", rec.nSubtype, 10);
    if (rec.nState != 0)
        file.WriteIntElement(L"state", rec.nState, 10);
    // Written as a signed number to match Read: a colour with its top bit set goes out negative
    // and is cast back to the same bits.
    if (rec.crColour != 0)
        file.WriteElement(L"color", Decimal(static_cast<int>(rec.crColour)));
    if (rec.nLeft != 0 || rec.nTop != 0 || rec.nRight != 0 || rec.nBottom != 0)
    {
        CString strRect;
        strRect.Format(L"%d,%d,%d,%d", rec.nLeft, rec.nTop, rec.nRight, rec.nBottom);
        file.WriteElement(L"rect", strRect);
    }
    file.WriteIntElement(L"time", rec.nTime, 10);
    if (!rec.strNote.IsEmpty())
        file.WriteElement(L"str", rec.strNote);
    if (!rec.strAuthor.IsEmpty())
        file.WriteElement(L"author", rec.strAuthor);
    if (!rec.strFontFace.IsEmpty())
        file.WriteElement(L"fontface", rec.strFontFace);
    // Written even when empty; after the next reading it decides whether the remark may be
    // changed.
    file.WriteElement(L"maccode", rec.szMacCode);
    file.WriteEndTag(L"UI");
}

int CRemarkList::Write()
{
    if (m_strFileName.IsEmpty())
        return WRITE_NO_NAME;
    CRemarkFileWriter file;
    if (file.Create(m_strFileName) != 0)
        return WRITE_FAILED;
    file.WriteDeclaration(L"UTF-8", nullptr);
    file.WriteStartTag(L"remark");
    // The count has to precede the records, since Read skips those it meets before it.
    file.WriteIntElement(L"count", m_nCount, 10);
    for (int i = 0; i < m_nCount; ++i)
        WriteRecord(file, m_records[i]);
    file.WriteEndTag(L"remark");
    file.Close();
    // Asked only after Close, so that an error in the last output is noticed too. The remarks then
    // stay marked as changed.
    if (file.WriteFailed())
        return WRITE_FAILED;
    m_bModified = FALSE;
    return WRITE_OK;
}

// A remark can be changed only where its stored machine code equals the local one in every
// character.
int CRemarkList::CanChange(int nIndex) const
{
    const RemarkRecord* pRec = GetRecord(nIndex);
    // Without a full local code nothing may be changed; the test also keeps the loop below within
    // the string.
    if (pRec == nullptr || m_strLocalCode.GetLength() != RemarkRecord::kMacCodeLength)
        return 0;
    for (int i = 0; i < RemarkRecord::kMacCodeLength; ++i)
    {
        if (pRec->szMacCode[i] != m_strLocalCode[i])
            return 0;
    }
    return 1;
}

// Returns 1 when the page needs drawing again. Clearing with -1 gives 1 even if nothing was
// selected, while an index out of range or already selected gives 0.
int CRemarkList::Select(int nIndex)
{
    if (nIndex == -1)
    {
        m_nSelection = -1;
        return 1;
    }
    if (nIndex < 0 || nIndex >= m_nCount || nIndex == m_nSelection)
        return 0;
    m_nSelection = nIndex;
    return 1;
}

void CRemarkList::Add(int nPage, int nType, LPCTSTR lpszNote, int nLeft, int nTop, int nRight, int nBottom)
{
    if (nPage < 0 || m_nCapacity - m_nCount < 2)
        return;
    // The first spare record is filled in place; it becomes part of the list only when the count
    // goes up at the end.
    RemarkRecord& rec = m_records[m_nCount];
    rec.Clear();
    rec.nPage = nPage;
    rec.nType = nType;
    rec.nLeft = nLeft;
    rec.nTop = nTop;
    rec.nRight = nRight;
    rec.nBottom = nBottom;
    const int nSlot = SlotOfType(nType);
    // An unknown type keeps the cleared style. An icon takes only the subtype and only a text
    // remark takes the font.
    if (nSlot >= 0)
    {
        rec.nSubtype = m_defaults[nSlot].nSubtype;
        if (nType != REMARK_ICON)
            rec.crColour = m_defaults[nSlot].crColour;
        if (nType == REMARK_TEXT)
            rec.strFontFace = m_defaults[nSlot].strFace;
    }
    rec.nTime = static_cast<int>(time(nullptr));
    rec.strNote = lpszNote ? lpszNote : L"";
    WCHAR szUser[kMaxAuthorLength + 1] = {};
    // The size includes the terminator. If the name does not fit, the call fails and the author
    // stays empty.
    DWORD nUser = kMaxAuthorLength + 1;
    if (GetUserNameW(szUser, &nUser))
        rec.strAuthor = szUser;
    // The local code makes the new remark changeable on this machine.
    rec.SetMacCode(m_strLocalCode);

    // The settings are written and the window told only when the kind differs from the last one
    // used.
    if (nType != m_nCurrentKind)
    {
        m_nCurrentKind = nType;
        WriteSettings();
        // The message carries the kind counted from 0, so a text note (1) is sent as 0 and an
        // ellipse (6) as 5. SendMessage returns only after the window has handled it, and the new
        // remark is not counted until then.
        if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
            m_pOwner->SendMessage(UM_REMARK_KIND, static_cast<WPARAM>(nType - 1), 0);
    }
    m_bModified = TRUE;
    ++m_nCount;
    // Makes room for the next call, after this one's record is complete; growing earlier could
    // have moved rec.
    if (m_nCapacity - m_nCount < 4)
        EnsureCapacity(m_nCapacity + kCapacityStep);
}

void CRemarkList::Delete(int nIndex)
{
    if (nIndex == -1)
        nIndex = m_nSelection;
    if (nIndex < 0 || nIndex >= m_nCount || !CanChange(nIndex))
        return;
    // Closing the gap keeps the order, which is also the drawing order: deleting 1 of four moves 2
    // to 1 and 3 to 2, and the last place is cleared.
    for (int i = nIndex; i + 1 < m_nCount; ++i)
        m_records[i] = m_records[i + 1];
    m_records[m_nCount - 1].Clear();
    --m_nCount;
    m_bModified = TRUE;
}

// CanChange is not asked, since only the order changes and not the remarks.
void CRemarkList::Swap(int nIndexA, int nIndexB)
{
    if (GetRecord(nIndexA) == nullptr || GetRecord(nIndexB) == nullptr)
        return;
    std::swap(m_records[nIndexA], m_records[nIndexB]);
    m_bModified = TRUE;
}

void CRemarkList::Move(int nIndex, int nDx, int nDy)
{
    if (!CanChange(nIndex))
        return;
    RemarkRecord& rec = m_records[nIndex];
    // Both edges of each direction move by the same step, so the size stays.
    rec.nLeft += nDx;
    rec.nRight += nDx;
    rec.nTop += nDy;
    rec.nBottom += nDy;
    m_bModified = TRUE;
}

void CRemarkList::SetRect(int nIndex, const RECT& rc)
{
    if (!CanChange(nIndex))
        return;
    RemarkRecord& rec = m_records[nIndex];
    // Stored as given, unsorted: lines need their direction and a drag under way may be inside
    // out.
    rec.nLeft = rc.left;
    rec.nTop = rc.top;
    rec.nRight = rc.right;
    rec.nBottom = rc.bottom;
    m_bModified = TRUE;
}

// Unlike Move, SetRect and Delete, this and the style setters below do not ask CanChange; that
// check is left to their callers.
void CRemarkList::SetNote(int nIndex, LPCTSTR lpszNote, BOOL bNow)
{
    RemarkRecord* pRec = GetRecord(nIndex);
    if (pRec == nullptr)
        return;
    pRec->strNote = lpszNote ? lpszNote : L"";
    if (bNow)
        pRec->nTime = static_cast<int>(time(nullptr));
    m_bModified = TRUE;
}

void CRemarkList::SetSubtype(int nIndex, int nSubtype)
{
    RemarkRecord* pRec = GetRecord(nIndex);
    if (pRec == nullptr)
        return;
    pRec->nSubtype = nSubtype;
    const int nSlot = SlotOfType(pRec->nType);
    // The new style also becomes the default for the next remark of its kind; the settings are
    // written only when it differs.
    if (nSlot >= 0 && m_defaults[nSlot].nSubtype != nSubtype)
    {
        m_defaults[nSlot].nSubtype = nSubtype;
        WriteSettings();
    }
    m_bModified = TRUE;
}

void CRemarkList::SetColour(int nIndex, COLORREF crColour)
{
    RemarkRecord* pRec = GetRecord(nIndex);
    if (pRec == nullptr)
        return;
    pRec->crColour = crColour;
    const int nSlot = SlotOfType(pRec->nType);
    // An icon's colour is stored in its record but does not become a default.
    if (nSlot >= 0 && pRec->nType != REMARK_ICON && m_defaults[nSlot].crColour != crColour)
    {
        m_defaults[nSlot].crColour = crColour;
        WriteSettings();
    }
    m_bModified = TRUE;
}

void CRemarkList::SetFontFace(int nIndex, LPCTSTR lpszFace)
{
    RemarkRecord* pRec = GetRecord(nIndex);
    if (pRec == nullptr)
        return;
    pRec->strFontFace = CutFace(lpszFace);
    // The face is compared after cutting, so a name that is too long does not rewrite the settings
    // each time.
    if (pRec->nType == REMARK_TEXT && m_defaults[SLOT_TEXT].strFace != pRec->strFontFace)
    {
        m_defaults[SLOT_TEXT].strFace = pRec->strFontFace;
        WriteSettings();
    }
    m_bModified = TRUE;
}

void CRemarkList::GetVisibleText(int nIndex, CString& strText) const
{
    const RemarkRecord* pRec = GetRecord(nIndex);
    // Without such a remark the caller's text is left as it was.
    if (pRec != nullptr)
        strText = pRec->VisibleText();
}

BOOL CRemarkList::HitsRecord(const RemarkRecord& rec, int nX, int nY)
{
    // 64-bit throughout: the coordinates come from a file and their
    // differences and products overflow 32 bits.
    const long long x = nX, y = nY;
    const long long left = rec.nLeft, top = rec.nTop, right = rec.nRight, bottom = rec.nBottom;
    // The edges count as inside. A frame with left beyond right contains no point, which is why
    // edges are sorted after a drag.
    if (rec.nType != REMARK_LINE && rec.nType != REMARK_ARROW)
        return left <= x && x <= right && top <= y && y <= bottom;

    // The reach grows with this byte of the subtype: a value of 2 gives 8, so points less than 8
    // away hit.
    const long long t = rec.SubtypeByte(1) + 6;
    // A level line is handled alone; this also takes the line of no length, for which the
    // divisions below would divide by 0.
    if (top == bottom)
    {
        const long long lo = left < right ? left : right, hi = left < right ? right : left;
        return lo <= x && x <= hi && Abs64(y - top) < t;
    }
    const long long dx = right - left, dy = bottom - top;
    // Divides by the longer of the two spans. For (0, 0)-(10, 40) and the point (7, 20), 20 x 10 /
    // 40 puts the line at x 5, which is 2 away.
    if (Abs64(dy) > Abs64(dx))
        return Abs64(left + MulDiv64(y - top, dx, dy) - x) < t;
    return Abs64(top + MulDiv64(x - left, dy, dx) - y) < t;
}

int CRemarkList::HitTest(int nPage, int nX, int nY) const
{
    // From the last to the first: Draw paints in rising order, so within a layer the later remark
    // lies on top and is found first.
    for (int i = m_nCount - 1; i >= 0; --i)
    {
        if (m_records[i].nPage == nPage && HitsRecord(m_records[i], nX, nY))
            return i;
    }
    return -1;
}

int CRemarkList::HitHandle(POINT pt) const
{
    const RemarkRecord* pRec = GetRecord(m_nSelection);
    // An icon keeps its size and has no handles. The page is not compared here; the caller has to
    // do that.
    if (pRec == nullptr || pRec->nType == REMARK_ICON)
        return HANDLE_NONE;
    const long long left = pRec->nLeft, top = pRec->nTop, right = pRec->nRight, bottom = pRec->nBottom;
    if (pRec->nType == REMARK_LINE || pRec->nType == REMARK_ARROW)
    {
        // The start is tested first, so it wins when both ends lie close together.
        if (Near(pt.x, left) && Near(pt.y, top))
            return HANDLE_START;
        if (Near(pt.x, right) && Near(pt.y, bottom))
            return HANDLE_END;
        return HANDLE_NONE;
    }
    // Halves the difference rather than the sum: 10 and 31 give 10 + 21 / 2 = 20.
    const long long midX = left + (right - left) / 2, midY = top + (bottom - top) / 2;
    struct Point
    {
        int nHandle;
        long long x, y;
    };
    // The order is the priority: on a frame so small that handles overlap, the corners win over
    // the middles of the edges.
    const Point points[] = {{HANDLE_TOP_LEFT, left, top},
                            {HANDLE_BOTTOM_RIGHT, right, bottom},
                            {HANDLE_BOTTOM_LEFT, left, bottom},
                            {HANDLE_TOP_RIGHT, right, top},
                            {HANDLE_TOP, midX, top},
                            {HANDLE_BOTTOM, midX, bottom},
                            {HANDLE_LEFT, left, midY},
                            {HANDLE_RIGHT, right, midY}};
    for (const Point& p : points)
    {
        if (Near(pt.x, p.x) && Near(pt.y, p.y))
            return p.nHandle;
    }
    return HANDLE_NONE;
}

void CRemarkList::Draw(CSuperDC* pDC, int nPage, LPCTSTR lpszIconStrip, int nLayer)
{
    if (pDC == nullptr)
        return;
    CRemarkPainter painter(*pDC);
    // Only what meets the page is drawn, and no more than a page may ask:
    // the remarks beyond that are left out and the file reported.
    RECT page{};
    // The clip box stands for the page: it limits what is drawn and sets the size of the budget
    // below.
    if (GetClipBox(pDC->GetSafeHdc(), &page) == ERROR)
        return;
    // The budget is a number of whole pages' pixels; a page of 800 x 600 counts 480000 each.
    // Computed in 64 bits, with at least one pixel for an empty box.
    const long long nBlendBudget =
        static_cast<long long>(CRemarkPainter::kMaxBlendedPages) *
        std::max(1LL, static_cast<long long>(page.right - page.left) * (page.bottom - page.top));
    long long nBlended = 0;
    int nDrawn = 0;
    // The strip is read once a drawing, and only when an icon needs it.
    CImageBuffer icons;
    bool bIconsTried = false;
    CImageBuffer* pIcons = nullptr;
    for (int i = 0; i < m_nCount; ++i)
    {
        RemarkRecord& rec = m_records[i];
        if (rec.nPage != nPage || CRemarkPainter::LayerOf(rec) != nLayer)
            continue;
        const RECT extent = CRemarkPainter::Extent(rec);
        RECT meets;
        // Remarks outside the page are passed over before they count against either limit.
        if (!IntersectRect(&meets, &extent, &page))
            continue;
        const long long nBlend = CRemarkPainter::BlendedPixels(rec, page);
        // Tested before drawing, so neither limit is exceeded. The first remark over a limit ends
        // the drawing of this layer, even if smaller ones follow.
        if (nDrawn == CRemarkPainter::kMaxRemarksPerPage || nBlended + nBlend > nBlendBudget)
        {
            ReportPageLimit(nPage);
            return;
        }
        ++nDrawn;
        nBlended += nBlend;
        if (rec.nType == REMARK_ICON && !bIconsTried)
        {
            // Marked before loading, so that a strip that fails to load is not tried again for
            // each icon; the painter then gets null.
            bIconsTried = true;
            if (lpszIconStrip != nullptr && lpszIconStrip[0] != L'\0' && icons.Load(lpszIconStrip) != nullptr)
                pIcons = &icons;
        }
        painter.Draw(rec, i == m_nSelection, pIcons);
    }
}

void CRemarkList::ReportPageLimit(int nPage) const
{
    // The key holds the file but not the page, so all pages of one file share a single report.
    if (!AfxFirstReport(L"remark-page-limit:" + m_strFileName))
        return;
    // ReverseFind gives -1 when a separator is absent, so a bare name starts at 0 and is kept
    // whole.
    const CString strName =
        m_strFileName.Mid(std::max(m_strFileName.ReverseFind(L'\\'), m_strFileName.ReverseFind(L'/')) + 1);
    CString strText;
    strText.Format(L"The remark file %s asks more of page %d than one page can show: only part of its remarks "
                   L"is shown.",
                   strName.GetString(), nPage + 1);
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void CRemarkList::ReadSettings()
{
    const CXmlDocument* pSettings = m_pSettings ? m_pSettings->Get() : nullptr;
    // Settings that are missing or incomplete leave the defaults as they were constructed.
    if (!pSettings || !pSettings->IsComplete())
        return;
    const CXmlDocument& doc = *pSettings;
    CString strValue;
    if (doc.GetValue({L"setup", L"remark", L"last"}, strValue))
    {
        const int nKind = ParseDecimal(strValue);
        // A kind outside the known range, such as 0 or 7, is ignored.
        if (nKind >= REMARK_TEXT && nKind <= REMARK_ELLIPSE)
            m_nCurrentKind = nKind;
    }
    for (int nSlot = 0; nSlot < SLOT_COUNT; ++nSlot)
    {
        KindDefault& def = m_defaults[nSlot];
        // A value not found leaves that default alone. An icon has no colour entry, and
        // WriteSettings makes the same exception.
        if (doc.GetValue({L"setup", L"remark", kSlotNames[nSlot], L"subtype"}, strValue))
            def.nSubtype = ParseDecimal(strValue);
        if (nSlot != SLOT_ICON && doc.GetValue({L"setup", L"remark", kSlotNames[nSlot], L"color"}, strValue))
            def.crColour = static_cast<COLORREF>(ParseDecimal(strValue));
    }
    if (doc.GetValue({L"setup", L"remark", L"text", L"font"}, strValue))
        m_defaults[SLOT_TEXT].strFace = CutFace(strValue);
}

// Writes the last kind and all the defaults together, whichever of them changed. The paths must
// stay the same as those ReadSettings looks up.
void CRemarkList::WriteSettings()
{
    if (!m_pSettings)
        return;
    m_pSettings->Change([this](CXmlDocument& doc) {
        doc.SetValue({L"setup", L"remark", L"last"}, Decimal(m_nCurrentKind));
        for (int nSlot = 0; nSlot < SLOT_COUNT; ++nSlot)
        {
            const KindDefault& def = m_defaults[nSlot];
            doc.SetValue({L"setup", L"remark", kSlotNames[nSlot], L"subtype"}, Decimal(def.nSubtype));
            if (nSlot != SLOT_ICON)
                doc.SetValue({L"setup", L"remark", kSlotNames[nSlot], L"color"},
                             Decimal(static_cast<int>(def.crColour)));
        }
        doc.SetValue({L"setup", L"remark", L"text", L"font"}, m_defaults[SLOT_TEXT].strFace);
        return true;
    });
}
