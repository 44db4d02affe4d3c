#pragma once

namespace tallaroo {

enum class ScreenId {
    None,
    Startup,
    SignIn,
    Welcome,
    ThreeObject,  // states_ez: levels 1, 2, 3, 6
    SixObject,    // states_tz: levels 4, 5, 7
    IqTest,       // states_iq2: level -1
    Study,        // states_ez_study: level 0
    ScoreSummary, // show_scores_form
    Help,
    About,
    Goodbye,
};

ScreenId screen_for_level(int level_number);

} // namespace tallaroo
