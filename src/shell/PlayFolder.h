#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallaroo {

// Names a content folder of one's own, as the --content option does.
inline constexpr const char* content_folder_variable = "TALLAROO_CONTENT";

// What the choice of the play folder depends on; main() fills it from the environment.
struct PlayFolderInputs {
    std::filesystem::path working_folder;
    std::filesystem::path chosen_content;    // --content or TALLAROO_CONTENT; empty when neither
    std::filesystem::path installed_content; // <prefix>/share/tallaroo; empty when not known
    std::string xdg_data_home;               // as the environment has it, maybe empty
    std::string home;                        // the user's home folder, maybe empty
};

// The folder the program plays in: it reads its content there and keeps the score history
// there, opening every file by bare name. When content_sources is not empty, the folder is
// the user's own and the files of those content folders are linked into it, the first source
// that holds a file winning.
struct PlayFolder {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> content_sources;
    std::string error; // UTF-8; set when there is no folder to play in

    bool ok() const { return error.empty(); }
};

// In order: a content folder named by the player; the working folder when it holds the clue
// catalogue; the user's play folder with the installed content; the user's play folder when
// it holds a catalogue of its own.
PlayFolder choose_play_folder(const PlayFolderInputs& inputs);

// Makes the play folder when it is missing and links the content into it. A symbolic link
// already there is pointed at the content chosen now, and one that leads nowhere (content
// taken away by an upgrade) is removed; a file of the user's own is kept, unless it is an
// unchanged copy of the content, which becomes a link. The score history file is never
// created, replaced or removed here. Where links cannot be made, missing files are copied.
// Returns an error text (UTF-8), empty on success.
std::string prepare_play_folder(const PlayFolder& play);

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
