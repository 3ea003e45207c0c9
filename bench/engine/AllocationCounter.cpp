#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace olvane::bench {
namespace {

// Every block carries its size in front, so that delete knows what it frees.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t live = 0;
std::size_t peak = 0;

void* Allocate(std::size_t size) noexcept {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) {
        return nullptr;
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    live += size;
    if (live > peak) {
        peak = live;
    }
    return block + kHeader;
}

void Release(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

std::size_t LiveBytes() {
    return live;
}

std::size_t PeakBytes() {
    return peak;
}

void ResetPeak() {
    peak = live;
}

}  // namespace olvane::bench

void* operator new(std::size_t size) {
    void* memory = olvane::bench::Allocate(size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return olvane::bench::Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return olvane::bench::Allocate(size);
}

void operator delete(void* memory) noexcept {
    olvane::bench::Release(memory);
}

void operator delete[](void* memory) noexcept {
    olvane::bench::Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    olvane::bench::Release(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    olvane::bench::Release(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    olvane::bench::Release(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    olvane::bench::Release(memory);
}
