/*
 * Wraps a Windows file handle with a single owner and gives it reads, writes and seeks that report
 * failure as false. The open functions yield an object without a valid handle when they fail, and
 * later calls test for that, so a caller may check once after opening. Reads and writes move one
 * shared file position, which seek sets and tell reports.
 */
#include "File.h"

#include <memory>

namespace dozaz {

namespace {

File openWith(const wchar_t* path, DWORD access, DWORD share, DWORD disposition)
{
    if (!path || !*path)
        return File();
    return File::fromHandle(CreateFileW(path, access, share, nullptr, disposition,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

// ReadFile and WriteFile count in 32 bits, so larger requests are split: 2.5 GiB goes as 1, 1 and
// 0.5 GiB.
constexpr DWORD kMaxIo = DWORD(1) << 30;

} // namespace

File& File::operator=(File&& other) noexcept
{
    if (this != &other)
    {
        // The old handle is closed before the new one is taken, or it would leak. The self test
        // keeps an object from closing its own handle.
        close();
        handle_ = other.release();
    }
    return *this;
}

File File::fromHandle(HANDLE h)
{
    return File(h);
}

File File::openRead(const wchar_t* path)
{
    // Others may read and write the file meanwhile, but not delete or rename it, as
    // FILE_SHARE_DELETE is not given.
    return openWith(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
}

File File::createNew(const wchar_t* path)
{
    // CREATE_NEW fails when the path exists, so no existing file is overwritten, and share mode 0
    // keeps others out while it is open.
    return openWith(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
}

HANDLE File::release()
{
    HANDLE h = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return h;
}

bool File::size(uint64_t& out) const
{
    LARGE_INTEGER li;
    if (!valid() || !GetFileSizeEx(handle_, &li) || li.QuadPart < 0)
        return false;
    out = uint64_t(li.QuadPart);
    return true;
}

bool File::seek(uint64_t pos)
{
    // The Windows offset is signed, so a larger value would turn negative in the cast.
    if (!valid() || pos > uint64_t(INT64_MAX))
        return false;
    LARGE_INTEGER li;
    li.QuadPart = LONGLONG(pos);
    return SetFilePointerEx(handle_, li, nullptr, FILE_BEGIN) != 0;
}

bool File::tell(uint64_t& pos) const
{
    LARGE_INTEGER zero, at;
    zero.QuadPart = 0;
    // Moving by 0 from the current position changes nothing and returns where it is.
    if (!valid() || !SetFilePointerEx(handle_, zero, &at, FILE_CURRENT) || at.QuadPart < 0)
        return false;
    pos = uint64_t(at.QuadPart);
    return true;
}

bool File::read(void* buf, size_t n, size_t& got)
{
    got = 0;
    if (!valid())
        return false;
    auto* p = static_cast<unsigned char*>(buf);
    while (got < n)
    {
        size_t left = n - got;
        DWORD want = left > kMaxIo ? kMaxIo : DWORD(left);
        DWORD done = 0;
        if (!ReadFile(handle_, p + got, want, &done, nullptr))
            return false;
        // Zero bytes mean the end of the file. That is still a success, with got below n;
        // readExact turns it into a failure.
        if (done == 0)
            break;
        got += done;
    }
    return true;
}

bool File::readExact(void* buf, size_t n)
{
    size_t got = 0;
    return read(buf, n, got) && got == n;
}

bool File::write(const void* buf, size_t n)
{
    if (!valid())
        return false;
    auto* p = static_cast<const unsigned char*>(buf);
    while (n > 0)
    {
        DWORD want = n > kMaxIo ? kMaxIo : DWORD(n);
        DWORD done = 0;
        // A write that makes no progress counts as failed, since the loop would otherwise never
        // end.
        if (!WriteFile(handle_, p, want, &done, nullptr) || done == 0)
            return false;
        p += done;
        n -= done;
    }
    return true;
}

bool File::copyFrom(File& src, uint64_t n)
{
    if (n == 0)
        return true;
    std::unique_ptr<unsigned char[]> buf(new (std::nothrow) unsigned char[kChunk]);
    if (!buf)
        return false;
    while (n > 0)
    {
        size_t want = n > kChunk ? kChunk : size_t(n);
        // Copies from the current position of src to the current position here. A source with
        // fewer than n bytes left fails, with earlier chunks already written.
        if (!src.readExact(buf.get(), want) || !write(buf.get(), want))
            return false;
        n -= want;
    }
    return true;
}

bool File::close()
{
    if (!valid())
        return true;
    // release clears the member first, so the handle is never closed twice, even when CloseHandle
    // fails.
    return CloseHandle(release()) != 0;
}

} // namespace dozaz
