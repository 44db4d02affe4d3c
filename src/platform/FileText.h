#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tallaroo {

// Sizes past which a file cannot be what the game wrote or ships: it is refused rather than
// read into memory.
inline constexpr std::size_t catalogue_size_limit = std::size_t{1} << 20;
inline constexpr std::size_t essay_size_limit = std::size_t{1} << 20;
inline constexpr std::size_t history_size_limit = std::size_t{64} << 20;

enum class FileStatus {
    Ok,
    Missing,      // no such file
    NotRegular,   // a folder, a device or a pipe
    TooLarge,     // past the size limit
    Unreadable,   // no permission, or an error while reading
    Locked,       // another player held it too long (the score history only)
    Untrusted,    // a link another user put in its place (the score history only)
    CannotCreate, // missing, and its folder does not let it be made (the score history only)
};

// What went wrong, as the end of a sentence ("... could not be read: it is missing.").
std::string describe(FileStatus status);

// A whole file in memory.
class FileBytes {
public:
    FileBytes() = default;
    explicit FileBytes(FileStatus status) : status_(status) {}

    FileStatus status() const { return status_; }
    bool ok() const { return status_ == FileStatus::Ok; }
    std::string_view bytes() const { return {data_.get(), size_}; }
    std::string text() const { return std::string(bytes()); }

private:
    friend FileBytes read_open_file(int fd, std::size_t size_limit);
    FileStatus status_ = FileStatus::Missing;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// Reads a whole regular file of at most size_limit bytes. Never blocks on a pipe and never
// sizes a buffer from anything but a checked regular file's length.
FileBytes read_whole_file(const std::string& file_name, std::size_t size_limit);
// The same for a file the caller has opened (and perhaps locked); reads from its start.
FileBytes read_open_file(int fd, std::size_t size_limit);
// The same in pieces, for a file too large to hold twice: every piece of at most
// piece_size bytes in order to take(std::string_view). Ok once the whole file has passed.
FileStatus read_open_file_in_pieces(int fd, std::size_t size_limit, std::size_t piece_size,
                                    const std::function<void(std::string_view)>& take);
// Opens a file for reading without blocking on a pipe; -1 with the status otherwise.
int open_for_reading(const std::string& file_name, FileStatus& status);

} // namespace tallaroo
