#pragma once

#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/SoundPlayer.h"

#include <deque>
#include <string>
#include <vector>

namespace tallaroo::testing {

// A clock the test sets by hand.
class FakeClock : public Clock {
public:
    double seconds = 36000.0; // 10:00:00
    double monotonic = 1000.0;
    Date date{2000, 11, 2};

    double seconds_since_midnight() const override { return seconds; }
    Date today() const override { return date; }
    double monotonic_seconds() const override { return monotonic; }
    void advance(double s) {
        seconds += s;
        monotonic += s;
    }
};

// Hands out scripted draws in order, then falls back to a seeded generator so a test that
// needs only its first few draws scripted still runs to the end.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws = {}, std::uint64_t fallback_seed = 1)
        : draws_(draws.begin(), draws.end()), fallback_(fallback_seed) {}

    void reseed(double) override { ++reseeds; }
    double next_uniform() override {
        ++draws_taken;
        if (!draws_.empty()) {
            const double r = draws_.front();
            draws_.pop_front();
            return r;
        }
        return fallback_.next_uniform();
    }
    void push(double r) { draws_.push_back(r); }
    std::size_t scripted_left() const { return draws_.size(); }

    int reseeds = 0;
    int draws_taken = 0;

private:
    std::deque<double> draws_;
    StdRandomSource fallback_;
};

class FakeSoundPlayer : public SoundPlayer {
public:
    void play(const std::string& file_name) override { played.push_back(file_name); }
    std::vector<std::string> played;
};

class FakePrinter : public Printer {
public:
    struct Job {
        std::string title;
        std::string text;
    };
    bool print_job(const std::string& title, const std::string& text) override {
        if (fail) {
            return false;
        }
        jobs.push_back({title, text});
        return true;
    }
    bool fail = false;
    std::vector<Job> jobs;
};

// Records every message box and answers from a script (default: the box's default button).
class FakeMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        std::string text;
        std::string title;
        MessageIcon icon;
        MessageButtons buttons;
        MessageAnswer default_button;
    };
    MessageAnswer show(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons, MessageAnswer default_button) override {
        shown.push_back({text, title, icon, buttons, default_button});
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : default_button;
    }
    MessageAnswer show_with_put_away(const std::string& text, const std::string& title,
                                     MessageIcon icon, MessageButtons buttons,
                                     MessageAnswer default_button, bool& put_away) override {
        put_away = !put_away_ticks.empty() && put_away_ticks.front();
        if (!put_away_ticks.empty()) {
            put_away_ticks.pop_front();
        }
        ++shown_with_put_away;
        return show(text, title, icon, buttons, default_button);
    }
    std::deque<MessageAnswer> answers;
    // Whether the player ticks "Do not show this again" in the next boxes that have it.
    std::deque<bool> put_away_ticks;
    std::vector<Shown> shown;
    int shown_with_put_away = 0;
};

using FakeSettings = MemorySettings;

// All fakes at once, with a Services view of them.
struct FakeServices {
    FakeClock clock;
    ScriptedRandom random;
    FakeSoundPlayer sound;
    FakePrinter printer;
    FakeMessageBoxes messages;
    FakeSettings settings;
    Services services() { return Services{clock, random, sound, printer, messages, settings}; }
};

} // namespace tallaroo::testing
