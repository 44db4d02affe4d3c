/*
 * Reads files into memory, whole or in pieces, under a size limit, and reports failure as a status
 * rather than an exception of its own. A file is opened first and then examined through its
 * descriptor, so the checks apply to the very file that is read. The length seen at the start is
 * not relied on: reading goes on to the real end, and the limit is enforced again on what arrives.
 */
#include "FileText.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallaroo {

std::string describe(FileStatus status) {
    switch (status) {
    case FileStatus::Ok:
        return "it was read";
    case FileStatus::Missing:
        return "it is missing";
    case FileStatus::NotRegular:
        return "it is a folder or a device, not a file";
    case FileStatus::TooLarge:
        return "it is far larger than it can be";
    case FileStatus::Unreadable:
        return "it cannot be read (check its permissions)";
    case FileStatus::Locked:
        return "another player kept it busy too long";
    case FileStatus::Untrusted:
        return "it is a link that another user put in its place";
    case FileStatus::CannotCreate:
        return "it is missing, and the folder does not let it be created (the folder is "
               "read-only, or only its owner may write in it)";
    }
    // Reached only by a value outside the enumeration, as each named status returns above.
    return "it cannot be read";
}

int open_for_reading(const std::string& file_name, FileStatus& status) {
    // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer.
    const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // ENOTDIR means a part of the path is not a folder, so the file cannot exist there and
        // counts as missing.
        status = errno == ENOENT || errno == ENOTDIR ? FileStatus::Missing : FileStatus::Unreadable;
        return -1;
    }
    status = FileStatus::Ok;
    return fd;
}

// Leaves the descriptor open for the caller to close.
FileBytes read_open_file(int fd, std::size_t size_limit) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return FileBytes(FileStatus::Unreadable);
    }
    if (!S_ISREG(info.st_mode)) {
        return FileBytes(FileStatus::NotRegular);
    }
    // The sign is tested before the cast, which would turn a negative size into a huge one. A file
    // exactly at the limit is accepted.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > size_limit) {
        return FileBytes(FileStatus::TooLarge);
    }
    // One byte more than the length tells a file that grew while it was read.
    const std::size_t capacity = static_cast<std::size_t>(info.st_size) + 1;
    FileBytes file(FileStatus::Ok);
    file.data_ = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t got = 0;
    while (got < capacity) {
        // pread takes its own offset, so the caller's position in the file neither matters nor
        // changes.
        const ssize_t n =
            ::pread(fd, file.data_.get() + got, capacity - got, static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileBytes(FileStatus::Unreadable);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // For a length of 10 the buffer holds 11: an unchanged file stops at 10 and skips this block,
    // while 11 bytes mean it grew. A file that shrank just ends with fewer.
    if (got == capacity) {
        // It grew: read the rest in pieces, still within the limit.
        std::string all(file.data_.get(), got);
        char piece[1 << 16];
        for (;;) {
            const ssize_t n = ::pread(fd, piece, sizeof piece, static_cast<off_t>(all.size()));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                return FileBytes(FileStatus::Unreadable);
            }
            if (n == 0) {
                break;
            }
            all.append(piece, static_cast<std::size_t>(n));
            // Tested after each piece, so memory use passes the limit by at most one piece.
            if (all.size() > size_limit) {
                return FileBytes(FileStatus::TooLarge);
            }
        }
        // Still needed after the loop: a file at the limit that grew by one byte has that byte
        // already, and the loop ends before its own test.
        if (all.size() > size_limit) {
            return FileBytes(FileStatus::TooLarge);
        }
        file.data_ = std::make_unique_for_overwrite<char[]>(all.size());
        std::copy(all.begin(), all.end(), file.data_.get());
        got = all.size();
    }
    file.size_ = got;
    return file;
}

// Pieces are handed over as they are read, so a failure can follow pieces already taken; the
// caller must discard them unless the result is Ok. A piece_size of 0 would read nothing and
// return Ok at once.
FileStatus read_open_file_in_pieces(int fd, std::size_t size_limit, std::size_t piece_size,
                                    const std::function<void(std::string_view)>& take) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return FileStatus::Unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        return FileStatus::NotRegular;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > size_limit) {
        return FileStatus::TooLarge;
    }
    const auto piece = std::make_unique_for_overwrite<char[]>(piece_size);
    std::size_t total = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, piece.get(), piece_size, static_cast<off_t>(total));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return FileStatus::Unreadable;
        }
        if (n == 0) {
            return FileStatus::Ok;
        }
        total += static_cast<std::size_t>(n);
        // Tested before the piece is handed over, so take never receives bytes past the limit.
        if (total > size_limit) {
            return FileStatus::TooLarge;
        }
        // The view points into a buffer the next read overwrites, so take must copy what it wants
        // to keep.
        take(std::string_view(piece.get(), static_cast<std::size_t>(n)));
    }
}

FileBytes read_whole_file(const std::string& file_name, std::size_t size_limit) {
    FileStatus status = FileStatus::Ok;
    const int fd = open_for_reading(file_name, status);
    if (fd < 0) {
        return FileBytes(status);
    }
    FileBytes file = read_open_file(fd, size_limit);
    ::close(fd);
    return file;
}

} // namespace tallaroo
