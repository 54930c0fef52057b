// Timing for the benchmark programs: a millisecond clock and the median of
// repeated runs. Header-only, so benchmarks need not link the test kit.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

namespace benchkit {

// Milliseconds from the performance counter.
inline double NowMs()
{
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The median of the values (0 for none).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace benchkit
