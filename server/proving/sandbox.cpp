/*
 * Confines the calling process by two separate means: resource limits, which carry over an exec,
 * and a seccomp filter, which has to come after it because it refuses execve. The filter allows by
 * default, and a refused call returns an error to its caller instead of killing the process.
 */
#include "sandbox.h"

#include <fcntl.h>
#include <seccomp.h>
#include <sys/resource.h>

#include <cerrno>
#include <memory>

namespace {

// Descriptor numbers 0 to 31.
constexpr rlim_t CHILD_OPEN_FILES = 32;
// Flags of an open that may change a file.
constexpr int WRITING_FLAGS[] = {O_WRONLY, O_RDWR, O_CREAT, O_TRUNC, O_APPEND};
// Calls a proof never makes that change the file system, reach out or start programs.
constexpr int REFUSED_CALLS[] = {
    SCMP_SYS(creat),          SCMP_SYS(openat2),    SCMP_SYS(open_by_handle_at),
    SCMP_SYS(rename),         SCMP_SYS(renameat),   SCMP_SYS(renameat2),
    SCMP_SYS(unlink),         SCMP_SYS(unlinkat),   SCMP_SYS(mkdir),
    SCMP_SYS(mkdirat),        SCMP_SYS(rmdir),      SCMP_SYS(link),
    SCMP_SYS(linkat),         SCMP_SYS(symlink),    SCMP_SYS(symlinkat),
    SCMP_SYS(truncate),       SCMP_SYS(mknod),      SCMP_SYS(mknodat),
    SCMP_SYS(socket),         SCMP_SYS(socketpair), SCMP_SYS(connect),
    SCMP_SYS(execve),         SCMP_SYS(execveat),   SCMP_SYS(ptrace),
    SCMP_SYS(io_uring_setup),
};

bool set_limit(int resource, rlim_t soft, rlim_t hard) {
    const rlimit limit{soft, hard};
    return setrlimit(resource, &limit) == 0;
}

// Frees the library's description of the filter on every return; a filter already loaded stays in
// the kernel.
struct FilterRelease {
    void operator()(scmp_filter_ctx filter) const { seccomp_release(filter); }
};

}  // namespace

bool set_child_limits(const ChildLimits& limits) {
    bool set = set_limit(RLIMIT_FSIZE, 0, 0) && set_limit(RLIMIT_CORE, 0, 0) &&
               set_limit(RLIMIT_NOFILE, CHILD_OPEN_FILES, CHILD_OPEN_FILES);
    if (limits.cpu_seconds > 0) {
        // With 60 seconds the soft limit is 60 and the hard one 61.
        const rlim_t cpu = rlim_t(limits.cpu_seconds);
        set = set && set_limit(RLIMIT_CPU, cpu, cpu + 1);
    }
    if (limits.memory_bytes > 0) {
        const rlim_t bytes = rlim_t(limits.memory_bytes);
        set = set && set_limit(RLIMIT_AS, bytes, bytes);
    }
    return set;
}

Result<void> enter_proof_sandbox() {
    const std::unique_ptr<void, FilterRelease> filter(seccomp_init(SCMP_ACT_ALLOW));
    if (!filter) return std::unexpected(Error::SystemResources);
    const uint32_t refuse_open = SCMP_ACT_ERRNO(EACCES);
    // The flags are argument 1 of open but argument 2 of openat, which takes a directory first.
    // Each flag has its own rule and one match is enough: O_WRONLY | O_CREAT is octal 101, and
    // masked with 100 it gives 100, so the O_CREAT rule refuses it. O_RDONLY is 0 and matches
    // none.
    for (const int flag : WRITING_FLAGS) {
        const scmp_datum_t bits = scmp_datum_t(flag);
        if (seccomp_rule_add(filter.get(), refuse_open, SCMP_SYS(open), 1,
                             SCMP_A1(SCMP_CMP_MASKED_EQ, bits, bits)) != 0 ||
            seccomp_rule_add(filter.get(), refuse_open, SCMP_SYS(openat), 1,
                             SCMP_A2(SCMP_CMP_MASKED_EQ, bits, bits)) != 0) {
            return std::unexpected(Error::SystemResources);
        }
    }
    for (const int call : REFUSED_CALLS) {
        if (seccomp_rule_add(filter.get(), SCMP_ACT_ERRNO(EPERM), call, 0) != 0) {
            return std::unexpected(Error::SystemResources);
        }
    }
    // Thread sync must be set before the load: it puts the filter on threads already running as
    // well, such as those a graphics library started during setup.
    if (seccomp_attr_set(filter.get(), SCMP_FLTATR_CTL_TSYNC, 1) != 0 ||
        seccomp_load(filter.get()) != 0) {
        return std::unexpected(Error::SystemResources);
    }
    return {};
}
