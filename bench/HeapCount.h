#ifndef BENCH_HEAPCOUNT_H
#define BENCH_HEAPCOUNT_H

#include <cstddef>

namespace bench {

// Counts the program's operator new calls while counting is on; a benchmark turns it on
// around the work it measures. Main thread only.
void startHeapCount();
// The count since the start; counting stops.
size_t stopHeapCount();

} // namespace bench

#endif
