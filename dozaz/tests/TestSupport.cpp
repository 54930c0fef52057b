/*
 * Gives each container test its own folder, sample data and a way to take a finished container
 * apart. SetUp notes the work files already in the system temporary folder before it creates the
 * test folder, and TearDown reports only newer ones before it deletes that folder. In between,
 * tests pack generated bytes and pass the result to parseContainer, which records layout faults as
 * test failures while it fills a RawContainer.
 */
#include "TestSupport.h"

#include "TempFiles.h"

#include <algorithm>
#include <cstring>

namespace dztest {

namespace {

// The match is case-sensitive and needs at least one character beyond four: fb%5- matches, while
// fb%5 and FB%2-X.TMP do not.
bool isWorkName(const std::wstring& name)
{
    return name.size() > 4 && name.compare(0, 3, L"fb%") == 0;
}

// Adds paths relative to the starting folder, each folder before its contents. The prefix is empty
// or ends in a backslash, so names can be appended directly.
void collect(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& out)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        std::wstring name = fd.cFileName;
        // Following these two entries would recurse without end. The continue still runs the loop
        // condition, so the search moves on to the next name.
        if (name == L"." || name == L"..")
            continue;
        out.push_back(prefix + name);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            collect(folder + L"\\" + name, prefix + name + L"\\", out);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

std::wstring systemTemp()
{
    wchar_t buf[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, buf);
    std::wstring t(buf, n);
    // Callers add their own backslash, so the one Windows puts at the end is removed.
    while (!t.empty() && t.back() == L'\\')
        t.pop_back();
    return t;
}

} // namespace

bool writeFile(const std::wstring& path, const Bytes& data)
{
    return testkit::WriteBytes(path, std::string(data.begin(), data.end()));
}

bool writeText(const std::wstring& path, const std::string& text)
{
    return writeFile(path, Bytes(text.begin(), text.end()));
}

Bytes readFile(const std::wstring& path)
{
    const std::string bytes = testkit::ReadBytes(path);
    return Bytes(bytes.begin(), bytes.end());
}

bool exists(const std::wstring& path)
{
    // True for folders as well as files.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::wstring> listFolder(const std::wstring& folder)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::wstring name = fd.cFileName;
            if (name != L"." && name != L"..")
                out.push_back(name);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    // The order in which Windows returns names depends on the file system, so sorting makes lists
    // comparable.
    std::sort(out.begin(), out.end());
    return out;
}

std::wstring capitals(std::wstring name)
{
    if (!name.empty())
        CharUpperBuffW(&name[0], DWORD(name.size()));
    return name;
}

bool sameLetters(const std::wstring& a, const std::wstring& b)
{
    return capitals(a) == capitals(b);
}

std::vector<std::wstring> listTree(const std::wstring& folder)
{
    std::vector<std::wstring> out;
    collect(folder, L"", out);
    std::sort(out.begin(), out.end());
    return out;
}

void removeTree(const std::wstring& folder)
{
    testkit::RemoveTree(folder);
}

Bytes textBytes(size_t n, unsigned seed)
{
    static const char* const words[] = {"the ", "book ",  "page ",    "of ",      "river ",  "light ", "and ",
                                        "a ",   "quiet ", "station ", "morning ", "letter ", "\r\n"};
    Bytes out;
    out.reserve(n);
    // The same seed gives the same text on each run. Unsigned arithmetic wraps by definition, so
    // large seeds are no problem.
    uint32_t x = seed * 2654435761u + 1;
    while (out.size() < n)
    {
        x = x * 1103515245u + 12345u;
        // The upper bits choose the word because the low bits of this kind of generator repeat
        // after short periods. The 13 must match the number of words.
        const char* w = words[(x >> 16) % 13];
        // The last word is cut where needed to give exactly n bytes.
        for (const char* p = w; *p && out.size() < n; ++p)
            out.push_back(uint8_t(*p));
    }
    return out;
}

Bytes noiseBytes(size_t n, unsigned seed)
{
    Bytes out(n);
    // The shifts and XORs below can never leave a state of zero, so adding one keeps seed 0 from
    // producing nothing but zeros.
    uint64_t x = 0x9E3779B97F4A7C15ull * (seed + 1);
    for (auto& b : out)
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        b = uint8_t(x >> 24);
    }
    return out;
}

uint32_t le32(const Bytes& b, size_t at)
{
    // The caller must make sure that four bytes exist from at on. Each byte is widened before its
    // shift, so the top one cannot overflow a signed int. Bytes 01 02 00 00 give 513.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void putLe32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

RawContainer parseContainer(const Bytes& bytes)
{
    RawContainer c;
    c.bytes = bytes;
    // The smallest container is a 32-byte header, no table, and the eight bytes of information
    // length and sum. The expectation alone would not stop the reads that follow.
    EXPECT_GE(bytes.size(), 40u);
    if (bytes.size() < 40)
        return c;
    EXPECT_EQ(0, std::memcmp(bytes.data(), "FBF\0", 4));
    c.infoSection = le32(bytes, 4);
    c.tableLength = le32(bytes, 8);
    c.mode = bytes[12];
    c.version = bytes[13];
    for (size_t i = 14; i < 24; ++i)
        EXPECT_EQ(0, bytes[i]) << "reserved header byte " << i;
    for (size_t i = 24; i < 32; ++i)
        EXPECT_TRUE((bytes[i] >= '0' && bytes[i] <= '9') || (bytes[i] >= 'A' && bytes[i] <= 'Z')) << "stamp";
    EXPECT_EQ(0u, c.tableLength % 80);
    // Records of 80 bytes follow the header, then the information section, then the data. With two
    // entries the table is 160 bytes long and the information starts at 192; a section of 50 bytes
    // puts the data at 242.
    size_t info = 32 + size_t(c.tableLength);
    c.infoLength = le32(bytes, info);
    c.infoSum = le32(bytes, info + 4);
    size_t data = info + c.infoSection;
    for (size_t r = 32; r < info; r += 80)
    {
        RawEntry e;
        e.recordOffset = r;
        for (size_t i = 0; i < 32; ++i)
        {
            wchar_t u = wchar_t(bytes[r + 2 * i] | bytes[r + 2 * i + 1] << 8);
            // A zero ends the name early, but a name of 32 units fills the field without one.
            if (!u)
                break;
            e.name += u;
        }
        e.storedSize = le32(bytes, r + 64);
        e.compressed = le32(bytes, r + 68);
        e.checksum = bytes[r + 72];
        for (size_t i = 73; i < 80; ++i)
            EXPECT_EQ(0, bytes[r + i]);
        e.dataOffset = data;
        // Data offsets are not read from the records but add up in table order. If the first entry
        // starts at 242 and stores 100 bytes, the second starts at 342.
        data += e.storedSize;
        c.entries.push_back(e);
    }
    EXPECT_EQ(bytes.size(), data) << "file length = header + table + info + data";
    return c;
}

void DozazTest::SetUp()
{
    std::wstring base = systemTemp();
    // This list must be taken before the test runs, or its own leftovers would count as old.
    for (const std::wstring& name : listFolder(base))
        if (isWorkName(name))
            tempAtStart_.push_back(name);
    wchar_t name[64];
    swprintf(name, 64, L"\\dztest-%lu-%lu", (unsigned long)GetCurrentProcessId(), (unsigned long)GetTickCount());
    for (int i = 0;; ++i)
    {
        root_ = base + name + L"-" + std::to_wstring(i);
        // Creation fails when the folder exists, so success means that it is new and empty. The
        // counter separates tests that start within the same clock tick.
        if (CreateDirectoryW(root_.c_str(), nullptr))
            break;
        ASSERT_LT(i, 1000);
    }
}

void DozazTest::TearDown()
{
    // The check comes first because it walks the folder that the next line deletes.
    EXPECT_TRUE(strayWorkFiles().empty()) << "work files left behind";
    removeTree(root_);
}

std::wstring DozazTest::makeFolder(const std::wstring& name)
{
    std::wstring p = path(name);
    CreateDirectoryW(p.c_str(), nullptr);
    return p;
}

std::vector<std::wstring> DozazTest::strayWorkFiles() const
{
    std::vector<std::wstring> stray;
    for (const std::wstring& p : listTree(root_))
    {
        size_t cut = p.find_last_of(L'\\');
        // Names from listTree may contain subfolders, so only the part after the last backslash is
        // tested.
        if (isWorkName(cut == std::wstring::npos ? p : p.substr(cut + 1)))
            stray.push_back(p);
    }
    for (const std::wstring& name : listFolder(systemTemp()))
        if (isWorkName(name) && std::find(tempAtStart_.begin(), tempAtStart_.end(), name) == tempAtStart_.end())
            stray.push_back(name);
    return stray;
}

} // namespace dztest
