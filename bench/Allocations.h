#pragma once

#include <cstddef>

namespace bench {

/// How many times this thread has called the global operator new so far. The bench binary replaces the operator to
/// count, and the library's allocations go through it too.
size_t allocationCount();

}  // namespace bench
