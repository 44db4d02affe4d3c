#pragma once

#include <array>

namespace tallaroo {

inline constexpr int iq_question_total = 20;
inline constexpr int iq_points_per_answer = 5;

// The test's running values. The screen is closed and opened again for every question, so
// they live here, owned by the run, and outlast each screen.
struct IqTestSession {
    int question_number = 0; // 1..20 while a question is on screen; 0 before the first
    int iq_score = 0;
    // Entry q holds the pick of question q (slot 0 unused). Never cleared: each question
    // overwrites its own entry and only earlier questions of the same test are compared.
    std::array<int, iq_question_total + 1> question_picks{};
    // The four cycling slots that keep All States questions from repeating (slot 0 unused).
    std::array<int, 5> slot_picks{};

    // What the Level and Subject menus do: the next question starts a new test.
    void restart() {
        question_number = 0;
        iq_score = 0;
    }
};

} // namespace tallaroo
