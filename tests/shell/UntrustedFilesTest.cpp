// Files as people leave them, and names as other programs write them: the real shell on the
// bundled content, with one file at a time missing, unreadable, a folder, empty, truncated,
// huge or random, and players whose names look like markup.
#include "platform/QtServices.h"
#include "scores/ScoreHistory.h"
#include "scores/SignIn.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "study/StudyScreen.h"
#include "support/Fakes.h"
#include "support/FileAccessRules.h"
#include "support/TempFolder.h"
#include "ui/RichTextBox.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/stat.h>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;
namespace fs = std::filesystem;

// Starts the application object in temporary folders that link to the bundled files, puts a fault
// in place of one file, and checks which windows open, which messages the fakes record and what is
// left on disk. The order matters: link the content, damage it, then start the App. Tests that
// loop over faults build a new folder for each case, so damage does not carry over. Settling after
// a screen is opened lets queued events and deferred deletions finish before widgets are examined.
// The printed lines are a report and decide no result.
void settle() {
    QCoreApplication::processEvents();
    // Outside a running event loop processEvents leaves objects passed to deleteLater() alive, so
    // their deletion events are sent explicitly. The null receiver means all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bundled content, linked into a fresh play folder.
void link_bundled_content(const TempFolder& folder) {
    // Links keep the set-up quick and leave the bundled originals alone when a name is replaced.
    // create_symlink throws if the name already exists, so the folder must not hold these names
    // yet.
    for (const auto& entry : fs::directory_iterator(TALLAROO_DATA_DIR)) {
        fs::create_symlink(entry.path(), folder.path() / entry.path().filename());
    }
}

// Each value is a state that damage() can leave under a file's name. A new value needs a case
// there, a name in name_of() and an entry in all_faults, or the table tests pass it by.
enum class Fault { Missing, Unreadable, Folder, Empty, Truncated, Huge, Random, Fifo };

const char* name_of(Fault fault) {
    switch (fault) {
    case Fault::Missing:
        return "missing";
    case Fault::Unreadable:
        return "unreadable";
    case Fault::Folder:
        return "a folder";
    case Fault::Empty:
        return "empty";
    case Fault::Truncated:
        return "truncated";
    case Fault::Huge:
        return "huge";
    case Fault::Random:
        return "random bytes";
    case Fault::Fifo:
        return "a FIFO";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a Fault has no name.
    return "";
}

constexpr Fault all_faults[] = {Fault::Missing, Fault::Empty,  Fault::Truncated,  Fault::Huge,
                                Fault::Random,  Fault::Folder, Fault::Unreadable, Fault::Fifo};

// Binary mode keeps line endings as they are. A file that cannot be opened gives an empty string,
// because nothing is inserted into the stream.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Puts the fault in place of the file (whose real bytes truncation starts from).
void damage(const TempFolder& folder, const std::string& name, Fault fault) {
    const fs::path path = folder.path() / name;
    // The bytes must be taken before the name is removed. A name that is not there counts as empty
    // content.
    const std::string bytes = fs::exists(path) ? read_bytes(path) : std::string();
    // Removing a symbolic link leaves its target in place, so the writes below make a new file in
    // the folder and do not change the bundled one.
    fs::remove(path);
    switch (fault) {
    case Fault::Missing:
        break;
    case Fault::Unreadable:
        folder.write(name, bytes);
        // Mode bits do not stop a process running as root, and the table tests also hold a
        // FileAccessRules object while this fault is tried.
        fs::permissions(path, fs::perms::none);
        break;
    case Fault::Folder:
        fs::create_directory(path);
        break;
    case Fault::Empty:
        folder.write(name, "");
        break;
    case Fault::Truncated:
        // Integer division rounds down: 101 bytes keep the first 50, so the cut can fall in the
        // middle of a line or record.
        folder.write(name, bytes.substr(0, bytes.size() / 2));
        break;
    case Fault::Huge: {
        folder.write(name, bytes);
        // 65 shifted left by 20 is 68,157,440 bytes, or 65 MiB. The real bytes stay at the front
        // and the added part reads as zeros.
        fs::resize_file(path, std::uintmax_t{65} << 20); // sparse: quick to make
        break;
    }
    case Fault::Random: {
        // The seed is the original size, so the same file gets the same noise on each run and a
        // failure can be repeated.
        std::mt19937 random(static_cast<unsigned>(bytes.size()));
        std::string noise(4096, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random());
        }
        folder.write(name, noise);
        break;
    }
    case Fault::Fifo: // opened the plain way, it waits for a writer that never comes
        // The mode lets the owner read and write, so this case tests the kind of file and not its
        // permissions.
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    }
}

// Each test begins with the content linked and an App that is built but not started, so files can
// still be written or damaged before start(). The fault-table tests make their own folder and App
// for each case and leave this App unstarted.
class UntrustedFiles : public ::testing::Test {
protected:
    void SetUp() override { link_bundled_content(folder); }

    bool start() {
        // The result is kept while events settle, so a failed start also has its queued work
        // finished before the caller looks.
        const bool started = app.start();
        settle();
        return started;
    }
    QList<QLabel*> labels_of(ScreenId id) {
        // A screen that is not open has no window. That fails the test without stopping it, and
        // the empty list gives the caller's loop nothing to visit.
        QWidget* window = app.window(id);
        EXPECT_NE(window, nullptr) << static_cast<int>(id);
        return window != nullptr ? window->findChildren<QLabel*>() : QList<QLabel*>{};
    }

    // Members are built in this order and destroyed in reverse, so the App, which is made from the
    // fakes' services, goes before the fakes and the folder.
    TempFolder folder;
    FakeServices fakes;
    App app{fakes.services()};
};

// --- Untrusted text ---------------------------------------------------------------------

const std::string font_name = "<font size=7 color=red>Lee</font>";
const std::string image_name = "<img src=capital4.bmp>";
const std::string bold_name = "<b>Bo</b>"; // no blank: its greeting name is the whole name

// Carries the names through the history file into the sign-in list and the screens that show them.
// QLabel::text() returns the source string in either format, so finding the name is not enough;
// the textFormat check is what shows that its tags are not interpreted.
TEST_F(UntrustedFiles, NamesThatLookLikeMarkupShowAsTheyAreOnEveryScreenThatShowsAName) {
    std::string history;
    for (const auto& name : {font_name, image_name, bold_name}) {
        history += format_record({name, "11-02-2000", 1, 0, 50});
    }
    // A low start and a last game far above it: the summary congratulates by name.
    for (int score : {75, 75, 75, 75, 75, 75, 75, 75, 75, 75, 130}) {
        // With the 50 written above, this player has twelve records: 50, ten of 75 and a last 130.
        // The state's last_game_score is set to the same 130 before the summary opens.
        history += format_record({bold_name, "11-02-2000", 1, 0, score});
    }
    folder.write(history_file_name, history);
    ASSERT_TRUE(start());
    GameState& state = app.context().state;

    app.open(ScreenId::SignIn);
    settle();
    auto* list = app.window(ScreenId::SignIn)->findChild<QListWidget*>("player_name_list");
    // Fourteen records give three rows, since a player is listed once however many records carry
    // the name.
    ASSERT_EQ(list->count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(list->item(row)->text().startsWith('<'));
    }

    // Opens the screen and needs the text in at least one label, while the format rule applies to
    // each label. The loop therefore runs on after a match.
    auto shows = [&](ScreenId id, const QString& text) {
        app.open(id);
        settle();
        bool found = false;
        for (QLabel* label : labels_of(id)) {
            // Plain text: no markup is read, no file is loaded into a label.
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << label->objectName().toStdString() << " on screen " << static_cast<int>(id);
            found = found || label->text().contains(text);
        }
        EXPECT_TRUE(found) << text.toStdString() << " on screen " << static_cast<int>(id);
    };
    for (const auto& name : {font_name, image_name, bold_name}) {
        sign_in(state, name);
        shows(ScreenId::Welcome, QString::fromStdString("Welcome to Tallaroo " + name));
    }
    // The level, subject and score are set after sign-in, so they replace whatever it left in
    // those fields.
    sign_in(state, bold_name);
    state.level_number = 1;
    state.subject_index = 0;
    state.last_game_score = 130;
    shows(ScreenId::ScoreSummary, QString::fromStdString(bold_name));
    shows(ScreenId::Goodbye, QString::fromStdString("Goodbye, " + bold_name));
}

TEST_F(UntrustedFiles, EveryLabelOfEveryScreenShowsPlainText) {
    ASSERT_TRUE(start());
    GameState& state = app.context().state;
    sign_in(state, "Pat");
    // Pairs each screen with the level it is opened at: 4 for SixObject, -1 for IqTest, 0 for
    // Study and 1 for the others. A new screen has to be added here to be covered.
    const struct {
        ScreenId id;
        int level;
    } screens[] = {{ScreenId::SignIn, 1},       {ScreenId::Welcome, 1}, {ScreenId::ThreeObject, 1},
                   {ScreenId::SixObject, 4},    {ScreenId::IqTest, -1}, {ScreenId::Study, 0},
                   {ScreenId::ScoreSummary, 1}, {ScreenId::Help, 1},    {ScreenId::About, 1},
                   {ScreenId::Goodbye, 1}};
    for (const auto& screen : screens) {
        // Set again for each screen, because one opened earlier in the loop may have changed the
        // state.
        state.level_number = screen.level;
        state.subject_index = 0;
        state.rounds_played = 0;
        app.open(screen.id);
        settle();
        const auto labels = labels_of(screen.id);
        // Without this, a screen with no labels would pass the format loop unchecked.
        EXPECT_FALSE(labels.empty());
        for (QLabel* label : labels) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << label->objectName().toStdString() << " on screen "
                << static_cast<int>(screen.id);
        }
    }
}

// --- Fault table ------------------------------------------------------------------------

// One damaged digit in a record once crashed sign-in (a subject indexing a table of eight) or
// opened a round of nothing. A record out of range is now left out, and a player with no
// usable record starts where a new player does.
TEST_F(UntrustedFiles, ARecordOutOfRangeNeverChoosesWhereAReturningPlayerResumes) {
    folder.copy_fixture("history_out_of_range.txt", history_file_name);
    const std::string before = folder.read(history_file_name);
    // Good Then Bad resumes at level 2, subject 3, from a usable record. The other five must get a
    // new player's start, level 1 and subject 1.
    const struct {
        const char* name;
        ScreenId opens;
        int level, subject;
    } cases[] = {
        {"Crash Four", ScreenId::Welcome, 1, 1},    {"Minus Five", ScreenId::Welcome, 1, 1},
        {"Level Nine", ScreenId::Welcome, 1, 1},    {"Level Minus Two", ScreenId::Welcome, 1, 1},
        {"Subject Eight", ScreenId::Welcome, 1, 1}, {"Good Then Bad", ScreenId::ThreeObject, 2, 3},
    };
    for (const auto& c : cases) {
        // A new App for each player keeps one sign-in from affecting the next. The history file is
        // shared by all six cases, which is why its contents are compared once at the end.
        FakeServices fakes_here;
        App here(fakes_here.services());
        ASSERT_TRUE(here.start()) << c.name;
        here.open(ScreenId::SignIn);
        settle();
        auto* list = here.window(ScreenId::SignIn)->findChild<QListWidget*>("player_name_list");
        ASSERT_EQ(list->count(), 6) << "every player is still listed";
        const auto found = list->findItems(QString::fromLatin1(c.name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << c.name;
        list->setCurrentItem(found.front());
        // The signal is emitted directly in place of a mouse double-click, so the row is made
        // current first, as a real click would do.
        emit list->itemDoubleClicked(found.front());
        settle();
        EXPECT_NE(here.window(c.opens), nullptr) << c.name;
        const GameState& state = here.context().state;
        EXPECT_EQ(state.player_name, c.name);
        EXPECT_EQ(state.level_number, c.level) << c.name;
        EXPECT_EQ(state.subject_index, c.subject) << c.name;
        EXPECT_TRUE(fakes_here.messages.shown.empty()) << c.name;
        std::printf("record    %-13s: opens %s at level %d, subject %d\n", c.name,
                    c.opens == ScreenId::Welcome ? "the welcome screen" : "the game",
                    state.level_number, state.subject_index);
        here.context().state.switching_screens = true;
        // topLevelWidgets covers the whole application, so this clears the windows before the next
        // App opens its own. settle() then completes pending deletions while this App still
        // exists.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->close();
        }
        settle();
    }
    // One usable record and six set apart make seven for six players, so at least one player has
    // more than one.
    const HistoryRecords records = read_records();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(records.set_apart_count(), 6u);
    EXPECT_EQ(folder.read(history_file_name), before) << "nothing is taken out of the file";
}

// Here even Truncated and Random must stop the start: part of a catalogue is not accepted. Each
// fault gives a single message and no sign-in window.
TEST_F(UntrustedFiles, ACatalogueThatCannotBeUsedIsReportedAndTheProgramEndsCleanly) {
    for (const Fault fault : all_faults) {
        TempFolder play;
        link_bundled_content(play);
        damage(play, "statesclu_numb.txt", fault);
        FakeServices fakes_here;
        App here(fakes_here.services());
        // Declared last, so it lasts through the checks and is released before the App and the
        // folder are destroyed.
        std::unique_ptr<FileAccessRules> rules;
        if (fault == Fault::Unreadable) {
            rules = std::make_unique<FileAccessRules>();
        }
        EXPECT_FALSE(here.start()) << name_of(fault);
        ASSERT_EQ(fakes_here.messages.shown.size(), 1u) << name_of(fault);
        const auto& shown = fakes_here.messages.shown[0];
        EXPECT_NE(shown.text.find("statesclu_numb.txt"), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find("Tallaroo will now close."), std::string::npos) << shown.text;
        EXPECT_EQ(here.window(ScreenId::SignIn), nullptr);
        // Prints the first line of the message. Without a line break find() returns npos and
        // substr() takes the whole text.
        std::printf("catalogue %-12s: %s\n", name_of(fault),
                    shown.text.substr(0, shown.text.find('\n')).c_str());
    }
}

TEST_F(UntrustedFiles, AHistoryThatCannotBeReadIsReportedAndAnyOtherPlaysOn) {
    for (const Fault fault : all_faults) {
        TempFolder play;
        link_bundled_content(play);
        // The count of 1 expected for Truncated depends on half the bytes still holding the first
        // record whole, so the record with the longer name is written first.
        play.write(history_file_name, format_record({"Ann Lee", "11-02-2000", 3, 0, 87}) +
                                          format_record({"Bo", "11-02-2000", 2, 0, 50}));
        damage(play, history_file_name, fault);
        FakeServices fakes_here;
        App here(fakes_here.services());
        std::unique_ptr<FileAccessRules> rules;
        if (fault == Fault::Unreadable) {
            rules = std::make_unique<FileAccessRules>();
        }
        const bool started = here.start();
        // The eight faults split evenly. These four stop the start with one message that names the
        // file; Missing, Empty, Truncated and Random start without a message.
        const bool must_stop = fault == Fault::Unreadable || fault == Fault::Folder ||
                               fault == Fault::Huge || fault == Fault::Fifo;
        EXPECT_EQ(started, !must_stop) << name_of(fault);
        if (must_stop) {
            ASSERT_EQ(fakes_here.messages.shown.size(), 1u) << name_of(fault);
            EXPECT_NE(fakes_here.messages.shown[0].text.find("tallaroo.txt"), std::string::npos);
            std::printf("history   %-12s: %s\n", name_of(fault),
                        fakes_here.messages.shown[0].text.c_str());
        } else {
            EXPECT_TRUE(fakes_here.messages.shown.empty()) << name_of(fault);
            // Truncated keeps the whole first record; the others list no one.
            EXPECT_EQ(here.context().state.player_count(), fault == Fault::Truncated ? 1 : 0)
                << name_of(fault);
            std::printf("history   %-12s: plays on with %d players\n", name_of(fault),
                        here.context().state.player_count());
        }
        settle();
    }
}

// Past the read limit a history once locked its class out for good; now the player is
// offered a new one, the old kept beside it unchanged. A history too full for one more game
// is offered the same, and No plays on without saving.
TEST_F(UntrustedFiles, AHistoryTooLargeOrFullIsSetAsideWhenThePlayerSaysYes) {
    // The sizes lie on either side of the limit. One byte over cannot be read, so No closes the
    // program. Ten bytes under can be read but leaves too little room for another record, so No
    // plays on without saving.
    const struct {
        const char* what;
        std::uintmax_t size;
        MessageAnswer answer;
        bool starts;
        bool set_aside;
    } cases[] = {
        {"too large, yes", history_size_limit + 1, MessageAnswer::Yes, true, true},
        {"too large, no", history_size_limit + 1, MessageAnswer::No, false, false},
        {"full, yes", history_size_limit - 10, MessageAnswer::Yes, true, true},
        {"full, no", history_size_limit - 10, MessageAnswer::No, true, false},
    };
    for (const auto& c : cases) {
        TempFolder play;
        link_bundled_content(play);
        play.write(history_file_name, format_record({"Ann Lee", "11-02-2000", 3, 0, 87}));
        fs::resize_file(play.path() / history_file_name, c.size); // sparse: quick to make
        FakeServices fakes_here;
        // Queued before start(), because the question is asked during it.
        fakes_here.messages.answers = {c.answer};
        App here(fakes_here.services());
        EXPECT_EQ(here.start(), c.starts) << c.what;
        ASSERT_EQ(fakes_here.messages.shown.size(), 1u) << c.what;
        const auto& asked = fakes_here.messages.shown[0];
        EXPECT_EQ(asked.title, history_too_large_title) << c.what;
        EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
        // The name is made from the fake clock's date, so the check must use the same clock as the
        // App.
        const std::string aside = history_aside_name(fakes_here.clock.today());
        EXPECT_NE(asked.text.find(aside), std::string::npos) << asked.text;
        EXPECT_EQ(fs::exists(play.path() / aside), c.set_aside) << c.what;
        // Yes leaves an empty history under the usual name and the old one aside at its full size.
        // No leaves the size unchanged.
        EXPECT_EQ(fs::file_size(play.path() / history_file_name), c.set_aside ? 0 : c.size)
            << c.what;
        if (c.set_aside) {
            EXPECT_EQ(fs::file_size(play.path() / aside), c.size) << c.what;
            EXPECT_EQ(here.context().state.player_count(), 0);
        }
        if (c.starts) {
            // Saving a game proves the outcome: Recorded in a new history, Full when the full one
            // was kept. The case that did not start is left out.
            const AppendResult saved = append_record("Bo", 2, 1, 50, fakes_here.clock.today());
            EXPECT_EQ(saved.status, c.set_aside ? AppendStatus::Recorded : AppendStatus::Full)
                << c.what;
            if (!saved) {
                EXPECT_NE(not_recorded_message(saved).find("Start Tallaroo again"),
                          std::string::npos);
            }
        }
        std::printf("history   %-14s: %s\n", c.what,
                    c.set_aside ? "set aside, a new history started"
                                : (c.starts ? "plays on, scores not saved" : "closes"));
        settle();
    }
}

TEST_F(UntrustedFiles, ABrokenEssayOrPictureLeavesTheStudyPageShowingWhatItCan) {
    // The study level over New England and the Middle Atlantic opens on state 2.
    for (const char* file : {"states2.txt", "2_lrd.bmp"}) {
        for (const Fault fault : all_faults) {
            TempFolder play;
            link_bundled_content(play);
            damage(play, file, fault);
            FakeServices fakes_here;
            App here(fakes_here.services());
            std::unique_ptr<FileAccessRules> rules;
            if (fault == Fault::Unreadable) {
                rules = std::make_unique<FileAccessRules>();
            }
            ASSERT_TRUE(here.start()) << file << " " << name_of(fault);
            GameState& state = here.context().state;
            sign_in(state, "Pat");
            // Level 0 with subject 1 leads to state 2, the state that both damaged files belong
            // to. Another subject could open a page that does not read them.
            state.level_number = 0;
            state.subject_index = 1;
            here.open(ScreenId::Study);
            settle();
            auto* study = qobject_cast<StudyScreen*>(here.window(ScreenId::Study));
            ASSERT_NE(study, nullptr) << file << " " << name_of(fault);
            EXPECT_EQ(study->page().shown_state, 2);
            const auto* essay = study->findChild<RichTextBox*>("fact_list_rich");
            const auto* picture = study->findChild<QLabel*>("Image1_0");
            const bool essay_bad = std::string(file) == "states2.txt";
            const bool shows_text = !essay->toPlainText().isEmpty();
            const bool shows_picture = !picture->pixmap().isNull();
            // Truncated and Random still give bytes that can be shown as an essay. The other six
            // faults, Empty among them, must bring the notice instead.
            const bool readable = fault == Fault::Truncated || fault == Fault::Random;
            if (essay_bad) {
                // What cannot be read is said in the panel, never left blank.
                EXPECT_TRUE(shows_text) << name_of(fault);
                const QString text = essay->toPlainText();
                EXPECT_EQ(text.contains("This essay cannot be shown: the file states2.txt"),
                          !readable)
                    << name_of(fault) << ": " << text.toStdString();
                EXPECT_TRUE(shows_picture) << name_of(fault);
            } else {
                // A damaged picture must not take the essay with it. Whether the picture itself
                // shows is printed but not required.
                EXPECT_TRUE(shows_text) << name_of(fault);
            }
            // Trouble with page content is told on the page, so no message box may appear.
            EXPECT_TRUE(fakes_here.messages.shown.empty());
            std::printf("%-11s %-12s: study page of state 2 open, essay %s, picture %s\n", file,
                        name_of(fault), shows_text ? "shown" : "empty",
                        shows_picture ? "shown" : "empty");
            state.switching_screens = true;
            study->close();
            settle();
        }
    }
}

TEST_F(UntrustedFiles, ABrokenSignInPictureLeavesTheSignInScreenOnItsSky) {
    for (const Fault fault : all_faults) {
        TempFolder play;
        link_bundled_content(play);
        damage(play, "capital4.bmp", fault);
        FakeServices fakes_here;
        App here(fakes_here.services());
        std::unique_ptr<FileAccessRules> rules;
        if (fault == Fault::Unreadable) {
            rules = std::make_unique<FileAccessRules>();
        }
        ASSERT_TRUE(here.start()) << name_of(fault);
        here.open(ScreenId::SignIn);
        settle();
        QWidget* sign_in = here.window(ScreenId::SignIn);
        ASSERT_NE(sign_in, nullptr) << name_of(fault);
        // grab() renders the window, so its painting runs with the picture missing or damaged.
        // This local variable sign_in hides the function that the other tests call.
        EXPECT_FALSE(sign_in->grab().isNull());
        std::printf("capital4.bmp %-12s: sign-in screen open\n", name_of(fault));
        settle();
    }
}

// An output that plays nothing, so that the sounds are loaded without a sound server.
class SilentOutput : public PcmOutput {
public:
    void start(const QByteArray&, const PcmFormat&) override {}
    void stop() override {}
    // False even straight after start(), so a caller finds no sound in progress to wait for.
    bool sounding() const override { return false; }
};

TEST_F(UntrustedFiles, ABrokenSoundIsSkippedAndTheOthersStillPlay) {
    for (const Fault fault : all_faults) {
        TempFolder play;
        link_bundled_content(play);
        damage(play, "good.wav", fault);
        // The rules must be in force before the player is built, since loaded() is asked straight
        // after construction.
        std::unique_ptr<FileAccessRules> rules;
        if (fault == Fault::Unreadable) {
            rules = std::make_unique<FileAccessRules>();
        }
        std::ostringstream log;
        // One damaged and one good file tell a skipped sound from a player that failed as a whole.
        // The log is declared first and so outlives the player.
        QtSoundPlayer player(
            {"good.wav", "tada.wav"},
            []() -> std::unique_ptr<PcmOutput> { return std::make_unique<SilentOutput>(); }, log);
        // This holds for Truncated too: half a sound file counts as not loaded and is not played
        // in part.
        EXPECT_FALSE(player.loaded("good.wav")) << name_of(fault);
        EXPECT_TRUE(player.loaded("tada.wav")) << name_of(fault);
        // Playing a sound that did not load must simply return. There is no result to examine, so
        // the check is that the loop goes on.
        player.play("good.wav");
        player.play("tada.wav");
        std::printf("good.wav  %-12s: skipped, the other sounds play\n", name_of(fault));
    }
}

} // namespace
} // namespace tallaroo
