/*
 * Plays a parsed script on one game, passing the same Rng to every frame update. Prints and shots
 * see the game as the commands before them left it, and lines already printed stay in the stream
 * when a later shot ends the run.
 */
#include "run_scenario.h"

#include "autopilot.h"
#include "scenario_json.h"
#include "sim/update_game.h"

namespace tarvolin {

expected<void, std::string> run_scenario(const std::vector<ScenarioCommand>& commands, Game& game,
                                         Rng& rng, std::ostream& out, const ShotWriter& shot) {
    for (const ScenarioCommand& command : commands) {
        switch (command.kind) {
            case ScenarioCommand::Kind::Print:
                out << game_json(game) << '\n';
                break;
            case ScenarioCommand::Kind::Frames:
                for (long i = 0; i < command.count; ++i) {
                    update_game(game, command.dt, command.input, rng);
                }
                break;
            case ScenarioCommand::Kind::Autopilot:
                for (long i = 0; i < command.count; ++i) {
                    // The autopilot is asked again before each frame because the game has changed
                    // since the last one; a Frames command repeats one fixed input.
                    update_game(game, command.dt, autopilot(game), rng);
                }
                break;
            case ScenarioCommand::Kind::Shot: {
                const std::string where = "line " + std::to_string(command.line) + ": ";
                // Calling an empty std::function would throw, so a missing writer is turned into
                // an ordinary error first.
                if (!shot) {
                    return unexpected(where + "no screenshot writer for " + command.path);
                }
                if (auto written = shot(game, command.path); !written) {
                    return unexpected(where + written.error());
                }
                break;
            }
        }
    }
    return {};
}

}  // namespace tarvolin
