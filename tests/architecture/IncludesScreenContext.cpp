// Compiles only where the screens' shared library is linked: the screens' context holds the
// platform's services, which the plain ui library does not link.
#include "ui/ScreenContext.h"

namespace tallaroo {
PlayContext probe_play_context(ScreenContext& context) {
    return context.play_context();
}
} // namespace tallaroo
