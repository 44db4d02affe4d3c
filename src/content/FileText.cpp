#include "FileText.h"

#include <cstdio>

namespace tallaroo {

std::optional<std::string> read_whole_file(const std::string& file_name) {
    std::FILE* f = std::fopen(file_name.c_str(), "rb");
    if (f == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, got);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace tallaroo
