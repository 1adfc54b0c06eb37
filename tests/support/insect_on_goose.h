#pragma once

#include "sim/game.h"

namespace tarvolin::testing {

// An insect just ahead of the goose's body (at x 236, 2 px above its centre): eaten in the next
// flying frame, whatever its kind's own speed.
inline void insect_on_goose(Game& game, BugKind kind) {
    Bug bug;
    bug.kind = kind;
    bug.x = 244;
    bug.y = game.goose_y;
    bug.base_y = game.goose_y;
    game.bugs.push_back(bug);
}

}  // namespace tarvolin::testing
