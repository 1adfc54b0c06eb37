#pragma once

#include <ostream>
#include <vector>

#include "scenario_script.h"
#include "sim/game.h"
#include "sim/random.h"

namespace tarvolin {

// Runs the commands on the game in order, writing one JSON line per print.
void run_scenario(const std::vector<ScenarioCommand>& commands, Game& game, Rng& rng,
                  std::ostream& out);

}  // namespace tarvolin
