/*
 * Passes coder output to a file, a scrambled file or a fixed buffer.
 */
#include "Sinks.h"

#include <cstring>

namespace dozaz {

bool FileSink::put(uint8_t* p, size_t n)
{
    if (!file_.write(p, n))
        writeFailed_ = true;
    return !writeFailed_;
}

bool ScrambleSink::put(uint8_t* p, size_t n)
{
    // Scrambles the caller's buffer in place, so its plain bytes are gone afterwards.
    scrambler_.scramble(p, n);
    if (!file_.write(p, n))
        writeFailed_ = true;
    return !writeFailed_;
}

bool MemorySink::put(uint8_t* p, size_t n)
{
    if (n > capacity_ - size_)
        return false;
    std::memcpy(buf_ + size_, p, n);
    size_ += n;
    return true;
}

} // namespace dozaz
