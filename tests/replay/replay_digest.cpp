// Prints the replay's digest and what the course came to, for the pinned value in the tests and
// for the browser build, which runs this same program compiled by emcc.
//   replay_digest              the digest and a summary of the course
//   replay_digest frames       after each frame, its number and the digest of the game
//   replay_digest fields N     every field of the game after frame N
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay.h"

int main(int argc, char** argv) {
    using namespace tarvolin::testing;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frames") {
        run_replay([](int frame, const tarvolin::Game& game) {
            std::printf("%d %016" PRIx64 "\n", frame, game_digest(game));
        });
        return 0;
    }
    if (mode == "fields" && argc > 2) {
        const int wanted = std::atoi(argv[2]);
        run_replay([wanted](int frame, const tarvolin::Game& game) {
            if (frame == wanted) {
                std::fputs(game_fields_text(game).c_str(), stdout);
            }
        });
        return 0;
    }
    if (!mode.empty()) {
        std::fputs("usage: replay_digest [frames | fields N]\n", stderr);
        return 2;
    }
    const ReplayResult result = run_replay();
    std::printf("digest %016" PRIx64 "\n", result.digest);
    std::printf("flights %d arrivals %d score %u best %u miles %.2f\n", result.flights,
                result.arrivals, result.game.score, result.game.best_score,
                static_cast<double>(result.game.miles));
    return 0;
}
