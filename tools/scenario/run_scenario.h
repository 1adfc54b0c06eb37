#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>
#include "common/expected.h"

#include "scenario_script.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

// Writes the game's current frame to a picture file, or says why it could not. Kept as a callback
// so the runner's core needs no renderer.
using ShotWriter = std::function<expected<void, std::string>(const Game&, const std::string&)>;

// Runs the commands on the game in order, writing one JSON line per print and handing every shot
// to `shot`. Stops at the first shot that fails (or any shot when there is no writer) and returns
// the reason with its script line.
expected<void, std::string> run_scenario(const std::vector<ScenarioCommand>& commands, Game& game,
                                         Rng& rng, std::ostream& out, const ShotWriter& shot = {});

}  // namespace tarvolin
