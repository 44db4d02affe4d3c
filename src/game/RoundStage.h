#pragma once

namespace tallaroo {

// Where a round stands; the game decides what happens next from it. A round runs through
// the stages in this order; Naming alternates with Playing in game mode 5, Banner comes only
// after a round without a wrong try and GameOver only after a game's last round.
enum class RoundStage {
    Playing,      // pairs are being matched (game mode 5: and named)
    Naming,       // game mode 5: a right pair waits for its name; the cards take no click
    Settling,     // every pair (and name) is right; the board stays a moment
    Banner,       // the board is cleared: "100 Percent Correct!!!"
    ZanyAsked,    // the zany question waits for its answer
    ZanyAnswered, // answered; CONTINUE_COMMAND waits
    ReviewDue,    // "Continue" clicked; the next Timer2 tick lays out the review or Game Over
    GameOver,     // the "Game Over" banner
    Reviewed,     // the review screen; its "Continue" (play_again_command) leads on
    Finished,     // the review's "Continue" clicked: the screen is about to be left
};

// From the Game Over banner on, no control of the board reacts to the mouse but the review's
// buttons and essay boxes.
inline bool board_at_rest(RoundStage stage) {
    return stage == RoundStage::GameOver || stage == RoundStage::Reviewed ||
           stage == RoundStage::Finished;
}

} // namespace tallaroo
