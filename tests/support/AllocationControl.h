#pragma once
// Makes the program's operator new fail on request, to see what the engine
// does when memory cannot be had.

#include <cstddef>

namespace olvane::test {

// The next allocation of `minSize` to `maxSize` bytes, after `skip` such
// allocations have succeeded, throws std::bad_alloc (nothrow forms return null).
// One failure per call; a later allocation succeeds again.
void FailAllocation(std::size_t minSize, std::size_t maxSize, int skip = 0);
// Whether the failure armed last has happened.
bool AllocationFailed();
// Withdraws a failure that has not happened yet.
void CancelAllocationFailure();
// How many allocations have succeeded so far in this program.
std::size_t AllocationCount();

// Arms a failure for the life of the object and withdraws it at the end.
class ScopedAllocationFailure {
public:
    ScopedAllocationFailure(std::size_t minSize, std::size_t maxSize, int skip = 0) {
        FailAllocation(minSize, maxSize, skip);
    }
    ~ScopedAllocationFailure() { CancelAllocationFailure(); }
    ScopedAllocationFailure(const ScopedAllocationFailure&) = delete;
    ScopedAllocationFailure& operator=(const ScopedAllocationFailure&) = delete;
};

}  // namespace olvane::test
