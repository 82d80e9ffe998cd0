// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every form of the global operator new and delete is replaced, each on
// malloc or an aligned allocation and the matching free: a form left to the runtime would hand
// out blocks that a replaced delete frees, or free ones a replaced new made,
// which AddressSanitizer reports as a mismatch (and its runtime defines
// every form, the nothrow and aligned ones included).
namespace {

std::atomic<std::uint64_t> allocations{0};

// A block of `size` bytes aligned at least as `alignment`, or null.
void* Allocate(std::size_t size, std::size_t alignment) noexcept
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return std::malloc(size);
    // aligned_alloc takes a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (rounded < size) return nullptr;
#ifdef _WIN32
    return _aligned_malloc(rounded, alignment);  // the C runtime there has no aligned_alloc
#else
    return std::aligned_alloc(alignment, rounded);
#endif
}

// Frees a block that Allocate made with `alignment`.
void Release(void* block, std::size_t alignment) noexcept
{
#ifdef _WIN32
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        _aligned_free(block);
        return;
    }
#endif
    static_cast<void>(alignment);
    std::free(block);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment)
{
    if (void* block = Allocate(size, alignment)) return block;
    throw std::bad_alloc();
}

constexpr std::size_t Plain = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, Plain); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, Plain); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, Plain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, Plain); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept { Release(block, Plain); }
void operator delete[](void* block) noexcept { Release(block, Plain); }
void operator delete(void* block, std::size_t) noexcept { Release(block, Plain); }
void operator delete[](void* block, std::size_t) noexcept { Release(block, Plain); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block, Plain); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block, Plain); }
void operator delete(void* block, std::align_val_t alignment) noexcept
{
    Release(block, static_cast<std::size_t>(alignment));
}
void operator delete[](void* block, std::align_val_t alignment) noexcept
{
    Release(block, static_cast<std::size_t>(alignment));
}
void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept
{
    Release(block, static_cast<std::size_t>(alignment));
}
void operator delete[](void* block, std::size_t, std::align_val_t alignment) noexcept
{
    Release(block, static_cast<std::size_t>(alignment));
}
void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    Release(block, static_cast<std::size_t>(alignment));
}
void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    Release(block, static_cast<std::size_t>(alignment));
}

std::uint64_t rallo::test::Allocations() { return allocations.load(std::memory_order_relaxed); }
