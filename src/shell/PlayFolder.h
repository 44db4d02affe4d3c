#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallaroo {

// Name a play folder, as --play does, and a content folder of one's own, as --content does.
inline constexpr const char* play_folder_variable = "TALLAROO_PLAY";
inline constexpr const char* content_folder_variable = "TALLAROO_CONTENT";

// What the choice of the play folder depends on; main() fills it from the command line and
// the environment.
struct PlayFolderInputs {
    std::filesystem::path working_folder;
    std::filesystem::path chosen_play;       // --play or TALLAROO_PLAY; empty when neither
    std::filesystem::path chosen_content;    // --content or TALLAROO_CONTENT; empty when neither
    std::filesystem::path installed_content; // <prefix>/share/tallaroo; empty when not known
    std::string xdg_data_home;               // as the environment has it, maybe empty
    std::string home;                        // the user's home folder, maybe empty
};

// The play folder holds the score history (and whatever a teacher puts there); the program
// makes it its working folder. Content files are read one by one from the play folder when
// the file is there, else from content_folders in order (see content_file).
struct PlayFolder {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> content_folders; // the chosen, then the installed content
    bool make = false;                                  // the user's own folder, made when missing
    std::string error; // UTF-8; set when there is no folder to play in or no catalogue

    bool ok() const { return error.empty(); }
};

// The play folder: the one named by --play or TALLAROO_PLAY; else the working folder when it
// holds a clue catalogue or a score history (a class shares one folder by starting the
// program in it); else ${XDG_DATA_HOME:-~/.local/share}/tallaroo. The installed content
// folder itself is never played in: nobody may write there.
PlayFolder choose_play_folder(const PlayFolderInputs& inputs);

// Makes the user's own play folder when it is missing, and removes the links to the installed
// content that earlier editions put into the play folder (they break when the program is
// uninstalled): a symbolic link of a content file's name that leads to that file's name in
// a share/tallaroo folder. A regular file, any other link and the score history are never
// touched. Returns an error text (UTF-8), empty on success.
std::string prepare_play_folder(const PlayFolder& play,
                                const std::filesystem::path& installed_content);

// ${XDG_DATA_HOME:-~/.local/share}/tallaroo; a relative XDG_DATA_HOME counts as unset, as
// the base directory rules ask. Empty when neither it nor a home folder is known.
std::filesystem::path user_play_folder(const std::string& xdg_data_home, const std::string& home);

// The installed content of a program file, from the path of the content relative to the
// program's folder, so that a prefix moved as a whole still finds its content.
std::filesystem::path installed_content_folder(const std::filesystem::path& program_file,
                                               const std::filesystem::path& relative_content);

// The running program's own file (empty when it cannot be found out), and the home folder
// from HOME or, without it, from the user database.
std::filesystem::path running_program_file();
std::string home_folder();

} // namespace tallaroo
