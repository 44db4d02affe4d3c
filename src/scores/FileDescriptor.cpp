/*
 * Small POSIX helpers that close descriptors, find a path's folder and write whole buffers.
 */
#include "FileDescriptor.h"

#include <cerrno>
#include <unistd.h>

namespace tallaroo {

void FileDescriptor::reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

std::string folder_of(const std::string& file_name) {
    const auto slash = file_name.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : file_name.substr(0, slash);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that takes nothing sets no errno, so without this the caller would report a
            // stale error.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        // If 3 of 10 bytes were taken, the next round offers the other 7.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace tallaroo
