#include "App.h"

namespace tallaroo {

// The one place that knows every screen class. Each screen's opening steps run in its
// constructor and read the game state.
QWidget* create_screen(ScreenId screen, AppContext& context) {
    (void)context;
    switch (screen) {
    default:
        return nullptr;
    }
}

} // namespace tallaroo
