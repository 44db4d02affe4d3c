#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallaroo {

// The whole file as bytes, or nothing when it cannot be opened.
std::optional<std::string> read_whole_file(const std::string& file_name);

} // namespace tallaroo

namespace tallaroo {

// A file mapped into memory for reading, for files too large to copy cheaply.
class MappedFile {
public:
    explicit MappedFile(const std::string& file_name);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool opened() const { return opened_; }
    std::string_view bytes() const { return {data_, size_}; }

private:
    bool opened_ = false;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
};

} // namespace tallaroo
