#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While one lives, the calling thread meets files as an ordinary user does:
// root's capabilities to read and write any file and to give a file any
// group are out of effect on it (still held, and back at the end). A test
// shows that way, also as root, what a file that cannot be opened or a
// group that cannot be given does. Nothing changes for an ordinary user.
class OrdinaryUserAccess {
public:
    OrdinaryUserAccess()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_CHOWN);
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~OrdinaryUserAccess()
    {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    OrdinaryUserAccess(const OrdinaryUserAccess&) = delete;
    OrdinaryUserAccess& operator=(const OrdinaryUserAccess&) = delete;
    bool active() const { return active_; }

private:
    __user_cap_header_struct header_ {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] {};
    bool active_ = false;
};
