#pragma once

#include <string>
#include <string_view>

namespace tallaroo {

// An open file descriptor, closed when it goes: the history's append, read and rewrite and
// the players' settings each hold their file open across several early returns.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes the file held, if any, and holds fd instead.
    void reset(int fd = -1);

private:
    int fd_;
};

// The folder a file name lies in: "." for a bare name, "/" for a file of the root.
std::string folder_of(const std::string& file_name);

// Writes the bytes whole, again after an interruption; false with errno set when it cannot
// (ENOSPC when the disk takes nothing more).
bool write_all(int fd, std::string_view bytes);

} // namespace tallaroo
