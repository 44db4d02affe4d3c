/*
 * Supplies the help screen's titles and texts by topic number. Two of the texts are assembled at
 * run time: the instructions take in a button caption from the study page, and the scoring text
 * takes its point figures from the game's own functions and constants, while the features and IQ
 * Test texts are fixed literals. All four are built together on the first call of
 * help_topic_text() and kept until the program ends, so callers get plain pointers they need not
 * free. A topic number out of range leads to the first topic.
 */
#include "HelpText.h"

#include "game/LevelTable.h"
#include "game/RoundScore.h"
#include "game/TimeBonus.h"
#include "study/StudyPage.h"

#include <algorithm>
#include <array>
#include <string>

namespace tallaroo {

namespace {

// The instructions, in two pieces around the sentences about the study level.
const char* const instructions_before_study =
    "Welcome to Tallaroo! Tallaroo helps you learn all about the fifty United States: where "
    "each state lies on the map, what its capital is, and many more facts that are worth "
    "knowing.\n"
    "\n"
    "Tallaroo has eight levels: one study level and seven game levels. Pick the level you "
    "want from the \"Level\" menu at the top of the screen. Pick what you want to learn about "
    "from the \"Subject\" menu: all of the states at once, or one group of neighboring "
    "states.\n"
    "\n"
    "The game levels and the IQ Test help you connect facts in four different ways: a name to "
    "a picture, a name to a clue, a clue to a picture, and a clue to another clue. The essays "
    "about each state tie the facts together, so every fact has a story around it.\n"
    "\n";

// Follows straight on from the study paragraph, which ends with a blank line, so this piece starts
// without one. The levels and their card counts are spelled out in words here, so a change to the
// level table does not reach them.
const char* const instructions_after_study =
    "Level one is the easiest level, and it is where you start. Match the picture of each "
    "state with its name. After every round a review screen shows you the states again, with "
    "their essays to read.\n"
    "\n"
    "Level two: match three clues to the three states named on the pictures.\n"
    "\n"
    "Level three: match three clues to three pictures. This time the pictures have no names "
    "on them.\n"
    "\n"
    "Level four: match six clues to the six states named on the pictures.\n"
    "\n"
    "Level five: match six clues to six pictures without names.\n"
    "\n"
    "Level six: match three clues to three other clues about the same states. Each time you "
    "find a pair, pick the name of the state it describes.\n"
    "\n"
    "Level seven: match six clues to six other clues, then pick the name of each state.\n"
    "\n"
    "The IQ Test asks you to find the right state for each clue out of all 50 choices.\n"
    "\n"
    "Here is a good way to learn: pick one subject area and play levels one to seven, staying "
    "at each level until it feels easy. Then move on to the next subject area. When you know "
    "them all, choose \"All States\" and play with every state at once.\n"
    "\n"
    "Important! When a clue is new to you, read the paragraph of the essay that explains it. "
    "The review screen shows that sentence in bold. A fact you have read about in its story "
    "is a fact you will remember.\n"
    "\n"
    "Playing by keyboard and with a screen reader\n"
    "\n"
    "Every screen plays without a mouse. Tab and Shift+Tab go from control to control, the "
    "arrow keys move through the cards and the IQ Test's answers, and Enter or Space does what "
    "a click does. F10 or a tap of Alt opens the menus, and F1 opens the help for the screen "
    "you are on. A frame shows where the keyboard is.\n"
    "\n"
    "A screen reader such as Orca reads each card aloud. A picture card is read as \"Picture\" "
    "and what the map shows: where the state lies, its shape, its coasts and lakes, how many "
    "states it borders and where its capital is, without its name, so you can match it by "
    "ear. Once matched, the card says its state too. When the Zany Bonus Question appears, "
    "it is read and the keyboard goes to its first answer. In the IQ Test, type the first "
    "letters of a state to reach its answer. The review names each essay by its state and "
    "says the sentence that is in bold.\n"
    "\n"
    "If the Time Bonus runs out before you can answer, choose \"More time\" on the sign-in "
    "screen before you sign in: x2 or x4 gives you two or four times as long, and \"No "
    "limit\" keeps the whole bonus while you think. Tallaroo remembers your choice for your "
    "name.\n"
    "\n"
    "Every window opens as large as your screen comfortably allows. Ctrl+Plus makes the "
    "window larger and Ctrl+Minus smaller; Ctrl+0 gives it back the size it opened at. F11 "
    "shows the game on the whole screen, and F11 again returns it to a window. Tallaroo "
    "remembers your choice for the next time.";

// The study level shows one state to a page; its button's caption is the study screen's own.
std::string instructions_text() {
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +; from there on each + appends to a string. The caption is taken from next_essay_caption,
    // so renaming the button also changes the sentence about it. The literals on either side
    // supply the quotation marks.
    return std::string(instructions_before_study) +
           "The study level, Level S, shows you the state essays one at a time: each page shows "
           "one state, with its name, its picture and its essay, and the \"" +
           next_essay_caption +
           "\" button turns to the next page. You can go back to it from the Level menu "
           "whenever you like.\n"
           "\n" +
           instructions_after_study;
}

// The numbers of the scoring text come from the game's own tables, the time bonus each level
// starts at and the points of a perfect round and of the zany bonus, so the text says what the
// game does.
std::string scoring_text() {
    // These zeros are placeholders: the loop's first pass overwrites them before anything is
    // compared.
    int lowest_bonus = 0;
    int highest_bonus = 0;
    int lowest_best = 0;
    int highest_best = 0;
    std::string per_level;
    // One pass gathers both the ranges for the summary and a line for each level, the last level
    // included. If three levels started at 30, 20 and 50 points, lowest_bonus would go 30, 20, 20
    // and highest_bonus 30, 30, 50, and the text would say "20 to 50".
    for (int level = first_game_level; level <= last_game_level; ++level) {
        const int bonus = time_bonus_at_start(level);
        const int best = best_round_score(level);
        // The minima have to start from a real level: left at 0, they would stay 0 whatever
        // positive values followed, and the text would give a range from 0.
        if (level == first_game_level) {
            lowest_bonus = highest_bonus = bonus;
            lowest_best = highest_best = best;
        }
        lowest_bonus = std::min(lowest_bonus, bonus);
        highest_bonus = std::max(highest_bonus, bonus);
        lowest_best = std::min(lowest_best, best);
        highest_best = std::max(highest_best, best);
        // With a bonus of 40 and a best score of 150, level 1 would read "Level 1: starts at 40
        // points, so a round can score up to 150". The closing line feed keeps the entries apart.
        per_level += "   Level " + std::to_string(level) + ": starts at " + std::to_string(bonus) +
                     " points, so a round can score up to " + std::to_string(best) + "\n";
    }
    // As std::string operands these two also allow the literals beside them to be joined with +.
    const std::string perfect = std::to_string(perfect_round_points);
    const std::string zany = std::to_string(zany_bonus_points);
    // The point ranges come from the loop above, but the rank example, the ten-game average and
    // the x2 and x4 factors are literals, so a change to those rules has to be made here by hand
    // as well.
    return "The score of every round has three parts:\n"
           "\n"
           "   Percentage correct: up to " +
           perfect +
           " points\n"
           "   Time Bonus: " +
           std::to_string(lowest_bonus) + " to " + std::to_string(highest_bonus) +
           " points at the start of a round, depending on the level\n"
           "   \"Zany Clue\" Bonus: " +
           zany +
           " points\n"
           "\n"
           "So the most one round can score is between " +
           std::to_string(lowest_best) + " and " + std::to_string(highest_best) +
           " points, depending on the level. A game of more than one round scores the average "
           "of its rounds, so a whole game can score up to the best round of its level.\n"
           "\n"
           "Bonuses\n"
           "\n"
           "The Time Bonus is highest when a round begins and drops as the seconds go by until it "
           "reaches zero. How high it starts depends on the level:\n"
           "\n" +
           per_level +
           "\n"
           "Any wrong answer cancels the Time Bonus for that round, so take care as well as "
           "hurrying!\n"
           "\n"
           "With \"More time\" (on the sign-in screen) the bonus starts just as high but drops "
           "more slowly: x2 and x4 make it last two or four times as long, and \"No limit\" keeps "
           "it at its start until a wrong answer. Two judged cards also stay on the board that "
           "much longer.\n"
           "\n"
           "The Zany Clue Bonus is worth " +
           zany +
           " points. At the end of every round you get a funny clue about one of the round's "
           "states; pick the right state to earn the bonus.\n"
           "\n" +
           "Ranks\n"
           "\n"
           "Tallaroo remembers the score of every game you play. The score you make at each level "
           "earns a rank. For example, a score of 123 on level 3 earns you the rank 'Omnisage'.\n"
           "\n"
           "There is also a rank for the average of your scores at each level. After you have "
           "played more than 10 games, only your last 10 games count toward the average, so your "
           "rank grows as you get better.";
}

// The bullet is written as an escape, which keeps the source in ASCII. It takes two bytes in
// UTF-8, so this text has to be decoded as UTF-8 and not as Latin-1.
const char* const features_text =
    "\u00B7 Have fun learning the states with this exciting game.\n"
    "\n"
    "\u00B7 Teaches all the important facts about our fifty states.\n"
    "\n"
    "\u00B7 Includes a study level, seven game levels, and an IQ Test.\n"
    "\n"
    "\u00B7 Enhances learning by allowing you to connect information in four different ways.\n"
    "\n"
    "\u00B7 Includes essays to put each fact in context.\n"
    "\n"
    "\u00B7 Engages both your reading and visual memories by providing pictures as well as "
    "clues.\n"
    "\n"
    "\u00B7 Provides a review screen after each round.\n"
    "\n"
    "\u00B7 Shows your progress as you advance from Learner to Geographer to Omnisage.\n"
    "\n"
    "\u00B7 Includes \"zany\" clues that paint a vivid picture to help you remember.";

// The 20 questions and five points each are literals that together make a full score of 100; a
// change to either rule of the test has to be repeated here.
const char* const iq_test_text =
    "The Tallaroo IQ Test asks you 20 multiple-choice questions. Each question is a clue; "
    "answer it by clicking the state it describes. Every right answer adds five points to your "
    "score. To start the test, choose \"IQ Test\" from the Level menu.\n"
    "\n"
    "Features\n"
    "\n"
    "   A different test every time you take it.\n"
    "   You find out right away whether each answer was right.\n"
    "   Essays show you each fact in its story.\n"
    "   Choose one topic area with the Subject Menu, or test yourself on all the states.\n"
    "   Sound effects cheer you on.\n"
    "\n"
    "Recommended Use\n"
    "\n"
    "Tallaroo is for fun and for learning. Try all of the games, then keep playing the one "
    "you enjoy most until you are ready for more of a challenge.\n"
    "\n"
    "Use the IQ Test to see how much you have learned. Take it now and again, and watch your "
    "score climb.\n"
    "\n"
    "Read the essays, and look things up in other places too: books, maps and atlases all "
    "have more to tell.\n"
    "\n"
    "Play with a friend and take turns.\n"
    "\n"
    "If one part of the country gives you trouble, choose it from the Subject Menu and work "
    "on it, one subject area at a time.";

// Titles stay in plain ASCII, because the help screen reads them with fromLatin1() while it reads
// the texts as UTF-8. Their order has to match the array in texts().
constexpr std::array<const char*, help_topic_count> titles = {"Instructions", "Scoring", "Features",
                                                              "IQ Test"};
// The static is built on first use rather than during program start-up, so it does not depend on
// the order in which other source files set up their globals. The strings are not changed
// afterwards, which keeps the pointers from help_topic_text() valid.
const std::array<std::string, help_topic_count>& texts() {
    static const std::array<std::string, help_topic_count> built = {
        instructions_text(), scoring_text(), features_text, iq_test_text};
    return built;
}

// Topics 0 to 3 pass through, while -1 and 4 both become 0. This keeps the unchecked [] on both
// arrays within bounds.
int topic_or_first(int help_topic) {
    return help_topic >= 0 && help_topic < help_topic_count ? help_topic : 0;
}

} // namespace

const char* help_topic_title(int help_topic) {
    return titles[topic_or_first(help_topic)];
}

// The first call builds all four texts, whichever topic is asked for. The pointer leads into the
// static array, so it outlives the call and must not be freed.
const char* help_topic_text(int help_topic) {
    return texts()[topic_or_first(help_topic)].c_str();
}

} // namespace tallaroo
