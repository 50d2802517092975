#include "DecoderConfinement.h"

#include <cerrno>
#include <memory>
#include <seccomp.h>
#include <sys/mman.h>
#include <unistd.h>

namespace audio {

namespace {

struct FilterRelease {
    void operator()(void* filter) const { seccomp_release(static_cast<scmp_filter_ctx>(filter)); }
};

} // namespace

bool confineToDecoding(int file) {
    const std::unique_ptr<void, FilterRelease> filter(seccomp_init(SCMP_ACT_KILL_PROCESS));
    if (!filter)
        return false;
    scmp_filter_ctx ctx = filter.get();
    const auto fd = static_cast<scmp_datum_t>(file);
    const auto out = static_cast<scmp_datum_t>(STDOUT_FILENO);
    // Memory may be had, but never made executable: code that libsndfile was led to write stays
    // data.
    const scmp_arg_cmp notExecutable = SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0);
    // libsndfile itself looks for a Sound Designer 2 resource fork beside any file it does not
    // recognise (by a name in the current folder, with the virtual file's empty path): it is
    // told no, and its verdict on the file stands.
    bool made =
        seccomp_rule_add(ctx, SCMP_ACT_ERRNO(EACCES), SCMP_SYS(openat), 0) == 0 &&
        seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(read), 1, SCMP_A0(SCMP_CMP_EQ, fd)) == 0 &&
        seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(write), 1, SCMP_A0(SCMP_CMP_EQ, out)) == 0 &&
        seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(close), 0) == 0 &&
        seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(mmap), 1, notExecutable) == 0 &&
        seccomp_rule_add(ctx, SCMP_ACT_ALLOW, SCMP_SYS(mprotect), 1, notExecutable) == 0;
    for (const int call : {SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(brk), SCMP_SYS(madvise),
                           SCMP_SYS(exit), SCMP_SYS(exit_group), SCMP_SYS(rt_sigreturn)})
        made = made && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, call, 0) == 0;
    return made && seccomp_load(ctx) == 0;
}

} // namespace audio
