/*
 * Checks how the program picks the folder it plays in and fills it with content, using real files
 * under a temporary root. choose_play_folder turns the inputs into a folder with a list of content
 * sources, or into an error; prepare_play_folder then links the sources' files into that folder
 * and returns an empty string on success. The fixture's start() runs the two in that order, while
 * the failure tests call them directly. Several tests start more than once, because links left by
 * one start must be put right by the next.
 */
#include "shell/PlayFolder.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tallaroo {
namespace {

namespace fs = std::filesystem;
using namespace tallaroo::testing;

// Creates the parent folders first, so a test can name a deep path at once. An existing file is
// overwritten, and the temporary stream closes at the end of its statement, so the bytes can be
// read back as soon as this returns. Binary mode keeps CR LF as given.
void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Follows links, so it returns the content a player would get. A file that cannot be opened gives
// an empty string, just as an empty file does.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A root holding an installed prefix, a home folder and an empty working folder.
struct PlayFolderFixture : ::testing::Test {
    // Must stay first: members are initialised in the order they are declared, and the paths below
    // are built from it. user_folder needs home before it in the same way.
    TempFolder root;
    fs::path installed = root.path() / "prefix" / "share" / "tallaroo";
    fs::path home = root.path() / "home";
    fs::path work = root.path() / "work";
    fs::path user_folder = home / ".local" / "share" / "tallaroo";
    const std::string history = "\"Ann\",\"01-05-2001\",3,0,87\r\n";

    void SetUp() override {
        write_file(installed / "statesclu_numb.txt", "catalogue\r\n");
        write_file(installed / "states1.txt", "essay one\r\n");
        write_file(installed / "1_lrd.bmp", "picture one");
        fs::create_directories(work);
        fs::create_directories(home);
    }

    // Leaves xdg_data_home and chosen_content alone, so the play folder falls to user_folder under
    // home unless a test sets them.
    PlayFolderInputs inputs() const {
        PlayFolderInputs in;
        in.working_folder = work;
        in.installed_content = installed;
        in.home = home.string();
        return in;
    }

    // EXPECT is used because ASSERT cannot return from a function with a result; after a failed
    // choice the preparation therefore still runs.
    PlayFolder start(const PlayFolderInputs& in) const {
        PlayFolder play = choose_play_folder(in);
        EXPECT_TRUE(play.ok()) << play.error;
        EXPECT_EQ(prepare_play_folder(play), "");
        return play;
    }
    PlayFolder start() const { return start(inputs()); }
};

TEST(UserPlayFolder, FollowsXdgDataHomeAndFallsBackToTheHomeFolder) {
    struct Case {
        std::string xdg;
        std::string home;
        fs::path expected;
    };
    // A relative XDG path is passed over for the home folder. With neither value the result is an
    // empty path, not a folder relative to the current one.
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
    // Paths compare by their text, so the ".." has to be resolved: /usr/bin with ../share/tallaroo
    // must give /usr/share/tallaroo, not /usr/bin/../share/tallaroo.
    EXPECT_EQ(installed_content_folder("/usr/bin/tallaroo", "../share/tallaroo"),
              fs::path("/usr/share/tallaroo"));
    EXPECT_EQ(installed_content_folder("/opt/moved/bin/tallaroo", "../share/tallaroo"),
              fs::path("/opt/moved/share/tallaroo"));
    EXPECT_EQ(installed_content_folder("", "../share/tallaroo"), fs::path());
}

TEST_F(PlayFolderFixture, AWorkingFolderWithACatalogueIsPlayedInAsItIs) {
    write_file(work / "statesclu_numb.txt", "my own catalogue\r\n");
    const PlayFolder play = start();
    EXPECT_EQ(play.folder, work);
    // The installed content is there too, but a catalogue in the working folder wins, and with no
    // sources there is nothing to link.
    EXPECT_TRUE(play.content_sources.empty());
    EXPECT_FALSE(fs::exists(user_folder));
}

TEST_F(PlayFolderFixture, AnyOtherFolderPlaysInTheUserFolderOnTheInstalledContent) {
    PlayFolderInputs in = inputs();
    in.xdg_data_home = (root.path() / "xdg").string();
    const PlayFolder play = start(in);
    EXPECT_EQ(play.folder, root.path() / "xdg" / "tallaroo");
    ASSERT_EQ(play.content_sources.size(), 1u);
    EXPECT_EQ(play.content_sources[0], installed);
    for (const char* name : {"statesclu_numb.txt", "states1.txt", "1_lrd.bmp"}) {
        EXPECT_TRUE(fs::is_symlink(play.folder / name)) << name;
        EXPECT_EQ(fs::read_symlink(play.folder / name), installed / name) << name;
    }
    EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(PlayFolderFixture, StartedInsideTheUserFolderItStillTakesNewContent) {
    start();
    write_file(installed / "states2.txt", "essay two\r\n");
    PlayFolderInputs in = inputs();
    // The first start left a catalogue here, which in another working folder would mean playing in
    // it as it is. The user folder is exempt from that rule, or new content would stop arriving.
    in.working_folder = user_folder;
    const PlayFolder play = start(in);
    EXPECT_EQ(play.folder, user_folder);
    EXPECT_EQ(read_file(user_folder / "states2.txt"), "essay two\r\n");
}

TEST_F(PlayFolderFixture, WithoutInstalledContentTheUserFoldersOwnCatalogueIsUsed) {
    write_file(user_folder / "statesclu_numb.txt", "copied by hand\r\n");
    fs::remove_all(installed);
    const PlayFolder play = start();
    EXPECT_EQ(play.folder, user_folder);
    EXPECT_TRUE(play.content_sources.empty());
}

TEST_F(PlayFolderFixture, NoCatalogueAnywhereIsReportedWithTheFoldersLookedIn) {
    fs::remove_all(installed);
    const PlayFolder play = choose_play_folder(inputs());
    EXPECT_FALSE(play.ok());
    EXPECT_NE(play.error.find("statesclu_numb.txt"), std::string::npos);
    EXPECT_NE(play.error.find(work.string()), std::string::npos);
    EXPECT_NE(play.error.find(installed.string()), std::string::npos);
}

TEST_F(PlayFolderFixture, NoHomeAndNoXdgDataHomeIsReported) {
    PlayFolderInputs in = inputs();
    // The installed content is still in place, so what fails here is finding somewhere to play,
    // not something to play.
    in.home.clear();
    const PlayFolder play = choose_play_folder(in);
    EXPECT_FALSE(play.ok());
    EXPECT_NE(play.error.find("XDG_DATA_HOME"), std::string::npos);
}

TEST_F(PlayFolderFixture, AChosenContentFolderComesFirstAndTheInstalledOneFillsTheGaps) {
    write_file(work / "statesclu_numb.txt", "the working folder's catalogue\r\n");
    write_file(root.path() / "class" / "statesclu_numb.txt", "the class's catalogue\r\n");
    write_file(root.path() / "class" / "states1.txt", "the class's essay\r\n");
    PlayFolderInputs in = inputs();
    in.chosen_content = "../class"; // relative to the working folder
    // The working folder's own catalogue loses to the chosen content, so play moves to the user
    // folder. "../class" resolves from work to root/class.
    const PlayFolder play = start(in);
    EXPECT_EQ(play.folder, user_folder);
    EXPECT_EQ(read_file(user_folder / "statesclu_numb.txt"), "the class's catalogue\r\n");
    EXPECT_EQ(read_file(user_folder / "states1.txt"), "the class's essay\r\n");
    EXPECT_EQ(read_file(user_folder / "1_lrd.bmp"), "picture one");

    // Without the option, from a folder of no content, the installed content is back.
    fs::remove(work / "statesclu_numb.txt");
    // The working folder's catalogue had to go first, or this start would play there. Links made
    // to the class's files must now point back to the installed ones.
    start();
    EXPECT_EQ(read_file(user_folder / "statesclu_numb.txt"), "catalogue\r\n");
    EXPECT_EQ(read_file(user_folder / "states1.txt"), "essay one\r\n");
}

TEST_F(PlayFolderFixture, AChosenContentFolderWithoutACatalogueIsReported) {
    fs::create_directories(root.path() / "empty");
    PlayFolderInputs in = inputs();
    in.chosen_content = root.path() / "empty";
    // The installed catalogue does not step in for a chosen folder that lacks one.
    const PlayFolder play = choose_play_folder(in);
    EXPECT_FALSE(play.ok());
    EXPECT_NE(play.error.find((root.path() / "empty").string()), std::string::npos);
}

TEST_F(PlayFolderFixture, TheScoreHistoryIsNeverLinkedReplacedOrTruncated) {
    write_file(installed / "tallaroo.txt", "a history shipped by mistake\r\n");
    start();
    EXPECT_FALSE(fs::exists(user_folder / "tallaroo.txt")); // start-up creates it, not this
    // Written as a real file once the first start is seen to have made no link; writing through a
    // link would have changed the installed copy.
    write_file(user_folder / "tallaroo.txt", history);
    start();
    write_file(installed / "states1.txt", "essay one, corrected\r\n"); // an upgrade
    start();
    EXPECT_FALSE(fs::is_symlink(user_folder / "tallaroo.txt"));
    EXPECT_EQ(read_file(user_folder / "tallaroo.txt"), history);
}

TEST_F(PlayFolderFixture, AnUpgradeShowsAtOnceAndTakesRemovedFilesAway) {
    start();
    write_file(installed / "states1.txt", "essay one, corrected\r\n");
    write_file(installed / "states2.txt", "essay two\r\n");
    fs::remove(installed / "1_lrd.bmp");
    start();
    EXPECT_EQ(read_file(user_folder / "states1.txt"), "essay one, corrected\r\n");
    EXPECT_EQ(read_file(user_folder / "states2.txt"), "essay two\r\n");
    // exists() on the path alone follows the link and would call a dangling one absent;
    // symlink_status looks at the link itself, so a leftover link fails the test.
    EXPECT_FALSE(fs::exists(fs::symlink_status(user_folder / "1_lrd.bmp")));
}

TEST_F(PlayFolderFixture, AMovedPrefixIsFollowed) {
    start();
    const fs::path moved = root.path() / "moved" / "share" / "tallaroo";
    fs::create_directories(moved.parent_path());
    // From here until the next start each link in the user folder dangles, and that start has to
    // replace them.
    fs::rename(installed, moved);
    PlayFolderInputs in = inputs();
    in.installed_content = moved;
    start(in);
    EXPECT_EQ(fs::read_symlink(user_folder / "states1.txt"), moved / "states1.txt");
    EXPECT_EQ(read_file(user_folder / "states1.txt"), "essay one\r\n");
}

// The bytes decide: states1.txt differs from the installed file and is kept, 1_lrd.bmp equals it
// and gives way to a link, and notes.txt has no installed counterpart.
TEST_F(PlayFolderFixture, AFileOfTheUsersOwnStaysAndAnUnchangedCopyBecomesALink) {
    write_file(user_folder / "states1.txt", "a teacher's essay\r\n");
    write_file(user_folder / "1_lrd.bmp", "picture one"); // copied in by an older start
    write_file(user_folder / "notes.txt", "a teacher's notes");
    start();
    EXPECT_FALSE(fs::is_symlink(user_folder / "states1.txt"));
    EXPECT_EQ(read_file(user_folder / "states1.txt"), "a teacher's essay\r\n");
    EXPECT_TRUE(fs::is_symlink(user_folder / "1_lrd.bmp"));
    EXPECT_EQ(read_file(user_folder / "notes.txt"), "a teacher's notes");
}

TEST_F(PlayFolderFixture, HiddenFilesOfTheContentAreLeftOut) {
    write_file(installed / ".states1.txt.swp", "an editor's leftover");
    start();
    EXPECT_FALSE(fs::exists(fs::symlink_status(user_folder / ".states1.txt.swp")));
}

TEST_F(PlayFolderFixture, APlayFolderThatIsNoFolderIsReported) {
    write_file(user_folder, "a file where the folder should be");
    // Choosing succeeds although a file stands in the way; the obstacle is reported by the
    // preparation, which names the path.
    const PlayFolder play = choose_play_folder(inputs());
    ASSERT_TRUE(play.ok());
    const std::string error = prepare_play_folder(play);
    EXPECT_NE(error.find(user_folder.string()), std::string::npos);
}

} // namespace
} // namespace tallaroo
