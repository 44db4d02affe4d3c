/*
 * Tests how a start picks the folder it plays in, clears that folder of old links and layers
 * content folders beneath it, on real files in a temporary tree. Most cases fill PlayFolderInputs,
 * pass it through the fixture's start() and then look at the disk or read content back by name.
 * start() changes two things that belong to the whole process, the current directory and the list
 * of content folders, so reads made after it depend on the latest start. Refusals are tested on
 * choose_play_folder() or prepare_play_folder() directly, because start() expects both to succeed.
 */
#include "shell/PlayFolder.h"

#include "platform/ContentFiles.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace tallaroo {
namespace {

namespace fs = std::filesystem;
using namespace tallaroo::testing;

void write_file(const fs::path& path, const std::string& bytes) {
    // Callers pass full paths, so there is a parent to create, and tests can name files in folders
    // that do not exist yet.
    fs::create_directories(path.parent_path());
    // Binary mode keeps CR LF as written. The unnamed stream closes at the end of the statement,
    // so the bytes are on disk before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const fs::path& path) {
    // A file that cannot be opened reads as an empty string, with no error raised.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(UserPlayFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    struct Case {
        std::string xdg;
        std::string home;
        fs::path expected;
    };
    // An absolute XDG path wins over the home folder. A relative one counts as unset, and with
    // neither value the result is an empty path instead of one relative to the current directory.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/tallaroo"},
        {"", "/home/ann", "/home/ann/.local/share/tallaroo"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/tallaroo"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(user_play_folder(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
    }
}

TEST(InstalledContentFolder, LiesBesideTheProgramsFolderWhereverThePrefixIs) {
    // The program's name is dropped and the rest joined: /usr/bin with ../share/tallaroo gives
    // /usr/share/tallaroo. Paths compare by their spelling, so the result must already have its
    // ".." resolved.
    EXPECT_EQ(installed_content_folder("/usr/bin/tallaroo", "../share/tallaroo"),
              fs::path("/usr/share/tallaroo"));
    EXPECT_EQ(installed_content_folder("/opt/moved/bin/tallaroo", "../share/tallaroo"),
              fs::path("/opt/moved/share/tallaroo"));
    EXPECT_EQ(installed_content_folder("", "../share/tallaroo"), fs::path());
}

// A root holding an installed prefix, a home folder and an empty working folder.
struct PlayFolderFixture : ::testing::Test {
    // Must stay the first member: the paths below are initialised from it in order of declaration.
    TempFolder root;
    fs::path installed = root.path() / "prefix" / "share" / "tallaroo";
    fs::path home = root.path() / "home";
    fs::path work = root.path() / "work";
    // Where user_play_folder() leads for this home with no XDG folder set. SetUp() does not create
    // it, so a test can tell whether a start did.
    fs::path user_folder = home / ".local" / "share" / "tallaroo";
    const std::string history = "\"Ann\",\"01-05-2001\",3,0,87\r\n";

    void SetUp() override {
        write_file(installed / "statesclu_numb.txt", "catalogue\r\n");
        write_file(installed / "states1.txt", "essay one\r\n");
        write_file(installed / "1_lrd.bmp", "picture one");
        fs::create_directories(work);
        fs::create_directories(home);
    }
    // The list is process-wide and would otherwise go on naming folders of this test's temporary
    // tree in the next test.
    void TearDown() override { set_content_folders({}); }

    // Leaves the XDG folder and both chosen folders at their defaults; a test sets the ones it is
    // about.
    PlayFolderInputs inputs() const {
        PlayFolderInputs in;
        in.working_folder = work;
        in.installed_content = installed;
        in.home = home.string();
        return in;
    }

    // As main() does: chooses, prepares and enters the play folder.
    PlayFolder start(const PlayFolderInputs& in) const {
        PlayFolder play = choose_play_folder(in);
        // EXPECT, since the ASSERT macros need a function returning void.
        EXPECT_TRUE(play.ok()) << play.error;
        EXPECT_EQ(prepare_play_folder(play, in.installed_content), "");
        // The folder must exist by now, or this throws. Entering it also matters for reading: the
        // play folder's own files are found through the current directory, not through the list
        // set below.
        fs::current_path(play.folder);
        std::vector<std::string> folders;
        for (const auto& folder : play.content_folders) {
            folders.push_back(folder.string());
        }
        set_content_folders(folders);
        return play;
    }
    PlayFolder start() const { return start(inputs()); }

    // What the game reads under a content file's name.
    static std::string content(const std::string& name) {
        return read_content_file(name, 1000).text();
    }
    // What the play folder holds, by name.
    static std::vector<std::string> entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no fixed order, so the names are sorted to compare with a plain
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlayFolderFixture, AWorkingFolderWithACatalogueOrAHistoryIsPlayedIn) {
    for (const char* file : {"statesclu_numb.txt", "tallaroo.txt"}) {
        // Clears the file of the previous pass, so each name is shown to be enough by itself;
        // write_file() makes the folder again.
        fs::remove_all(work);
        write_file(work / file, "a file of the class's own\r\n");
        const PlayFolder play = start();
        EXPECT_EQ(play.folder, work) << file;
        EXPECT_EQ(play.content_folders, std::vector<fs::path>{installed}) << file;
        EXPECT_FALSE(fs::exists(user_folder)) << file;
        EXPECT_EQ(entries(work), std::vector<std::string>{file}) << "nothing is added";
    }
    // The working folder now holds just the history, so this essay can only come from the
    // installed content.
    EXPECT_EQ(content("states1.txt"), "essay one\r\n");
}

TEST_F(PlayFolderFixture, AnyOtherFolderPlaysInTheUserFolderAndReadsTheInstalledContent) {
    PlayFolderInputs in = inputs();
    in.xdg_data_home = (root.path() / "xdg").string();
    const PlayFolder play = start(in);
    EXPECT_EQ(play.folder, root.path() / "xdg" / "tallaroo");
    EXPECT_EQ(play.content_folders, std::vector<fs::path>{installed});
    EXPECT_TRUE(fs::is_empty(play.folder)) << "no content is linked or copied in";
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_EQ(content("statesclu_numb.txt"), "catalogue\r\n");
    EXPECT_EQ(content("1_lrd.bmp"), "picture one");
    // An upgrade shows at once, and a file it takes away is gone.
    write_file(installed / "states1.txt", "essay one, corrected\r\n");
    // Reads go to the disk each time: the changed text and the missing picture show without
    // another start.
    fs::remove(installed / "1_lrd.bmp");
    EXPECT_EQ(content("states1.txt"), "essay one, corrected\r\n");
    EXPECT_EQ(read_content_file("1_lrd.bmp", 1000).status(), FileStatus::Missing);
}

TEST_F(PlayFolderFixture, AFolderNamedToPlayInIsPlayedInWhateverItHolds) {
    fs::create_directories(root.path() / "class");
    // This catalogue would by itself make the working folder the one to play in; the named folder
    // has to win over it.
    write_file(work / "statesclu_numb.txt", "the working folder's catalogue\r\n");
    PlayFolderInputs in = inputs();
    in.chosen_play = "../class"; // relative to the working folder
    const PlayFolder play = start(in);
    EXPECT_EQ(play.folder, root.path() / "class");
    // The chosen folder is empty, so the installed catalogue is read and the working folder's is
    // ignored.
    EXPECT_EQ(content("statesclu_numb.txt"), "catalogue\r\n");

    // First a name that does not exist, then the same name as a regular file. The order matters,
    // as the second pass leaves the file behind.
    for (const bool as_file : {false, true}) {
        in.chosen_play = root.path() / "nowhere";
        if (as_file) {
            write_file(in.chosen_play, "not a folder");
        }
        const PlayFolder refused = choose_play_folder(in);
        EXPECT_FALSE(refused.ok());
        EXPECT_NE(refused.error.find(in.chosen_play.string()), std::string::npos);
        EXPECT_FALSE(fs::is_directory(in.chosen_play)) << "a mistyped name is not made";
    }
}

TEST_F(PlayFolderFixture, StartedInTheInstalledContentItPlaysInTheUserFolder) {
    PlayFolderInputs in = inputs();
    // The installed folder holds a catalogue too, which would otherwise qualify it as a working
    // folder to play in.
    in.working_folder = installed;
    EXPECT_EQ(start(in).folder, user_folder);
}

TEST_F(PlayFolderFixture, WithoutInstalledContentTheUserFoldersOwnCatalogueIsUsed) {
    write_file(user_folder / "statesclu_numb.txt", "copied by hand\r\n");
    fs::remove_all(installed);
    const PlayFolder play = start();
    EXPECT_EQ(play.folder, user_folder);
    // The inputs still name the installed folder, but one that does not exist is left out of the
    // list.
    EXPECT_TRUE(play.content_folders.empty());
    EXPECT_EQ(content("statesclu_numb.txt"), "copied by hand\r\n");
}

TEST_F(PlayFolderFixture, NoCatalogueAnywhereIsReportedWithTheFoldersLookedIn) {
    fs::remove_all(installed);
    const PlayFolder play = choose_play_folder(inputs());
    EXPECT_FALSE(play.ok());
    EXPECT_NE(play.error.find("statesclu_numb.txt"), std::string::npos);
    EXPECT_NE(play.error.find(work.string()), std::string::npos);
    EXPECT_NE(play.error.find(user_folder.string()), std::string::npos);
    EXPECT_NE(play.error.find(installed.string()), std::string::npos);
}

TEST_F(PlayFolderFixture, NoHomeAndNoXdgDataHomeIsReported) {
    PlayFolderInputs in = inputs();
    // The XDG folder is unset as well and the working folder is empty, so no candidate is left.
    in.home.clear();
    const PlayFolder play = choose_play_folder(in);
    EXPECT_FALSE(play.ok());
    EXPECT_NE(play.error.find("XDG_DATA_HOME"), std::string::npos);
}

TEST_F(PlayFolderFixture, EachFileComesFromThePlayFolderThenTheChosenThenTheInstalledContent) {
    // states1.txt lies in all three places, the catalogue in two and the picture in one, so each
    // read below settles at a different layer.
    write_file(root.path() / "class" / "statesclu_numb.txt", "the class's catalogue\r\n");
    write_file(root.path() / "class" / "states1.txt", "the class's essay\r\n");
    write_file(user_folder / "states1.txt", "a teacher's essay\r\n");
    PlayFolderInputs in = inputs();
    in.chosen_content = "../class"; // relative to the working folder
    const PlayFolder play = start(in);
    EXPECT_EQ(play.folder, user_folder);
    EXPECT_EQ(content("statesclu_numb.txt"), "the class's catalogue\r\n");
    EXPECT_EQ(content("states1.txt"), "a teacher's essay\r\n");
    EXPECT_EQ(content("1_lrd.bmp"), "picture one");
    // The start left the user's file as it was.
    EXPECT_EQ(read_file(user_folder / "states1.txt"), "a teacher's essay\r\n");

    // Without the option the installed content is back.
    start();
    // A chosen content folder holds for one start and is not remembered.
    EXPECT_EQ(content("statesclu_numb.txt"), "catalogue\r\n");
}

TEST_F(PlayFolderFixture, AChosenContentFolderWithoutACatalogueIsReported) {
    fs::create_directories(root.path() / "empty");
    PlayFolderInputs in = inputs();
    in.chosen_content = root.path() / "empty";
    // An error even though the installed content has a catalogue: a named folder is not quietly
    // passed over for it.
    const PlayFolder play = choose_play_folder(in);
    EXPECT_FALSE(play.ok());
    EXPECT_NE(play.error.find((root.path() / "empty").string()), std::string::npos);
}

TEST_F(PlayFolderFixture, TheScoreHistoryIsNeverTakenFromTheContent) {
    write_file(installed / "tallaroo.txt", "a history shipped by mistake\r\n");
    start();
    EXPECT_FALSE(fs::exists(user_folder / "tallaroo.txt")); // start-up creates it, not this
    // The second start must leave an existing history byte for byte.
    write_file(user_folder / "tallaroo.txt", history);
    start();
    EXPECT_EQ(read_file(user_folder / "tallaroo.txt"), history);
}

// Earlier editions linked every content file into the play folder; an uninstall left the
// links broken. They are taken away, and nothing else is.
TEST_F(PlayFolderFixture, TheLinksEarlierEditionsMadeAreRemovedAndNothingElse) {
    // Never created, so a link into it dangles, yet its path still ends in share/tallaroo as an
    // installed folder's does.
    const fs::path moved = root.path() / "old-prefix" / "share" / "tallaroo";
    const fs::path elsewhere = root.path() / "elsewhere";
    write_file(elsewhere / "states2.txt", "a teacher's essay kept elsewhere\r\n");
    fs::create_directories(user_folder);
    const struct {
        const char* name;
        fs::path target; // empty: a regular file of the user's own
        bool stays;
    } cases[] = {
        {"statesclu_numb.txt", installed / "statesclu_numb.txt", false},
        {"states1.txt", installed / "states1.txt", false},
        {"states9.txt", installed / "states9.txt", false}, // taken away by an upgrade
        {"7_lrd.bmp", moved / "7_lrd.bmp", false},         // a prefix since moved
        {"states2.txt", elsewhere / "states2.txt", true},
        {"states3.txt", installed / "states4.txt", true}, // not a link of the kind made
        {"notes.txt", {}, true},
        {"1_lrd.bmp", {}, true}, // an older start's copy: the user's to keep
        // A teacher's history on a share not mounted yet, or wrongly in the content.
        {"tallaroo.txt", root.path() / "server" / "share" / "tallaroo" / "tallaroo.txt", true},
    };
    for (const auto& c : cases) {
        if (c.target.empty()) {
            write_file(user_folder / c.name, "the user's own");
        } else {
            // A symlink can be made without its target existing, which several of these cases rely
            // on.
            fs::create_symlink(c.target, user_folder / c.name);
        }
    }
    start();
    for (const auto& c : cases) {
        // symlink_status() looks at the link itself. Plain exists() follows it and would report a
        // dangling link that was kept, such as tallaroo.txt, as gone.
        EXPECT_EQ(fs::exists(fs::symlink_status(user_folder / c.name)), c.stays) << c.name;
    }
    EXPECT_EQ(content("states2.txt"), "a teacher's essay kept elsewhere\r\n");
    // With its link removed, the essay is found in the installed folder instead.
    EXPECT_EQ(content("states1.txt"), "essay one\r\n");

    // The same for a history link into the installed content itself, dangling or not.
    fs::remove(user_folder / "tallaroo.txt");
    fs::create_symlink(installed / "tallaroo.txt", user_folder / "tallaroo.txt");
    start();
    EXPECT_TRUE(fs::is_symlink(user_folder / "tallaroo.txt"));
}

TEST_F(PlayFolderFixture, APlayFolderThatIsNoFolderIsReported) {
    write_file(user_folder, "a file where the folder should be");
    const PlayFolder play = choose_play_folder(inputs());
    // Choosing does not notice the obstacle; preparing does, and its message has to name the path.
    ASSERT_TRUE(play.ok());
    const std::string error = prepare_play_folder(play, installed);
    EXPECT_NE(error.find(user_folder.string()), std::string::npos);
}

} // namespace
} // namespace tallaroo
