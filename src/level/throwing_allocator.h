#pragma once
// An allocator for RapidJSON that reports running out of memory by throwing std::bad_alloc,
// like the rest of the game's readers, instead of going on with a null pointer.

#include <cstddef>
#include <cstdlib>
#include <new>

class ThrowingAllocator {
  public:
    [[maybe_unused]] static constexpr bool kNeedFree = true;
    void* Malloc(size_t size) {
        if (size == 0) return nullptr;
        void* p = std::malloc(size);
        if (p == nullptr) throw std::bad_alloc();
        return p;
    }
    void* Realloc(void* original, size_t, size_t new_size) {
        if (new_size == 0) {
            std::free(original);
            return nullptr;
        }
        void* p = std::realloc(original, new_size);
        if (p == nullptr) throw std::bad_alloc();
        return p;
    }
    static void Free(void* p) { std::free(p); }
};
