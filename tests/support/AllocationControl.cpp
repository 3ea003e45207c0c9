#include "AllocationControl.h"

#include <cstdlib>
#include <new>

namespace olvane::test {
namespace {

// Plain globals: they are read inside operator new, before anything else runs.
bool armed = false;
bool failed = false;
std::size_t failMin = 0;
std::size_t failMax = 0;
int failSkip = 0;
std::size_t allocations = 0;

bool ShouldFail(std::size_t size) {
    if (!armed || size < failMin || size > failMax) {
        return false;
    }
    if (failSkip > 0) {
        --failSkip;
        return false;
    }
    armed = false;
    failed = true;
    return true;
}

void* Allocate(std::size_t size) {
    if (ShouldFail(size)) {
        return nullptr;
    }
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory != nullptr) {
        ++allocations;
    }
    return memory;
}

}  // namespace

void FailAllocation(std::size_t minSize, std::size_t maxSize, int skip) {
    failMin = minSize;
    failMax = maxSize;
    failSkip = skip;
    failed = false;
    armed = true;
}

bool AllocationFailed() {
    return failed;
}

void CancelAllocationFailure() {
    armed = false;
}

std::size_t AllocationCount() {
    return allocations;
}

}  // namespace olvane::test

void* operator new(std::size_t size) {
    void* memory = olvane::test::Allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return olvane::test::Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return olvane::test::Allocate(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
