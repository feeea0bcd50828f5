#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, this process cannot make a file larger than the limit: a
// write past it fails (even for root) instead of raising SIGXFSZ. Reading
// is not limited.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        active_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        active_ = active_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    struct rlimit old_ {};
    void (*oldHandler_)(int) = nullptr;
    bool active_ = false;
};
