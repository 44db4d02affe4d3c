/*
 * Decides whether the display and font warnings are due, words the start-up messages, and fills
 * the game state in a fixed order. Nothing here shows a box or ends the program: results and texts
 * go back to the splash screen, which asks the player and acts on the answer. Loading stops at the
 * first failure, with a title and text ready to show, and the players come last, in a step of
 * their own that can be run again once an old history has been set aside.
 */
#include "Startup.h"

#include "content/ClueCatalogue.h"
#include "content/PictureDescriptions.h"
#include "platform/ContentFiles.h"
#include "platform/Cp1252.h"
#include "scores/ScoreHistory.h"
#include "state/GameState.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tallaroo {

bool display_needs_warning(double display_width_twips) {
    // Rounding first lets a width that is off by a fraction of a twip pass: 11999.7 counts as
    // 12000, while 1024 pixels at 15 twips give 15360 and ask.
    return std::lround(display_width_twips) != 12000;
}

bool font_needs_warning(int font_test_width_pixels) {
    // A width of exactly 70 passes; 71 is the first that asks.
    return font_test_width_pixels > 70;
}

const std::string& display_message_text() {
    static const std::string text =
        "Tallaroo requires 800 x 600 screen resolution with small fonts to display properly.\n"
        "\n"
        "To change your screen resolution:\n"
        "1.  Right click anywhere on your Desktop\n"
        "2.  Select Properties\n"
        "3.  Click on Settings\n"
        "4.  Under screen area select 800 x 600\n"
        "\n"
        "Click on yes if you'd like to continue the game anyway\n"
        "Click on no if you'd like to exit the game and adjust your screen settings";
    return text;
}

const std::string& font_message_text() {
    static const std::string text =
        "Tallaroo requires small fonts (the default windows setting) to display properly.\n"
        "\n"
        "To change your fonts:\n"
        "1.  Right click anywhere on your Desktop\n"
        "2.  Select Properties\n"
        "3.  Click on Settings\n"
        "4.  click on the advanced button\n"
        "5. Select small fonts\n"
        "\n"
        "Click on yes if you'd like to continue the game anyway\n"
        "Click on no if you'd like to exit the game and adjust your screen settings";
    return text;
}

std::string put_away_key(StartupMessage message, int width_pixels, int height_pixels, int dpi) {
    // For the display message at 1920 by 1080 and 96 dpi the key is
    // "startup/display_message_put_away/1920x1080@96". Answers are stored under this spelling, so
    // changing it would make messages already put away appear again.
    const char* name = message == StartupMessage::Display ? "display" : "font";
    return std::string("startup/") + name + "_message_put_away/" + std::to_string(width_pixels) +
           "x" + std::to_string(height_pixels) + "@" + std::to_string(dpi);
}

namespace {

// The history is opened by bare name, so the play folder is the working folder.
std::string play_folder_name() {
    // With the error code, a working folder that cannot be found gives an empty name instead of an
    // exception, so the error text can still be built.
    std::error_code error;
    return std::filesystem::current_path(error).string();
}

} // namespace

StartupLoad load_game_state(GameState& state) {
    StartupLoad result;
    set_fixed_geography(state);
    const CatalogueLoad catalogue = load_clue_catalogue(state);
    // A catalogue that did not open has only a file status to report; one that opened but broke
    // its rules has a list of problems, told below.
    if (!catalogue.opened) {
        result.error_title = "Tallaroo cannot start";
        std::string looked_in = "the play folder, " + play_folder_name();
        for (const std::string& folder : content_folders()) {
            looked_in += ", or else " + folder;
        }
        result.error_text = std::string("The clue catalogue ") + content_file(catalogue_file_name) +
                            " could not be read: " + describe(catalogue.file_status) +
                            ". It is read from " + looked_in + ".\n\nTallaroo will now close.";
        return result;
    }
    if (!catalogue.usable()) {
        result.error_title = "Tallaroo cannot start";
        result.error_text =
            std::string("The clue catalogue ") + catalogue_file_name + " is damaged:\n";
        for (const auto& problem : catalogue.problems) {
            result.error_text += '\n';
            // The problems are in code page 1252 and error_text is UTF-8, so each is converted as
            // it is added.
            result.error_text += cp1252_to_utf8(problem);
        }
        result.error_text += "\n\nTallaroo will now close.";
        return result;
    }
    set_startup_defaults(state);
    // Optional: without it the pictures are described by their cards alone.
    load_picture_descriptions(state);
    // The result of this last step becomes the whole result; the local one serves only the
    // catalogue failures.
    return load_players(state);
}

StartupLoad load_players(GameState& state) {
    StartupLoad result;
    const FileStatus history = read_player_names(state);
    if (history != FileStatus::Ok) {
        result.error_title = "Tallaroo cannot start";
        result.error_text = std::string("The score history file ") + history_file_name +
                            " could neither be created nor read in the play folder, " +
                            play_folder_name() + ": " + describe(history) +
                            ".\n\nTallaroo will now close.";
        // The error text is filled in for this case too, but the splash screen offers a new
        // history first and shows the text only if loading fails again afterwards.
        result.history_too_large = history == FileStatus::TooLarge;
        return result;
    }
    // Fullness is asked only of a history that could be read, and ok stays true with it, so the
    // player may decline a new one and play on.
    result.history_full = history_is_full();
    result.ok = true;
    return result;
}

std::string new_history_question(bool too_large, const std::string& play_folder,
                                 const std::string& aside_name) {
    // The shift divides by 1,048,576 and drops the remainder: a limit of 5.5 MB would be told as 5
    // MB.
    const std::string limit = std::to_string(history_size_limit >> 20) + " MB";
    std::string text = std::string("The score history file ") + history_file_name +
                       " in the play folder, " + play_folder + ", ";
    text += too_large ? "is larger than Tallaroo can read (" + limit +
                            "), so it cannot list the players or show earlier scores."
                      : "is full: it has reached the largest size Tallaroo can read (" + limit +
                            "), so no new score can be saved in it.";
    text += "\n\nStart a new score history? The old file is kept beside it as " + aside_name +
            ", unchanged, so no score is lost.\n\n";
    // These promises must match what the splash screen does with No: it ends start-up when the
    // history is too large and carries on when it is merely full.
    text += too_large ? "Yes starts with a new, empty history; No closes Tallaroo."
                      : "Yes starts with a new, empty history; No plays on with this one, "
                        "without saving scores.";
    return text;
}

std::string set_aside_failure_text(const std::string& play_folder, int error) {
    return std::string("Tallaroo could not set the score history file ") + history_file_name +
           " aside in the play folder, " + play_folder + ": " + std::strerror(error) +
           ".\n\nNothing was changed. Tallaroo will now close.";
}

} // namespace tallaroo
