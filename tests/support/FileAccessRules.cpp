/*
 * Drops the two capabilities that let root pass over file permissions and restores the saved
 * effective set on destruction. Both system calls use process id 0, the calling thread.
 */
#include "FileAccessRules.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tallaroo::testing {

namespace {

bool get_caps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool set_caps(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FileAccessRules::FileAccessRules() {
    __user_cap_data_struct data[2]{};
    if (!get_caps(data)) {
        return;
    }
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    // Only the effective set is lowered. The permitted set keeps both bits, which is what allows
    // the destructor to raise them again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    changed_ = set_caps(data);
}

FileAccessRules::~FileAccessRules() {
    if (!changed_) {
        return;
    }
    __user_cap_data_struct data[2]{};
    if (get_caps(data)) {
        data[0].effective = effective_[0];
        data[1].effective = effective_[1];
        set_caps(data);
    }
}

} // namespace tallaroo::testing
