#pragma once
// An allocator that runs out: linked into a test program, it replaces the C library's
// malloc, calloc and realloc (and so also operator new, which calls malloc). Until armed it
// only passes calls on; once armed, it lets `successes` allocations through and refuses
// every one after that, as a process whose memory is exhausted would see.

#include <cstdint>

void fail_allocations_after(uint64_t successes);
// Lets every allocation through and counts them, for allocations_made().
void count_allocations();
// Allocations let through since arming.
uint64_t allocations_made();
