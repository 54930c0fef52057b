// Fixtures for the container tests: a fresh folder per test, file helpers
// and a small reader of the container layout written independently of the
// library's own.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dztest {

using Bytes = std::vector<uint8_t>;

bool writeFile(const std::wstring& path, const Bytes& data);
bool writeText(const std::wstring& path, const std::string& text);
Bytes readFile(const std::wstring& path);
bool exists(const std::wstring& path);
// Names of the files and folders directly in folder, sorted.
std::vector<std::wstring> listFolder(const std::wstring& folder);
// Every path below folder (recursively), sorted.
std::vector<std::wstring> listTree(const std::wstring& folder);
void removeTree(const std::wstring& folder);

// A name in capitals, by the system's own table (not the library's).
std::wstring capitals(std::wstring name);
// Names equal without regard to letter case: Latin names come back from a
// container in capitals, Chinese ones as they were.
bool sameLetters(const std::wstring& a, const std::wstring& b);

// Text that LZMA packs well, and bytes that it cannot pack.
Bytes textBytes(size_t n, unsigned seed = 1);
Bytes noiseBytes(size_t n, unsigned seed = 1);

// One entry record as stored.
struct RawEntry
{
    std::wstring name;
    uint32_t storedSize = 0;
    uint32_t compressed = 0;
    uint8_t checksum = 0;
    size_t recordOffset = 0;
    size_t dataOffset = 0;
};

struct RawContainer
{
    Bytes bytes;
    uint32_t infoSection = 0;
    uint32_t tableLength = 0;
    uint8_t mode = 0;
    uint8_t version = 0;
    uint32_t infoLength = 0;
    uint32_t infoSum = 0;
    std::vector<RawEntry> entries;
};

// Parses a container's bytes; fails the test when the layout is broken.
RawContainer parseContainer(const Bytes& bytes);

uint32_t le32(const Bytes& b, size_t at);
void putLe32(Bytes& b, size_t at, uint32_t v);

// A fresh folder under the temporary folder for each test.
class DozazTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::wstring path(const std::wstring& name) const { return root_ + L"\\" + name; }
    std::wstring makeFolder(const std::wstring& name);
    // Names of our work files found anywhere below the test folder or in
    // the system temporary folder that were not there at the start.
    std::vector<std::wstring> strayWorkFiles() const;

    std::wstring root_;

private:
    std::vector<std::wstring> tempAtStart_;
};

} // namespace dztest
