/*
 * Decides which folder the game is played in and where its content comes from, then gets that
 * folder ready. choose_play_folder() just looks at the disk and returns its decision, with an
 * error text when nothing fits. prepare_play_folder() then makes the changes: it creates the
 * folder when make is set and clears out old content links. Other functions work out paths that
 * the choice depends on, such as the program's own file and the home folder.
 */
#include "PlayFolder.h"

#include "content/ClueCatalogue.h"
#include "scores/ScoreHistory.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace tallaroo {

namespace fs = std::filesystem;

namespace {

// symlink_status() does not follow links, so a link whose target is missing still counts as an
// entry.
bool has_entry(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Without the check, an empty folder would turn into a bare file name, looked up in the process's
// working folder.
bool holds_catalogue(const fs::path& folder) {
    return !folder.empty() && has_entry(folder / catalogue_file_name);
}

// equivalent() compares the folders on disk, so two spellings of one folder match; a folder that
// does not exist gives false.
bool same_folder(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

std::string quoted(const fs::path& path) {
    std::string text = "\"";
    text += path.string();
    text += '"';
    return text;
}

// Whether a link is one an earlier edition made: a content file's name leading to the file
// of that name in the installed content, or in the share/tallaroo folder of a prefix since
// moved or removed.
bool links_into_share(const fs::path& link, const fs::path& target,
                      const fs::path& installed_content) {
    if (!target.is_absolute() || target.filename() != link.filename()) {
        return false;
    }
    const fs::path folder = target.parent_path().lexically_normal();
    // The names are compared first because that works even when the folder is gone, while
    // same_folder() needs it on disk.
    if (!installed_content.empty() && (folder == installed_content.lexically_normal() ||
                                       same_folder(folder, installed_content))) {
        return true;
    }
    // Matches by the last two names alone, as in /opt/old/share/tallaroo, whether or not that
    // folder still exists.
    return folder.filename() == "tallaroo" && folder.parent_path().filename() == "share";
}

void remove_content_links(const fs::path& folder, const fs::path& installed_content) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code entry_error;
        // A teacher's link to a history on a share not mounted yet is the history all the same.
        if (entry.path().filename() == history_file_name || !entry.is_symlink(entry_error)) {
            continue;
        }
        const fs::path target = fs::read_symlink(entry.path(), entry_error);
        if (!entry_error && links_into_share(entry.path(), target, installed_content)) {
            // Removes the link itself, not the file it leads to.
            fs::remove(entry.path(), entry_error);
        }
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
    // For example, /opt/game/bin/tallaroo with ../share/tallaroo gives /opt/game/share/tallaroo.
    return (program_file.parent_path() / relative_content).lexically_normal();
}

PlayFolder choose_play_folder(const PlayFolderInputs& inputs) {
    PlayFolder play;
    if (!inputs.chosen_content.empty()) {
        // An absolute chosen folder replaces the working folder in this join; a relative one is
        // resolved against it.
        const fs::path chosen = (inputs.working_folder / inputs.chosen_content).lexically_normal();
        if (!holds_catalogue(chosen)) {
            play.error = std::string("The content folder ") + quoted(chosen) +
                         " holds no clue catalogue " + catalogue_file_name + ".";
            return play;
        }
        play.content_folders.push_back(chosen);
    }
    // Chosen content stays in front, and when it is the installed folder itself it is not listed
    // twice.
    if (holds_catalogue(inputs.installed_content) &&
        (play.content_folders.empty() ||
         !same_folder(play.content_folders.front(), inputs.installed_content))) {
        play.content_folders.push_back(inputs.installed_content);
    }

    // Keeps the installed folder, which may hold a catalogue, from becoming the play folder just
    // because the program was started in it.
    const bool working_is_share = same_folder(inputs.working_folder, inputs.installed_content);
    if (!inputs.chosen_play.empty()) {
        play.folder = (inputs.working_folder / inputs.chosen_play).lexically_normal();
        std::error_code error;
        if (!fs::is_directory(play.folder, error)) {
            play.error = "The play folder " + quoted(play.folder) + " is not a folder" +
                         (has_entry(play.folder) ? "." : ": it does not exist.");
            return play;
        }
    } else if (!working_is_share && (holds_catalogue(inputs.working_folder) ||
                                     has_entry(inputs.working_folder / history_file_name))) {
        play.folder = inputs.working_folder;
    } else {
        play.folder = user_play_folder(inputs.xdg_data_home, inputs.home);
        play.make = true;
        if (play.folder.empty()) {
            play.error = "Tallaroo cannot find its play folder: neither XDG_DATA_HOME nor a "
                         "home folder is set.";
            return play;
        }
    }

    // A user's folder not yet made holds no catalogue, so a first start depends on a content
    // folder.
    if (!holds_catalogue(play.folder) && play.content_folders.empty()) {
        play.error = std::string("Tallaroo found no clue catalogue ") + catalogue_file_name +
                     ": neither in the folder it was started from, " +
                     quoted(inputs.working_folder) +
                     (play.folder == inputs.working_folder
                          ? std::string()
                          : ", nor in its play folder, " + quoted(play.folder)) +
                     ", nor in its installed content" +
                     (inputs.installed_content.empty() ? std::string()
                                                       : ", " + quoted(inputs.installed_content)) +
                     ".";
    }
    return play;
}

std::string prepare_play_folder(const PlayFolder& play, const fs::path& installed_content) {
    std::error_code error;
    if (play.make) {
        fs::create_directories(play.folder, error);
    }
    // Also catches a folder that was not to be made here and has gone missing since it was chosen.
    if (error || !fs::is_directory(play.folder)) {
        return "Tallaroo could not make its play folder " + quoted(play.folder) +
               (error ? ": " + error.message() : ": something else has that name") + ".";
    }
    remove_content_links(play.folder, installed_content);
    return {};
}

fs::path running_program_file() {
    std::error_code error;
    // On Linux this link leads to the running program's file.
    fs::path file = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : file;
}

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    // getpwuid() returns storage that a later call may overwrite, so the path is copied into the
    // returned string.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    return {};
}

} // namespace tallaroo
