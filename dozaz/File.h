// Owning wrapper of a Win32 file handle; every call reports success as bool.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace dozaz {

class File
{
public:
    File() = default;
    ~File() { close(); }
    File(File&& other) noexcept : handle_(other.release()) {}
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Takes ownership of h (INVALID_HANDLE_VALUE makes an invalid File).
    static File fromHandle(HANDLE h);
    // Opens an existing file for reading (others may read and write it).
    static File openRead(const wchar_t* path);
    // Creates a file that must not exist yet.
    static File createNew(const wchar_t* path);

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool size(uint64_t& out) const;
    bool seek(uint64_t pos);
    bool tell(uint64_t& pos) const;
    // Reads up to n bytes; got < n only at the end of the file.
    bool read(void* buf, size_t n, size_t& got);
    bool readExact(void* buf, size_t n);
    bool readAt(uint64_t pos, void* buf, size_t n) { return seek(pos) && readExact(buf, n); }
    bool write(const void* buf, size_t n);
    bool writeAt(uint64_t pos, const void* buf, size_t n) { return seek(pos) && write(buf, n); }
    // Copies n bytes from src's current position to this file's position.
    bool copyFrom(File& src, uint64_t n);
    bool close();

private:
    explicit File(HANDLE h) : handle_(h) {}
    HANDLE release();

    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Size of the I/O buffers used when streaming files.
constexpr size_t kChunk = size_t(1) << 20;

} // namespace dozaz
