/*
 * Gives access to a file's bytes either as a copy in a string or as a read-only mapping held by an
 * object until it is destroyed. Both tell a failure from an empty file: the copy returns nullopt
 * only on failure, and the mapping counts an empty file as opened with size 0.
 */
#include "FileText.h"

#include <cstdio>

namespace tallaroo {

std::optional<std::string> read_whole_file(const std::string& file_name) {
    std::FILE* f = std::fopen(file_name.c_str(), "rb");
    if (f == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    // Read in one go when the size is known; the loop below picks up anything beyond it.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        // A failed ftell gives -1, which skips the sized read and leaves all the work to the loop.
        const long size = std::ftell(f);
        std::rewind(f);
        if (size > 0) {
            bytes.resize(static_cast<std::size_t>(size));
            // Shrinks the string to what was really read, in case the file got shorter meanwhile.
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, got);
    }
    // Has to be asked before fclose; after an error the partial bytes are discarded.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace tallaroo

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallaroo {

MappedFile::MappedFile(const std::string& file_name) {
    const int fd = ::open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        opened_ = true;
        size_ = static_cast<std::size_t>(info.st_size);
        // mmap refuses a length of 0, so an empty file gets no mapping.
        if (size_ > 0) {
            // The mapping stays valid after the descriptor is closed below.
            void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped == MAP_FAILED) {
                opened_ = false;
                size_ = 0;
            } else {
                ::madvise(mapped, size_, MADV_SEQUENTIAL);
                mapping_ = mapped;
                data_ = static_cast<const char*>(mapped);
            }
        }
    }
    ::close(fd);
}

MappedFile::~MappedFile() {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, size_);
    }
}

} // namespace tallaroo
