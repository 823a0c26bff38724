#pragma once
// What a prove child may do: its limits, set between fork and exec, and a system call
// filter it enters once it has read its order and set itself up.

#include <cstdint>

#include "files/error.h"

// A sanitizer's shadow memory is address space far beyond any proof's: under one, the
// memory limit is left unset, to the wall clock and the processor limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool ADDRESS_SPACE_LIMITED = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr bool ADDRESS_SPACE_LIMITED = false;
#else
constexpr bool ADDRESS_SPACE_LIMITED = true;
#endif
#else
constexpr bool ADDRESS_SPACE_LIMITED = true;
#endif

struct ChildLimits {
    int cpu_seconds = 0;
    int64_t memory_bytes = 0;  // address space; 0 leaves it unlimited
};

// Processor seconds (SIGXCPU at the limit, SIGKILL a second later), address space, no file
// to grow (RLIMIT_FSIZE 0), a few descriptors, no core dumps. Only system calls: safe
// between fork and exec in a process with threads. False when a limit could not be set.
bool set_child_limits(const ChildLimits& limits);

// From here on the process opens no file for writing (open, openat and creat with a flag
// that writes, creates or truncates fail with EACCES), changes no name in the file system,
// and makes no socket and runs no program (EPERM). Threads made afterwards inherit it.
Result<void> enter_proof_sandbox();
