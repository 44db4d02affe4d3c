/*
 * Turns the bare name of a content file into the path to open, trying the working folder and then
 * one process-wide list of folders, and reads the file found there.
 */
#include "ContentFiles.h"

#include <sys/stat.h>
#include <utility>

namespace tallaroo {

namespace {

std::vector<std::string>& folders() {
    static std::vector<std::string> list;
    return list;
}

bool has_entry(const std::string& path) {
    // lstat does not follow links, so even a link that leads nowhere counts as an entry.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace

void set_content_folders(std::vector<std::string> list) {
    folders() = std::move(list);
}

const std::vector<std::string>& content_folders() {
    return folders();
}

std::string content_file(const std::string& name) {
    // Empty and absolute names skip the search.
    if (name.empty() || name.front() == '/' || has_entry(name)) {
        return name;
    }
    for (const std::string& folder : folders()) {
        std::string path = folder;
        if (!path.empty() && path.back() != '/') {
            path += '/';
        }
        path += name;
        if (has_entry(path)) {
            return path;
        }
    }
    return name;
}

FileBytes read_content_file(const std::string& name, std::size_t size_limit) {
    return read_whole_file(content_file(name), size_limit);
}

} // namespace tallaroo
