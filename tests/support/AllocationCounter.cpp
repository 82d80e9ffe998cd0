// SPDX-FileCopyrightText: 2026 the Rallo developers
// SPDX-License-Identifier: MIT
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every form of the global operator new and delete is replaced, each on
// malloc or aligned_alloc and free: a form left to the runtime would hand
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
    return rounded < size ? nullptr : std::aligned_alloc(alignment, rounded);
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

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

std::uint64_t rallo::test::Allocations() { return allocations.load(std::memory_order_relaxed); }
