#include "failing_alloc.h"

#include <cerrno>
#include <cstddef>

// The C library's own allocator, which these replacements pass calls on to.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace {

// One thread only: the programs that use this run headless, without an audio thread.
bool armed = false;
uint64_t allowed = 0;
uint64_t made = 0;

bool refuse() {
    if (!armed) return false;
    if (made == allowed) {
        errno = ENOMEM;
        return true;
    }
    ++made;
    return false;
}

}  // namespace

void fail_allocations_after(uint64_t successes) {
    made = 0;
    allowed = successes;
    armed = true;
}

void count_allocations() {
    fail_allocations_after(UINT64_MAX);
}

uint64_t allocations_made() {
    return made;
}

extern "C" {

void* malloc(size_t size) {
    return refuse() ? nullptr : __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    return refuse() ? nullptr : __libc_calloc(count, size);
}

// A refused growth leaves the block as it was, as realloc promises.
void* realloc(void* block, size_t size) {
    return refuse() ? nullptr : __libc_realloc(block, size);
}
}
