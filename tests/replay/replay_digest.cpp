// Prints the replay's digest and what the course came to, for the pinned value in the tests and
// for the browser build, which runs this same program compiled by emcc.
#include <cinttypes>
#include <cstdio>

#include "replay.h"

int main() {
    const tarvolin::testing::ReplayResult result = tarvolin::testing::run_replay();
    std::printf("digest %016" PRIx64 "\n", result.digest);
    std::printf("flights %d arrivals %d score %u best %u miles %.2f\n", result.flights,
                result.arrivals, result.game.score, result.game.best_score,
                static_cast<double>(result.game.miles));
    return 0;
}
