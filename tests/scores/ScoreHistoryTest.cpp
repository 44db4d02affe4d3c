/*
 * Checks the bytes a recorded game leaves in tallaroo.txt and what the readers make of good,
 * damaged and out-of-range lines. Most tests create a TempFolder first and then call
 * append_record, read_records or read_player_names without a path, so the default history is the
 * one in that folder. Where no file matters, parse_records and parse_record_line take the bytes
 * directly. A line that is not empty ends as a usable record, as a record set apart, or as an
 * unread line, and the tests pin down which.
 */
#include "scores/ScoreHistory.h"

#include "platform/Clock.h"
#include "state/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

// Name and date are quoted and the three numbers are bare, in the order level, subject, score; the
// line ends in CR LF. The date is month-day-year with leading zeros, so Date{2001, 1, 5} gives
// 01-05-2001.
TEST(ScoreRecordFormat, IsByteExact) {
    EXPECT_EQ(format_record({"Ann Lee", "11-02-2000", 3, 0, 87}),
              "\"Ann Lee\",\"11-02-2000\",3,0,87\r\n");
    EXPECT_EQ(format_record({"Bo", "01-05-2001", -1, 4, 100}),
              "\"Bo\",\"01-05-2001\",-1,4,100\r\n");
    EXPECT_EQ(format_record({"Cy", "12-31-1999", 2, 7, -33}), "\"Cy\",\"12-31-1999\",2,7,-33\r\n");
    EXPECT_EQ(format_record_date(Date{2001, 1, 5}), "01-05-2001");
    EXPECT_EQ(format_record_date(Date{2000, 11, 2}), "11-02-2000");
}

TEST(AppendRecord, CreatesTheFileAndAppendsWholeLines) {
    TempFolder folder;
    ASSERT_TRUE(append_record("Ann Lee", 3, 0, 87, Date{2000, 11, 2}));
    EXPECT_EQ(folder.read("tallaroo.txt"), "\"Ann Lee\",\"11-02-2000\",3,0,87\r\n");
    // The whole file is compared again after the second append, so a writer that truncated the
    // file or touched the first line fails here.
    ASSERT_TRUE(append_record("Bo", -1, 2, 45, Date{2001, 1, 5}));
    EXPECT_EQ(folder.read("tallaroo.txt"),
              "\"Ann Lee\",\"11-02-2000\",3,0,87\r\n\"Bo\",\"01-05-2001\",-1,2,45\r\n");
}

TEST(AppendRecord, RefusesNamesThatCannotBeReadBack) {
    TempFolder folder;
    // The NUL case passes its length, 5, because a std::string built from the bare literal would
    // stop at the NUL and hold "Nul", which is a storable name.
    const std::string bad[] = {"Say \"hi\"",          "Line\r\nbreak",
                               "Tab\there",           std::string("Nul\0x", 5),
                               "Undefined \x81 byte", "Del\x7f"};
    for (const auto& name : bad) {
        EXPECT_FALSE(name_is_storable(name)) << name;
        EXPECT_FALSE(append_record(name, 1, 0, 50, Date{2000, 1, 1})) << name;
    }
    // A refused append must not leave part of a line behind.
    EXPECT_EQ(folder.read("tallaroo.txt"), "");
    EXPECT_TRUE(name_is_storable("Zo\xeb O'Brien-Smith")); // CP-1252 e with diaeresis
}

TEST(ReadRecords, KeepsGoodLinesAndSkipsDamagedOnes) {
    TempFolder folder;
    // Three of these ten lines are records. The others have missing quotes, too few or too many
    // fields, a word for a number, a score of 40000, or nothing at all. Blanks around a field are
    // allowed, and the last line counts although it has no line end.
    folder.write("tallaroo.txt", "\"Ann\",\"11-02-2000\",3,0,87\r\n"
                                 "garbage line\r\n"
                                 "\"Unterminated,\"11-02-2000\",3,0,87\r\n"
                                 "\"Few\",\"11-02-2000\",3,0\r\n"
                                 "\"Many\",\"11-02-2000\",3,0,1,2\r\n"
                                 "\"Word\",\"11-02-2000\",three,0,87\r\n"
                                 "\"Big\",\"11-02-2000\",3,0,40000\r\n"
                                 "\r\n"
                                 " \"Spaced\", \"01-05-2001\", -1, 2, 45\r\n"
                                 "\"Last\",\"01-05-2001\",7,5,-12");
    const auto records = read_records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, "Ann");
    EXPECT_EQ(records[0].level_number, 3);
    EXPECT_EQ(records[0].score, 87);
    EXPECT_EQ(records[1].name, "Spaced");
    EXPECT_EQ(records[1].level_number, -1);
    EXPECT_EQ(records[1].subject_index, 2);
    EXPECT_EQ(records[2].name, "Last");
    EXPECT_EQ(records[2].score, -12);
}

TEST(ReadRecords, CountsAndListsTheLinesThatHoldNoRecord) {
    TempFolder folder;
    folder.write("tallaroo.txt", "\"Ann\",\"11-02-2000\",3,0,87\r\n"
                                 "garbage line\r\n"
                                 "\r\n"
                                 "\n"
                                 "\"Feb\",\"02-29-2001\",3,0,87\r\n"
                                 "\"Leap\",\"02-29-2000\",3,0,87\r\n"
                                 "\"Month\",\"13-01-2000\",3,0,87\r\n"
                                 "\"Zero\",\"01-01-0000\",3,0,87\r\n"
                                 "\"Short\",\"1-01-2000\",3,0,87\r\n"
                                 "\"Letters\",\"ab-01-2000\",3,0,87\r\n"
                                 "   \r\n"
                                 "\"Torn\",\"11-0");
    const auto records = read_records();
    ASSERT_EQ(records.size(), 2u);
    // 2000 was a leap year and 2001 was not, so of the two February 29 lines one is a record and
    // the other is unread.
    EXPECT_EQ(records[1].name, "Leap");
    EXPECT_EQ(records[1].date, (RecordDate{2000, 2, 29}));
    EXPECT_EQ(records[0].date, (RecordDate{2000, 11, 2}));
    EXPECT_LT(records[1].date, records[0].date);
    // Empty lines are neither records nor damage; a line of blanks is damage.
    EXPECT_EQ(records.unread_count(), 8u);
    ASSERT_EQ(records.unread_lines().size(), 8u);
    const std::size_t numbers[] = {2, 5, 7, 8, 9, 10, 11, 12};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(records.unread_lines()[i].number, numbers[i]) << i;
    }
    EXPECT_EQ(records.unread_lines()[0].text, "garbage line");
    EXPECT_EQ(records.unread_lines()[7].text, "\"Torn\",\"11-0");
}

TEST(ReadRecords, KeepsTheFirstUnreadLinesShortAndCountsThemAll) {
    std::string bytes;
    for (int i = 0; i < 250; ++i) {
        bytes += std::string(500, 'x') + "\r\n\"Ann\",\"11-02-2000\",3,0,87\r\n";
    }
    const auto records = parse_records(bytes);
    EXPECT_EQ(records.size(), 250u);
    EXPECT_EQ(records.unread_count(), 250u);
    ASSERT_EQ(records.unread_lines().size(), unread_lines_kept);
    EXPECT_EQ(records.unread_lines().back().number, 2 * unread_lines_kept - 1);
    EXPECT_EQ(records.unread_lines().back().text.size(), unread_text_limit);
}

TEST(ReadRecords, ReadsBackWhatWasAppended) {
    TempFolder folder;
    // The dates stay empty because append_record is given its date separately and the loop below
    // does not compare dates. Blanks inside the quotes belong to the name and must survive, unlike
    // blanks around a field.
    const ScoreRecord written[] = {
        {"Ann Lee", "", 3, 0, 87}, {"Zo\xeb", "", -1, 7, 100}, {"  two  blanks ", "", 6, 5, -132}};
    for (const auto& r : written) {
        ASSERT_TRUE(
            append_record(r.name, r.level_number, r.subject_index, r.score, Date{2026, 12, 20}));
    }
    const auto read = read_records();
    ASSERT_EQ(read.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].level_number, written[i].level_number);
        EXPECT_EQ(read[i].subject_index, written[i].subject_index);
        EXPECT_EQ(read[i].score, written[i].score);
    }
}

TEST(ReadRecords, ReadsALongHistoryWhoseLinesCrossReadingPieces) {
    TempFolder folder;
    std::string bytes;
    std::vector<std::string> names;
    // Name lengths vary with i % 37 and i % 11, so line ends fall at shifting offsets. Every 101st
    // line is damaged, 298 of the 30000, which leaves 29702 names before "Last". The stray quote
    // in a damaged line must not swallow the good line after it.
    for (int i = 0; i < 30000; ++i) {
        const std::string name =
            "Player " + std::string(static_cast<std::size_t>(i % 37), 'x') + std::to_string(i % 11);
        bytes +=
            i % 101 == 0 ? "damaged \"line\r\n" : format_record({name, "11-02-2000", 1, 0, i % 9});
        if (i % 101 != 0) {
            names.push_back(name);
        }
    }
    bytes += "\"Last\",\"11-02-2000\",7,5,-12"; // no line end
    names.push_back("Last");
    folder.write("tallaroo.txt", bytes);
    const auto records = read_records();
    EXPECT_EQ(records.status(), FileStatus::Ok);
    ASSERT_EQ(records.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(records[i].name, names[i]) << i;
    }
    EXPECT_EQ(records.back().score, -12);
    // Parsing the same bytes in one call must find as many records as reading them from the file.
    EXPECT_EQ(parse_records(bytes).size(), names.size());
}

TEST(ReadRecords, TellsAFileItCannotRead) {
    TempFolder folder;
    // The missing file has to be checked first, since a folder of that name is created next and is
    // then told apart as NotRegular.
    EXPECT_EQ(read_records().status(), FileStatus::Missing);
    std::filesystem::create_directory(folder.path() / "tallaroo.txt");
    EXPECT_EQ(read_records().status(), FileStatus::NotRegular);
    GameState state;
    EXPECT_EQ(read_player_names(state), FileStatus::NotRegular);
}

TEST(ReadPlayerNames, CreatesAMissingFileAndListsNoOne) {
    TempFolder folder;
    GameState state;
    // Where read_records reports Missing, read_player_names makes an empty history and reports Ok.
    ASSERT_EQ(read_player_names(state), FileStatus::Ok);
    EXPECT_EQ(state.player_count(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "tallaroo.txt"));
    EXPECT_EQ(folder.read("tallaroo.txt"), "");
}

TEST(ReadPlayerNames, ListsEachNameOnceInOrderOfFirstRecord) {
    TempFolder folder;
    folder.write("tallaroo.txt", "\"Bo\",\"11-02-2000\",3,0,87\r\n"
                                 "\"Ann\",\"11-02-2000\",3,0,87\r\n"
                                 "\"Bo\",\"11-02-2000\",4,0,87\r\n"
                                 "\"bo\",\"11-02-2000\",3,0,87\r\n"
                                 "\"Bo\",\"11-02-2000\",5,0,87\r\n");
    GameState state;
    ASSERT_EQ(read_player_names(state), FileStatus::Ok);
    // Names are compared byte for byte, so "Bo" and "bo" are two players, and repeated records add
    // nothing.
    const std::vector<std::string> expected = {"Bo", "Ann", "bo"};
    EXPECT_EQ(state.player_names, expected);
}

TEST(ReadPlayerNames, KeepsAtMostFiveHundredAndOneNames) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 600; ++i) {
        bytes += format_record({"Player " + std::to_string(i), "11-02-2000", 1, 0, 10});
    }
    folder.write("tallaroo.txt", bytes);
    GameState state;
    ASSERT_EQ(read_player_names(state), FileStatus::Ok);
    // The names run from "Player 0", so the 501st is "Player 500". The other 99 are dropped while
    // the status stays Ok.
    EXPECT_EQ(state.player_count(), 501);
    EXPECT_EQ(state.player_names.back(), "Player 500");
}

// The cases mark the edges of the usable range: levels -1 to 7 and subjects 0 to 7. A line outside
// it is well formed, so it counts as set apart and not as unread, and names() still lists its
// player.
TEST(HistoryRecords, ARecordWithALevelOrSubjectOutOfRangeIsSetApartButItsPlayerStaysKnown) {
    const struct {
        int level, subject;
        bool usable;
    } cases[] = {
        {-1, 0, true}, {0, 3, true},      {1, 0, true},   {7, 7, true},  {-2, 0, false},
        {8, 0, false}, {4, 30000, false}, {3, -5, false}, {2, 8, false}, {-32768, 0, false},
    };
    for (const auto& c : cases) {
        // The first record is usable in each case, so size() shows whether the second one was
        // kept: 2 with it, 1 without.
        const HistoryRecords records =
            parse_records(format_record({"Ann", "11-02-2000", 2, 1, 50}) +
                          format_record({"Bo", "11-02-2000", c.level, c.subject, 70}));
        EXPECT_EQ(records.size(), c.usable ? 2u : 1u) << c.level << " " << c.subject;
        EXPECT_EQ(records.set_apart_count(), c.usable ? 0u : 1u) << c.level << " " << c.subject;
        EXPECT_EQ(records.unread_count(), 0u);
        EXPECT_EQ(records.names(), (std::vector<std::string_view>{"Ann", "Bo"}));
        HistoryRecord line;
        // The rewrite still reads it as a record, to rename it with its player.
        EXPECT_TRUE(
            parse_record_line(format_record({"Bo", "11-02-2000", c.level, c.subject, 70}), line));
        EXPECT_EQ(record_is_usable(line), c.usable);
    }
}

} // namespace
} // namespace tallaroo
