#pragma once

#include <QDir>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

// While it lives, the process may open descriptors up to the limit only (as
// under "ulimit -n"), root too; the limit it had comes back after.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit)
    {
        active_ = ::getrlimit(RLIMIT_NOFILE, &old_) == 0 && limit <= old_.rlim_cur;
        if (active_) {
            rlimit lower = old_;
            lower.rlim_cur = limit;
            active_ = ::setrlimit(RLIMIT_NOFILE, &lower) == 0;
        }
    }
    ~DescriptorLimit()
    {
        if (active_)
            ::setrlimit(RLIMIT_NOFILE, &old_);
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    bool active() const { return active_; }

    // How many descriptors the process holds open.
    static int open()
    {
        // The listing's own descriptor is among those listed.
        return int(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size()) - 1;
    }

    // The lowest descriptor number not in use: as a limit, it leaves the
    // process no descriptor to open; that and n more leaves n at least.
    static rlim_t lowestFree()
    {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(fd);
        return rlim_t(fd);
    }

private:
    rlimit old_ {};
    bool active_ = false;
};
