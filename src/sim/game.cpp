/*
 * Sets up the game state, resets it for a flight and records the frame's events. start_flight
 * works in place on the value new_game built, so whatever it does not assign carries over from the
 * title or the previous flight.
 */
#include "sim/game.h"

#include "sim/route.h"
#include "sim/world_scroll.h"

namespace tarvolin {

Game new_game(Rng& rng) {
    Game game;
    game.region_name = route.front().name;
    game.variants = builtin_variants();
    game.clouds.reserve(kCloudCount);
    for (int i = 0; i < kCloudCount; ++i) {
        Cloud cloud;
        cloud.x = 200.0f * static_cast<float>(i);
        roll_cloud(cloud, rng);
        game.clouds.push_back(cloud);
    }
    return game;
}

void start_flight(Game& game) {
    game.phase = Phase::Flying;
    game.phase_time = 0;
    // The height is not reset, so the flight starts from wherever the goose already is.
    game.goose_vy = 0;
    game.stamina = kFullStamina;
    game.miles = 0;
    game.region_name = route.front().name;
    game.banner_time = 0;
    game.score = 0;
    game.bugs_caught = 0;
    game.combo = 0;
    game.best_combo = 0;
    game.combo_timer = 0;
    game.crashes = 0;
    game.immunity = 0;
    game.flash = 0;
    game.bug_timer = 0.8f;
    game.plane_timer = 1.5f;
    // A gap of zero lets the first spawn step inside a stretch place an obstacle at once.
    game.building_gap = 0;
    game.kite_gap = 0;
    // clear() keeps the capacity, so a new flight does not allocate the lists again.
    game.bugs.clear();
    game.obstacles.clear();
    game.popups.clear();
    game.particles.clear();
}

void record_event(Game& game, const GameEvent& event) {
    FrameEvents& events = game.events;
    if (events.count < FrameEvents::kCapacity) {
        events.slots[events.count++] = event;
    }
}

bool cursor_visible(const Game& game) {
    return game.phase != Phase::Flying;
}

}  // namespace tarvolin
