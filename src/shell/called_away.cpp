#include "shell/called_away.h"

namespace tarvolin {

FrameInput rules_input(const FrameInput& input, Phase phase) {
    FrameInput asked = input;
    if (!input.called_away) {
        return asked;
    }
    if (phase == Phase::Flying) {
        asked.pause = true;
    } else if (phase == Phase::Paused) {
        // A click or a pause press that came with the leaving must not resume behind the
        // player's back.
        asked.pause = false;
        asked.click = false;
    }
    return asked;
}

}  // namespace tarvolin
