#pragma once

namespace tallaroo::testing {

// Makes file permissions bind this process even when it runs as root (as CI does), so a
// test can make a file unreadable with chmod: root's override capabilities leave the
// effective set for the object's lifetime.
class FileAccessRules {
public:
    FileAccessRules();
    ~FileAccessRules();
    FileAccessRules(const FileAccessRules&) = delete;
    FileAccessRules& operator=(const FileAccessRules&) = delete;

private:
    unsigned effective_[2] = {0, 0};
    bool changed_ = false;
};

} // namespace tallaroo::testing
