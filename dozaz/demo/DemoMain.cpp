// dozaz_demo: packs a folder into a book container, lists what it stored,
// reads the book information back, unpacks and compares every file.
//   dozaz_demo <source folder> <container.ovk> <output folder>
//   dozaz_demo --compress <in> <out>      (LZMA stream of one file)
//   dozaz_demo --uncompress <in> <out>
#include "Dozaz.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& s)
{
    // WideCharToMultiByte treats a length of zero as an error, so empty text is answered here.
    if (s.empty())
        return std::string();
    // The first call only measures. As the length is passed explicitly, no terminator is counted
    // and the string gets exactly n bytes.
    int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), &out[0], n, nullptr, nullptr);
    return out;
}

void say(const std::string& line)
{
    // fputs prints the text as it is, so a percent sign in a file name is not taken for a format.
    std::fputs(line.c_str(), stdout);
    std::fputs("\n", stdout);
}

bool readAll(const std::wstring& path, std::string& out)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    out.clear();
    char buf[65536];
    DWORD got = 0;
    bool ok = true;
    // At the end of the file ReadFile succeeds with zero bytes, which leaves ok true; a read error
    // ends the loop with ok false. The caller can thus tell a complete file from one cut short.
    while ((ok = ReadFile(h, buf, sizeof buf, &got, nullptr) != 0) && got > 0)
        out.append(buf, got);
    CloseHandle(h);
    return ok;
}

std::wstring join(const std::wstring& folder, const std::wstring& name)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        return folder + L'\\' + name;
    return folder + name;
}

std::vector<std::wstring> filesOf(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW(join(folder, L"*.*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do
    {
        // Thumbs.db is left out because the packer skips it as well; listing it would make the
        // comparison look for an entry that was never stored. An empty result can also mean that
        // the search failed.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && lstrcmpiW(fd.cFileName, L"Thumbs.db") != 0)
            names.push_back(fd.cFileName);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return names;
}

std::string escaped(const std::string& text)
{
    std::string out;
    // Works byte by byte on UTF-8, which is sound because the bytes of a multi-byte character are
    // all 0x80 or above and match no case. One pass means the ampersands it adds are not escaped
    // again.
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::string bookMessage(const std::wstring& folder)
{
    std::wstring name = folder;
    while (!name.empty() && (name.back() == L'\\' || name.back() == L'/'))
        name.pop_back();
    size_t cut = name.find_last_of(L"\\/:");
    if (cut != std::wstring::npos)
        name = name.substr(cut + 1);
    SYSTEMTIME st;
    GetLocalTime(&st);
    char date[16];
    std::snprintf(date, sizeof date, "%04u%02u%02u", st.wYear, st.wMonth, st.wDay);
    std::string title = escaped(utf8(name));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n\r\n"
           "<FileName>" +
           title +
           "</FileName>\r\n"
           "<BookName>" +
           title +
           "</BookName>\r\n"
           "<Type>NOVBOOK</Type>\r\n"
           "<BookClass>0</BookClass>\r\n"
           "<CreatDate>" +
           std::string(date) +
           "</CreatDate>\r\n"
           "<PageSize>0,0</PageSize>\r\n"
           "</BookMessage>\r\n";
}

int codec(bool pack, const wchar_t* in, const wchar_t* out)
{
    int n = pack ? Compress(in, out) : UnCompress(in, out);
    say(std::string(pack ? "compressed: " : "uncompressed: ") + std::to_string(n) + " bytes");
    // A result of zero bytes counts as a failure, like a negative one.
    return n > 0 ? 0 : 1;
}

int demo(const std::wstring& source, const std::wstring& container, const std::wstring& output)
{
    // The text is kept for the whole run, because it is compared below with what the container
    // returns.
    std::string info = bookMessage(source);
    int rc = DozazCreat(container.c_str(), source.c_str(), info.data(), int(info.size()), 0);
    if (rc != 0)
    {
        say("DozazCreat failed with code " + std::to_string(rc));
        return 1;
    }
    say("packed " + utf8(source) + " into " + utf8(container));

    std::vector<std::wstring> names = filesOf(source);
    for (const std::wstring& name : names)
    {
        std::string bytes;
        readAll(join(source, name), bytes);
        unsigned stored = DozazGetFileLen(container.c_str(), name.c_str());
        // Packing is inferred from the sizes alone: 3000 source bytes stored as 900 are reported
        // as packed, equal sizes as stored unchanged.
        bool packed = stored != bytes.size();
        say("  " + utf8(name) + ": " + std::to_string(bytes.size()) + " bytes, stored " + std::to_string(stored) +
            (packed ? " (packed)" : " (as is)"));
    }

    unsigned infoLen = DozazGetInfoLen(container.c_str());
    // The extra byte keeps the buffer non-empty even when the length is zero.
    std::vector<char> buffer(size_t(infoLen) + 1, '\0');
    unsigned got = DozazGetInfo(container.c_str(), buffer.data(), infoLen);
    // DozazGetInfo returns either a length or a small failure code, so its result is compared with
    // the expected length, and the content is compared too.
    if (infoLen == 0 || got != infoLen || std::string(buffer.data(), infoLen) != info)
    {
        say("book information does not read back (length " + std::to_string(infoLen) + ", result " +
            std::to_string(got) + ")");
        return 1;
    }
    say("book information: " + std::to_string(infoLen) + " bytes read back");

    // Without an output folder the call only checks and writes no file.
    rc = DozazExtract(container.c_str(), nullptr, nullptr);
    say("check of the first entry: " + std::to_string(rc));
    // Code 8 means that no entry was found. That is the right answer for a source without files
    // and a failure for any other.
    if (rc != 0 && !(rc == 8 && names.empty()))
        return 1;

    // The result is ignored because the folder may exist already; if it could not be made, the
    // extraction below reports it.
    CreateDirectoryW(output.c_str(), nullptr);
    rc = DozazExtract(container.c_str(), output.c_str(), nullptr);
    if (rc != 0 && !(rc == 8 && names.empty()))
    {
        say("DozazExtract failed with code " + std::to_string(rc));
        return 1;
    }
    int bad = 0;
    for (const std::wstring& name : names)
    {
        std::string a, b;
        // A file that cannot be read on either side counts as different, so a missing output is
        // never passed over.
        bool same = readAll(join(source, name), a) && readAll(join(output, name), b) && a == b;
        if (!same)
            ++bad;
        say("  " + utf8(name) + (same ? ": equal to its source" : ": DIFFERS from its source"));
    }
    say(bad == 0 ? "all " + std::to_string(names.size()) + " files unpacked and verified"
                 : std::to_string(bad) + " files differ");
    return bad == 0 ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // The options are tested before the folder form, since both take three arguments. The exit
    // code is 2 for wrong usage, 1 for a failed operation and 0 for success.
    if (argc == 4 && std::wstring(argv[1]) == L"--compress")
        return codec(true, argv[2], argv[3]);
    if (argc == 4 && std::wstring(argv[1]) == L"--uncompress")
        return codec(false, argv[2], argv[3]);
    if (argc != 4)
    {
        say("usage: dozaz_demo <source folder> <container.ovk> <output folder>");
        say("       dozaz_demo --compress|--uncompress <in> <out>");
        return 2;
    }
    return demo(argv[1], argv[2], argv[3]);
}
