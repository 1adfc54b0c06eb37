/*
 * Advances the game one frame by handing it to the step for its current phase: title, flight or
 * end screen. update_game empties the event list, moves the clocks on, settles pausing, runs one
 * step and then ages the effects and the countdown timers. The steps change the shared Game and
 * record events in it, so a caller has to read those before the next call.
 */
#include "sim/update_game.h"

#include <algorithm>

#include "sim/bugs.h"
#include "sim/effects.h"
#include "sim/flight_end.h"
#include "sim/goose.h"
#include "sim/obstacles.h"
#include "sim/route.h"
#include "sim/world_scroll.h"

namespace tarvolin {

namespace {
void pause(Game& game) {
    game.phase = Phase::Paused;
    game.phase_time = 0;
    record_event(game, {.kind = EventKind::Paused});
}

void resume(Game& game) {
    game.phase = Phase::Flying;
    // phase_time kept running during the pause, so it starts again from zero.
    game.phase_time = 0;
    record_event(game, {.kind = EventKind::Resumed});
}

void title_step(Game& game, float dt, bool click, Rng& rng) {
    scroll_world(game, dt, kTitleWorldSpeed, rng);
    title_goose(game);
    beat_wings(game, dt);
    if (click) {
        start_flight(game);
        record_event(game, {.kind = EventKind::TookOff});
    }
}

void end_step(Game& game, float dt, bool click, Rng& rng) {
    const float speed = game.phase == Phase::Tired ? kTiredWorldSpeed : kArrivedWorldSpeed;
    scroll_world(game, dt, speed, rng);
    if (game.phase == Phase::Tired) {
        tired_goose(game, dt);
    } else {
        arrived_goose(game, dt);
    }
    beat_wings(game, dt);
    drift_bugs(game, dt, speed);
    drift_obstacles(game, dt, speed);
    // phase_time already includes this frame's dt, and a click at exactly kRestartDelay is still
    // too early.
    if (click && game.phase_time > kRestartDelay) {
        start_flight(game);
        record_event(game, {.kind = EventKind::NewFlight});
    }
}

// One frame of flight. Each step sees what the steps before it did in this frame.
void flying_step(Game& game, float dt, float steer_y, Rng& rng) {
    // Both come from the miles before this frame's advance, so every step below works with the
    // same speed; at mile 750 progress is 0.5 and speed is 260 + 220 * 0.5 = 370.
    const float progress = route_progress(game.miles);
    const float speed = world_speed(game.miles);
    scroll_world(game, dt, speed, rng);
    steer_goose(game, dt, steer_y);
    beat_wings(game, dt);
    spawn_bugs(game, dt, rng);
    catch_bugs(game, dt, speed, rng);
    spawn_obstacles(game, dt, speed, rng);
    move_obstacles(game, dt, speed);
    test_crash(game, rng);
    drain_stamina(game, dt, progress);
    expire_combo(game, dt);
    advance_miles(game, dt, speed);
    // Running out of stamina wins over arriving in the same frame.
    if (game.stamina <= 0) {
        end_flight_tired(game);
    } else if (game.miles >= kRouteMiles) {
        end_flight_arrived(game);
    }
}

void count_down(float& timer, float dt) {
    // Stops at zero: 0.02 s left and a 0.05 s frame give 0, not -0.03.
    timer = std::max(timer - dt, 0.0f);
}
}  // namespace

void update_game(Game& game, float dt, const FrameInput& input, Rng& rng) {
    game.events.count = 0;
    game.phase_time += dt;
    game.clock += dt;

    const Phase phase = game.phase;
    if (phase == Phase::Paused) {
        if (input.pause || input.click) {
            resume(game);
        }
        return;  // a paused world stands still
    }
    if (phase == Phase::Flying && input.pause) {
        pause(game);
        // Returning here skips the step and the timers, so immunity, flash and banner lose no time
        // to a pause.
        return;
    }

    switch (phase) {
        case Phase::Title:
            title_step(game, dt, input.click, rng);
            break;
        case Phase::Flying:
            flying_step(game, dt, input.steer_y, rng);  // a click in flight means nothing
            break;
        case Phase::Tired:
        case Phase::Arrived:
            end_step(game, dt, input.click, rng);
            break;
        case Phase::Paused:
            break;
    }

    step_effects(game, dt);
    count_down(game.immunity, dt);
    count_down(game.flash, dt);
    count_down(game.banner_time, dt);
}

}  // namespace tarvolin
