/*
 * Decides which folder the program plays in and fills it with links to the content.
 * choose_play_folder picks the folder and the content sources, or sets an error, and changes
 * nothing on disk; prepare_play_folder then makes the folder, places the files and clears away
 * dead links. An empty source list means that the folder is used as it stands. The remaining
 * public functions work out the paths that the choice starts from.
 */
#include "PlayFolder.h"

#include "content/ClueCatalogue.h"
#include "scores/ScoreHistory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace tallaroo {

namespace fs = std::filesystem;

namespace {

// The empty check matters: an empty path joined with the file name is a bare relative name, which
// would be looked up in the current directory. A folder that cannot be read counts as holding no
// catalogue.
bool holds_catalogue(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(folder / catalogue_file_name, error);
}

// False also when either folder does not exist, since the error is dropped.
bool same_folder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::string quoted(const fs::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// Sizes are compared first, to spare reading files that cannot match. A file that cannot be opened
// never reaches end of file, so the last line gives false for it, while two empty files are equal.
bool same_bytes(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const auto size = fs::file_size(a, error);
    if (error || size != fs::file_size(b, error) || error) {
        return false;
    }
    std::ifstream first(a, std::ios::binary);
    std::ifstream second(b, std::ios::binary);
    std::array<char, 65536> one{};
    std::array<char, 65536> two{};
    // The last block is usually short and ends the loop after its bytes are compared: 70000 bytes
    // are read as 65536 and then 4464. A file of exactly 65536 takes a second read of 0 bytes to
    // meet its end.
    while (first && second) {
        first.read(one.data(), one.size());
        second.read(two.data(), two.size());
        if (first.gcount() != second.gcount() ||
            !std::equal(one.begin(), one.begin() + first.gcount(), two.begin())) {
            return false;
        }
    }
    return first.eof() && second.eof();
}

// The content files of the sources by name, the first source holding a name winning. The
// score history is never content, nor are hidden files (an editor's leftovers).
std::map<std::string, fs::path> content_files(const std::vector<fs::path>& sources) {
    std::map<std::string, fs::path> files;
    for (const fs::path& source : sources) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(source, error)) {
            const std::string name = entry.path().filename().string();
            std::error_code status_error;
            if (name.empty() || name.front() == '.' || name == history_file_name ||
                !entry.is_regular_file(status_error)) {
                continue;
            }
            // emplace leaves an existing entry alone, which is what lets the earlier source win;
            // assigning through [] would let the last one win.
            files.emplace(name, entry.path());
        }
    }
    return files;
}

// Puts a link to target at place in one step, so that the name never goes missing: a start
// that is cut short leaves either the old entry or the new link.
std::error_code replace_with_link(const fs::path& target, const fs::path& place) {
    std::string fresh_name = ".";
    fresh_name += place.filename().string();
    fresh_name += ".new";
    const fs::path fresh = place.parent_path() / fresh_name;
    std::error_code error;
    // Clears what an interrupted start may have left, as create_symlink fails on a name already
    // taken. The result does not matter, for the next call sets error anew.
    fs::remove(fresh, error);
    fs::create_symlink(target, fresh, error);
    if (!error) {
        // The new link is made in the same folder so that this rename stays within one file
        // system, where it replaces the old entry in one step.
        fs::rename(fresh, place, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
    }
    return error;
}

std::error_code place_content_file(const fs::path& target, const fs::path& place) {
    std::error_code error;
    // symlink_status looks at the link itself; status would follow it and report the target
    // instead.
    const fs::file_status status = fs::symlink_status(place, error);
    if (fs::is_symlink(status)) {
        if (fs::read_symlink(place, error) == target && !error) {
            return {};
        }
        return replace_with_link(target, place);
    }
    if (fs::exists(status)) {
        // The user's own file stays; only an unchanged copy becomes a link.
        if (fs::is_regular_file(status) && same_bytes(place, target)) {
            return replace_with_link(target, place);
        }
        return {};
    }
    fs::create_symlink(target, place, error);
    if (error) {
        // A file system without symbolic links: a copy, which is then the user's to keep.
        error.clear();
        fs::copy_file(target, place, error);
    }
    return error;
}

// is_symlink looks at the link and exists at what it leads to, so both together find dead links.
// Any dead link goes, whoever made it, except one with the history file's name.
void remove_dangling_links(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code status_error;
        if (entry.path().filename() == history_file_name || !entry.is_symlink(status_error) ||
            fs::exists(entry.path(), status_error)) {
            continue;
        }
        fs::remove(entry.path(), status_error);
    }
}

} // namespace

fs::path user_play_folder(const std::string& xdg_data_home, const std::string& home) {
    if (!xdg_data_home.empty() && fs::path(xdg_data_home).is_absolute()) {
        return fs::path(xdg_data_home) / "tallaroo";
    }
    if (!home.empty()) {
        return fs::path(home) / ".local" / "share" / "tallaroo";
    }
    return {};
}

fs::path installed_content_folder(const fs::path& program_file, const fs::path& relative_content) {
    if (program_file.empty()) {
        return {};
    }
    // Works on the path's text alone: /opt/t/bin/tallaroo with ../share/tallaroo gives
    // /opt/t/share/tallaroo.
    return (program_file.parent_path() / relative_content).lexically_normal();
}

PlayFolder choose_play_folder(const PlayFolderInputs& inputs) {
    PlayFolder play;
    const fs::path user_folder = user_play_folder(inputs.xdg_data_home, inputs.home);
    const bool installed = holds_catalogue(inputs.installed_content);

    if (!inputs.chosen_content.empty()) {
        // Joining with an absolute path yields that path alone, so the working folder matters only
        // for a relative choice.
        const fs::path chosen = (inputs.working_folder / inputs.chosen_content).lexically_normal();
        if (!holds_catalogue(chosen)) {
            play.error = std::string("The content folder ") + quoted(chosen) +
                         " holds no clue catalogue " + catalogue_file_name + ".";
            return play;
        }
        play.content_sources.push_back(chosen);
        // The installed content comes second and so only fills in files that the chosen folder
        // lacks.
        if (installed && !same_folder(chosen, inputs.installed_content)) {
            play.content_sources.push_back(inputs.installed_content);
        }
    } else if (holds_catalogue(inputs.working_folder) &&
               !(installed && same_folder(inputs.working_folder, user_folder))) {
        play.folder = inputs.working_folder;
        return play;
    } else if (installed) {
        play.content_sources.push_back(inputs.installed_content);
    } else if (!holds_catalogue(user_folder)) {
        play.error = std::string("Tallaroo found no clue catalogue ") + catalogue_file_name +
                     ": neither in the folder it was started from, " +
                     quoted(inputs.working_folder) + ", nor in its installed content" +
                     (inputs.installed_content.empty() ? std::string()
                                                       : ", " + quoted(inputs.installed_content)) +
                     ".";
        return play;
    }

    // Reached with an empty folder only when sources were chosen, as the branch without them has
    // already returned an error.
    if (user_folder.empty()) {
        play.error = "Tallaroo cannot find its play folder: neither XDG_DATA_HOME nor a home "
                     "folder is set.";
        play.content_sources.clear();
        return play;
    }
    play.folder = user_folder;
    return play;
}

// Returns success for a failed choice too, since that has no sources; check play.ok() first.
std::string prepare_play_folder(const PlayFolder& play) {
    if (play.content_sources.empty()) {
        return {};
    }
    std::error_code error;
    fs::create_directories(play.folder, error);
    if (error || !fs::is_directory(play.folder)) {
        return "Tallaroo could not make its play folder " + quoted(play.folder) +
               (error ? ": " + error.message() : ": something else has that name") + ".";
    }
    for (const auto& [name, target] : content_files(play.content_sources)) {
        error = place_content_file(target, play.folder / name);
        if (error) {
            return "Tallaroo could not put " + name + " into its play folder " +
                   quoted(play.folder) + ": " + error.message() + ".";
        }
    }
    // Comes after the placing, so links that could be pointed at present content have been, and
    // only names no source offers are left dead.
    remove_dangling_links(play.folder);
    return {};
}

fs::path running_program_file() {
    std::error_code error;
    fs::path file = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : file;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // The record belongs to the C library and a later lookup may overwrite it; returning a
    // std::string copies the path at once.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return {};
}

} // namespace tallaroo
