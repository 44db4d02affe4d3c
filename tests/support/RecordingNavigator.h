#pragma once

#include "state/Navigator.h"

#include <vector>

namespace tallaroo::testing {

// Remembers which screens were asked for, and opens none.
class RecordingNavigator : public Navigator {
public:
    void open(ScreenId screen) override { opened.push_back(screen); }
    void close_help() override { ++help_closed; }
    bool help_open() const override { return false; }
    void end_program() override { ended = true; }

    std::vector<ScreenId> opened;
    int help_closed = 0;
    bool ended = false;
};

} // namespace tallaroo::testing
