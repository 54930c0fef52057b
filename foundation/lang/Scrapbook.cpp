#include "Scrapbook.h"

#include "Folders.h"
#include "Resource.h"
#include "WholeFile.h"

#include <string>
#include <vector>

namespace {

const int kSlots = 10;
const WCHAR kScrapName[] = L"_scb.tmp";
// Ten selections of an edit control stay far below this; a larger file is
// not a scrapbook of ours.
const ULONGLONG kMaxScrapBytes = 64ull << 20;

enum class ScrapFile
{
    Missing, // cannot be opened: every slot is empty
    Read,
    Damaged,
};

// The slot texts of the file as far as it goes: each up to its zero unit or
// the end of the file.
ScrapFile ReadScrapFile(const CString& strPath, std::vector<std::wstring>& slots)
{
    slots.clear();
    std::string bytes;
    if (!ReadWholeFile(strPath, kMaxScrapBytes, bytes))
    {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (::GetFileAttributesExW(strPath, GetFileExInfoStandard, &data) &&
            !(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) > kMaxScrapBytes)
            return ScrapFile::Damaged;
        return ScrapFile::Missing;
    }
    // Half a code unit: not written by a store, which replaces the file whole.
    if (bytes.size() % 2 != 0)
        return ScrapFile::Damaged;
    const size_t nUnits = bytes.size() / 2;
    const auto unitAt = [&bytes](size_t i) {
        return static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    size_t i = 0;
    while (i < nUnits)
    {
        if (slots.size() == static_cast<size_t>(kSlots))
            return ScrapFile::Damaged; // text after the tenth slot
        std::wstring text;
        while (i < nUnits && unitAt(i) != L'\0')
            text += unitAt(i++);
        ++i; // its zero unit, when there is one
        slots.push_back(text);
    }
    return ScrapFile::Read;
}

void TellDamaged(UINT nIDFormat, const CString& strPath)
{
    CString strFormat, strMessage;
    if (strFormat.LoadString(nIDFormat))
        strMessage.Format(strFormat, static_cast<LPCTSTR>(strPath));
    else
        strMessage = strPath;
    AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
}

// The slots as the file holds them.
std::string ScrapBytes(const std::vector<std::wstring>& slots)
{
    std::string bytes;
    for (const std::wstring& text : slots)
    {
        for (wchar_t c : text)
        {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
        bytes.append(2, '\0');
    }
    return bytes;
}

} // namespace

int SaveScrap(int nSlot, LPCTSTR lpszText)
{
    if (nSlot < 0 || nSlot >= kSlots)
        return SCRAP_NO_SLOT;
    const CString strPath = TemporaryFolder() + kScrapName;
    std::vector<std::wstring> slots;
    const ScrapFile state = ReadScrapFile(strPath, slots);
    // A damaged file's bytes are not trusted as texts: the store starts anew.
    if (state == ScrapFile::Damaged)
        slots.clear();
    slots.resize(kSlots);
    slots[static_cast<size_t>(nSlot)] = lpszText ? lpszText : L"";

    if (!WriteWholeFile(strPath, ScrapBytes(slots)))
        return SCRAP_NOT_WRITTEN;
    if (state == ScrapFile::Damaged)
    {
        TellDamaged(IDS_EDITOR_SCRAP_RENEWED, strPath);
        return SCRAP_DAMAGED;
    }
    return 0;
}

int LoadScrap(int nSlot, CString& strText)
{
    strText.Empty();
    if (nSlot < 0 || nSlot >= kSlots)
        return SCRAP_NO_SLOT;
    const CString strPath = TemporaryFolder() + kScrapName;
    std::vector<std::wstring> slots;
    if (ReadScrapFile(strPath, slots) == ScrapFile::Damaged)
    {
        TellDamaged(IDS_EDITOR_SCRAP_DAMAGED, strPath);
        return SCRAP_DAMAGED;
    }
    if (static_cast<size_t>(nSlot) < slots.size())
        strText = slots[static_cast<size_t>(nSlot)].c_str();
    return 0;
}
