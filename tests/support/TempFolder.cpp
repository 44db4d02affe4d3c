/*
 * Gives a test its own folder and makes it the working folder, then goes back and deletes it.
 * Process id and counter together keep the names of folders in use apart.
 */
#include "TempFolder.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace tallaroo::testing {

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("tallaroo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
    // The error code overloads keep a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << bytes;
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TempFolder::copy_fixture(const std::string& fixture, const std::string& as) const {
    // An empty second name keeps the fixture's own name.
    std::filesystem::copy_file(fixture_path(fixture), path_ / (as.empty() ? fixture : as),
                               std::filesystem::copy_options::overwrite_existing);
}

std::filesystem::path fixture_path(const std::string& name) {
    return std::filesystem::path(TALLAROO_FIXTURES_DIR) / name;
}

} // namespace tallaroo::testing
