#pragma once
// Counts the program's heap allocations through operator new (every container of the
// game's own code), and refuses them while `refuse_allocations` is set. Include in exactly
// one file of a program: it replaces the global operator new and delete.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

inline uint64_t allocations = 0;
inline bool refuse_allocations = false;

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (refuse_allocations) throw std::bad_alloc();
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
