/*
 * Builds the input of the view tests in memory or in temporary folders: marked-up pages, book
 * information, containers and bitmaps of one colour. A test writes page and picture bytes into a
 * source folder, and MakeContainer packs that folder with the information document. Separate
 * helpers copy the parts of the program folder that the engine needs and count the working folders
 * that views of this process have left.
 */
#include "ViewFixtures.h"

#include "AfxCore.h"
#include "DozazBinder.h"

namespace viewtest {

// The head counts towards the length, so one longer than `chars` gets no paragraph at all. The
// result starts with three bytes of mark and the seven of NOVBOOK; tests that append a second page
// cut these off with substr(3 + 7).
std::string NovelPage(const std::wstring& head, int chars)
{
    static const wchar_t kParagraph[] =
        L"\x3000\x3000清晨的雾气还没有散开，小站的站台上只有一盏昏黄的灯。老李推开值班室的门，"
        L"把一壶热水放在炉子旁边，又顺手擦了擦窗户上的水汽。远处的山坡上，几户人家的烟囱已经冒起了白烟。\r\n";
    std::wstring text = L"NOVBOOK" + head + L"\r\n";
    while (static_cast<int>(text.size()) < chars)
        text += kParagraph;
    return "\xEF\xBB\xBF" + Utf8(text);
}

int MakeContainer(const std::wstring& container, const std::wstring& folder, const std::string& info)
{
    CDozazBinder binder;
    return binder.Create(container.c_str(), folder.c_str(), info.data(), static_cast<int>(info.size()), 0);
}

// The names go in without escaping, so they must not hold markup characters. Tests add further
// elements in front of the closing tag.
std::string BookMessage(const std::wstring& fileName, const std::wstring& bookName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n<FileName>" +
           Utf8(fileName) + "</FileName>\r\n<BookName>" + Utf8(bookName) + "</BookName>\r\n</BookMessage>\r\n";
}

std::string SolidBmp(BYTE r, BYTE g, BYTE b, int width, int height)
{
    // A row is padded to a multiple of four bytes: 5 pixels are 15 bytes, (15 + 3) & ~3 = 16, so
    // one zero byte follows.
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD pixelBytes = rowBytes * static_cast<DWORD>(height);
    std::string bytes = "BM";
    auto put = [&bytes](DWORD value, int count) {
        for (int i = 0; i < count; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // 54 is the 14-byte file header with the 40-byte info header, and so also the offset of the
    // pixels.
    for (DWORD v : std::initializer_list<DWORD>{54u + pixelBytes, 0u, 54u, 40u, static_cast<DWORD>(width),
                                                static_cast<DWORD>(height)})
        put(v, 4);
    put(1, 2);
    put(24, 2);
    for (DWORD v : std::initializer_list<DWORD>{0u, pixelBytes, 0u, 0u, 0u, 0u})
        put(v, 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
            bytes += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
        bytes.append(rowBytes - 3 * static_cast<DWORD>(width), '\0');
    }
    return bytes;
}

int CountViewFolders()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id in the pattern keeps folders of other test runs out of the count.
    const std::wstring pattern = std::wstring(temp) + L"ovkview" + std::to_wstring(GetCurrentProcessId()) + L"-*";
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileW(h, &data));
    FindClose(h);
    return count;
}

namespace {

void CopyTree(const std::wstring& from, const std::wstring& to, const std::vector<std::wstring>& leave)
{
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((from + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        bool skip = false;
        // Names are compared without regard to case, and at every level, so a name in `leave` is
        // also skipped inside the Language folders.
        for (const std::wstring& l : leave)
            skip = skip || _wcsicmp(l.c_str(), name.c_str()) == 0;
        if (skip)
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            // Of the folders just Language is entered, and below it every folder, which the path
            // of the parent shows.
            if (name == L"Language")
                CopyTree(from + name + L"\\", to + name + L"\\", leave);
            else if (from.find(L"\\Language\\") != std::wstring::npos)
                CopyTree(from + name + L"\\", to + name + L"\\", leave);
        }
        else
        {
            const size_t dot = name.rfind(L'.');
            const std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot);
            if (_wcsicmp(ext.c_str(), L".dll") == 0 || _wcsicmp(ext.c_str(), L".xml") == 0)
                CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE);
        }
    } while (FindNextFileW(h, &data));
    FindClose(h);
}

} // namespace

// The folder is new and the caller's own, so tests may change its files.
std::wstring CopyProgramFolder(const std::wstring& name, const std::vector<std::wstring>& leave)
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring bin = exe;
    bin = bin.substr(0, bin.rfind(L'\\') + 1);
    const std::wstring dir = NewFolder(name);
    CopyTree(bin, dir, leave);
    return dir;
}

} // namespace viewtest
