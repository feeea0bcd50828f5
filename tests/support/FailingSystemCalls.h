#pragma once

#include <cstddef>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

// Runs work on a thread of its own on which the given system calls (SYS_...
// numbers) fail with the error, as a disk or a file system that refuses them
// would (strace's "-e inject=CALL:error=EIO" in a test): the calls the
// program makes itself, not a stand-in. Other threads are not touched. False,
// and work not run, where the system takes no such filter.
inline bool runWithFailingCalls(const std::vector<long>& calls, int error, const std::function<void()>& work)
{
#if defined(__x86_64__)
    constexpr unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned arch = AUDIT_ARCH_AARCH64;
#else
    constexpr unsigned arch = 0;
#endif
    if (arch == 0)
        return false;
    std::vector<sock_filter> filter{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : calls) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    bool ran = false;
    std::thread thread([&] {
        // Both hold for this thread only, which ends with the work.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
            || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            return;
        ran = true;
        work();
    });
    thread.join();
    return ran;
}

// True where runWithFailingCalls runs its work.
inline bool systemCallsCanFail()
{
    return runWithFailingCalls({}, 0, [] {});
}
