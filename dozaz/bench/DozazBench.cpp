// Times DozazCreat / DozazExtract over a mixed corpus against liblzma alone
// coding the same files with the same settings, in the same process.
// Each side runs twice, alternating, and the faster run counts, so that load
// from other processes disturbs the comparison less. Prints "name: value
// unit" lines. Optional argument: corpus size in MiB (default 32).
#include "Dozaz.h"
#include "Path.h"

#include <lzma.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

double now()
{
    // The frequency is fixed while the system runs, so it is asked for once. The result is seconds
    // from an arbitrary start; only differences between two calls mean anything.
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(freq.QuadPart);
}

struct Rng
{
    // The state must not be zero: shifts and xors of zero give zero, and every later number would
    // be zero too.
    uint64_t x;
    uint32_t next()
    {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return uint32_t(x >> 16);
    }
};

// Prose-like bytes: a skewed choice among a few thousand made-up words.
Bytes textLike(size_t n, Rng& rng, const std::vector<std::string>& words)
{
    Bytes out;
    out.reserve(n + 16);
    while (out.size() < n)
    {
        uint32_t r = rng.next();
        // Squaring favours the front of the list. With 3000 words, a remainder of 500 picks word
        // 750, so half of the draws fall in the first quarter; the largest remainder, 999, picks
        // word 2994, which is still inside the list.
        size_t i = size_t((uint64_t(r % 1000) * (r % 1000) * words.size()) / 1000000);
        out.insert(out.end(), words[i].begin(), words[i].end());
        out.push_back((r >> 20) % 12 == 0 ? '\n' : ' ');
    }
    // The loop overshoots by up to a word and its separator; cutting back gives exactly n bytes.
    out.resize(n);
    return out;
}

Bytes noise(size_t n, Rng& rng)
{
    Bytes out(n);
    for (auto& b : out)
        b = uint8_t(rng.next());
    return out;
}

bool writeFile(const std::wstring& path, const Bytes& data)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    // A short write counts as a failure. The DWORD cast loses nothing here, as the corpus files
    // are at most 8 MiB.
    bool ok = WriteFile(h, data.data(), DWORD(data.size()), &done, nullptr) && done == data.size();
    CloseHandle(h);
    return ok;
}

void removeTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            std::wstring name = fd.cFileName;
            // Without this skip the recursion would enter the folder itself and its parent.
            if (name == L"." || name == L"..")
                continue;
            std::wstring p = folder + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(p);
            else
                DeleteFileW(p.c_str());
        } while (FindNextFileW(h, &fd));
        // The search is closed before the folder is removed, because an open search handle keeps
        // the folder in use. RemoveDirectoryW takes only an empty folder, hence the children go
        // first.
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

// liblzma with the library's settings: raw LZMA1 without end marker.
lzma_options_lzma options(size_t size)
{
    lzma_options_lzma opt;
    // The preset fills the fields that are not assigned below, among them the preset dictionary
    // pointer, which would otherwise be uninitialised.
    lzma_lzma_preset(&opt, 6);
    uint32_t dict = LZMA_DICT_SIZE_MIN;
    // Picks the smallest power of two from 4 KiB that covers the data, up to 8 MiB: 100000 bytes
    // get a dictionary of 131072. Encoder and decoder both derive it from the plain size, so they
    // agree without storing it.
    while (dict < size && dict < (1u << 23))
        dict <<= 1;
    opt.dict_size = dict;
    opt.lc = 3;
    opt.lp = 0;
    opt.pb = 2;
    opt.mode = LZMA_MODE_NORMAL;
    opt.nice_len = 128;
    opt.mf = LZMA_MF_BT4;
    opt.depth = 0;
    opt.ext_flags = 0;
    // With no end marker in the stream, the decoder learns where to stop from this size alone.
    lzma_set_ext_size(opt, size);
    return opt;
}

bool encode(const Bytes& in, Bytes& out)
{
    lzma_options_lzma opt = options(in.size());
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    // Noise does not shrink, so the buffer is larger than the input: 8 MiB gets 1 MiB and 4 KiB
    // extra. If it were too small the encoder would fail rather than overrun it.
    out.resize(in.size() + in.size() / 8 + 4096);
    size_t pos = 0;
    if (lzma_raw_buffer_encode(filters, nullptr, in.data(), in.size(), out.data(), &pos, out.size()) != LZMA_OK)
        return false;
    out.resize(pos);
    return true;
}

bool decode(const Bytes& in, size_t size, Bytes& out)
{
    lzma_options_lzma opt = options(size);
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
    out.resize(size);
    size_t inPos = 0, outPos = 0;
    lzma_ret r = lzma_raw_buffer_decode(filters, nullptr, in.data(), &inPos, in.size(), out.data(), &outPos, size);
    return r == LZMA_OK && outPos == size;
}

void line(const char* name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const size_t corpusMiB = argc > 1 ? size_t(std::atoi(argv[1])) : 32;
    const size_t corpusBytes = corpusMiB << 20;

    wchar_t tmp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, tmp);
    // The process id keeps two benchmarks running at once out of each other's folders.
    const std::wstring root = std::wstring(tmp) + L"dozaz-bench-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring src = root + L"\\src", out = root + L"\\out", box = root + L"\\bench.ovk";
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(src.c_str(), nullptr);
    CreateDirectoryW(out.c_str(), nullptr);

    // The fixed seed makes the same corpus for the same size argument, so results of separate runs
    // can be compared.
    Rng rng{0x1234567887654321ull};
    std::vector<std::string> words;
    for (int i = 0; i < 3000; ++i)
    {
        std::string w;
        for (uint32_t len = 2 + rng.next() % 9; len > 0; --len)
            w += char('a' + rng.next() % 26);
        words.push_back(w);
    }
    std::vector<Bytes> files;
    size_t total = 0;
    while (total < corpusBytes)
    {
        // Sizes from 4 KiB to 8 MiB, evenly spread over the powers of two.
        size_t size = size_t(4096) << (rng.next() % 12);
        // Spreads sizes within each power of two: a base of 32768 ends between 32768 and 65535. A
        // base of 8 MiB can only grow, so the cap below brings it back to 8 MiB.
        size += rng.next() % size;
        if (size > (size_t(8) << 20))
            size = size_t(8) << 20;
        // Trims the last file so that the total is exactly the requested size; that file may be
        // smaller than 4 KiB.
        if (size > corpusBytes - total)
            size = corpusBytes - total;
        bool incompressible = rng.next() % 4 == 0;
        files.push_back(incompressible ? noise(size, rng) : textLike(size, rng, words));
        std::wstring name = L"f" + std::to_wstring(files.size()) + (incompressible ? L".dat" : L".txt");
        if (!writeFile(src + L"\\" + name, files.back()))
        {
            std::fprintf(stderr, "cannot write the corpus\n");
            removeTree(root);
            return 1;
        }
        total += size;
    }
    // Speeds use decimal megabytes: the default 32 MiB is printed as 33.55 MB.
    const double mb = double(total) / 1e6;
    line("corpus_files", double(files.size()), "files");
    line("corpus_size", mb, "MB");

    const char info[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><BookMessage></BookMessage>";
    // The start values exceed any real time, so the first round always replaces them and the
    // second only if it is faster.
    double tCreate = 1e300, tExtract = 1e300, tEncode = 1e300, tDecode = 1e300;
    double containerSize = 0;
    size_t packed = 0;
    std::vector<Bytes> streams(files.size());
    Bytes back;
    for (int round = 0; round < 2; ++round)
    {
        double t0 = now();
        int rc = DozazCreat(box.c_str(), src.c_str(), info, int(sizeof info - 1), 0);
        double t = now() - t0;
        tCreate = t < tCreate ? t : tCreate;
        t0 = now();
        // Extraction is skipped after a failed creation, and -1 then makes the check below stop
        // the run.
        int rx = rc == 0 ? DozazExtract(box.c_str(), out.c_str(), nullptr) : -1;
        t = now() - t0;
        tExtract = t < tExtract ? t : tExtract;
        WIN32_FILE_ATTRIBUTE_DATA attr{};
        GetFileAttributesExW(box.c_str(), GetFileExInfoStandard, &attr);
        // The size has to be read before the container is deleted on the next line.
        containerSize = double(uint64_t(attr.nFileSizeHigh) << 32 | attr.nFileSizeLow);
        DeleteFileW(box.c_str());
        if (rc != 0 || rx != 0)
        {
            std::fprintf(stderr, "DozazCreat %d, DozazExtract %d\n", rc, rx);
            removeTree(root);
            return 1;
        }

        // Reset in each round; otherwise the second round would double the packed size.
        packed = 0;
        t0 = now();
        for (size_t i = 0; i < files.size(); ++i)
        {
            if (!encode(files[i], streams[i]))
                return 1;
            packed += streams[i].size();
        }
        t = now() - t0;
        tEncode = t < tEncode ? t : tEncode;
        t0 = now();
        for (size_t i = 0; i < files.size(); ++i)
            if (!decode(streams[i], files[i].size(), back))
                return 1;
        t = now() - t0;
        tDecode = t < tDecode ? t : tDecode;
    }
    removeTree(root);

    // Unpacking a book of many one-byte entries, at two sizes: each entry
    // should cost the same however many are in the folder already.
    double unpack[2] = {};
    for (int step = 0; step < 2; ++step)
    {
        const int entries = step == 0 ? 1000 : 10000;
        const std::wstring many = root + L"\\many", manyOut = root + L"\\many-out";
        // The root was removed above and is removed again after each step, so it is made anew
        // here.
        CreateDirectoryW(root.c_str(), nullptr);
        CreateDirectoryW(many.c_str(), nullptr);
        CreateDirectoryW(manyOut.c_str(), nullptr);
        // The source files are made by the fast road too, so that making
        // them does not outlast the measurement.
        const std::wstring direct = dozaz::directFolder(many);
        for (int i = 0; i < entries; ++i)
            writeFile(direct + L"\\e" + std::to_wstring(i) + L".txt", Bytes(1, uint8_t('a' + i % 26)));
        int rc = DozazCreat(box.c_str(), many.c_str(), info, int(sizeof info - 1), 0);
        const double t0 = now();
        int rx = rc == 0 ? DozazExtract(box.c_str(), manyOut.c_str(), nullptr) : -1;
        // Taken before the clean-up, and creation lies outside it too, so only the unpacking is
        // counted.
        unpack[step] = (now() - t0) * 1000.0;
        removeTree(root);
        if (rc != 0 || rx != 0)
        {
            std::fprintf(stderr, "many entries: DozazCreat %d, DozazExtract %d\n", rc, rx);
            return 1;
        }
    }

    line("unpack_1000_entries", unpack[0], "ms");
    line("unpack_10000_entries", unpack[1], "ms");
    // Ten times the entries should take ten times as long: 40 ms and 400 ms print 10.00, and a
    // clearly larger value means that the cost per entry grows with the folder.
    line("unpack_growth_10x", unpack[1] / unpack[0], "x");
    line("create_speed", mb / tCreate, "MB/s");
    line("extract_speed", mb / tExtract, "MB/s");
    line("lzma_encode_speed", mb / tEncode, "MB/s");
    line("lzma_decode_speed", mb / tDecode, "MB/s");
    line("container_vs_corpus", containerSize / double(total), "x");
    line("lzma_vs_corpus", double(packed) / double(total), "x");
    // These two are ratios of times, so 2.00 means the library took twice as long as liblzma
    // alone.
    line("create_vs_lzma", tCreate / tEncode, "x");
    line("extract_vs_lzma", tExtract / tDecode, "x");
    return 0;
}
