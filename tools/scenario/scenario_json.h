#pragma once

#include <string>
#include <string_view>

#include "sim/game.h"

namespace tarvolin {

const char* phase_name(Phase phase);
// The text as a JSON string literal, quotes included.
std::string json_string(std::string_view text);
// The state a scenario prints: the counters, timers and list sizes, and the popup texts.
std::string game_json(const Game& game);

}  // namespace tarvolin
