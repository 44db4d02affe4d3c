#pragma once

#include <filesystem>
#include <string>

namespace tallaroo::testing {

// A fresh folder that becomes the working folder for the test's lifetime, since the program
// opens every file by bare name.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    // Copies a file of tests/fixtures into the folder.
    void copy_fixture(const std::string& fixture, const std::string& as = {}) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::filesystem::path fixture_path(const std::string& name);

} // namespace tallaroo::testing
