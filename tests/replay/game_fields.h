/*
 * Flattens a game into a stream of named values: single fields first, then the entries of each
 * list, then the looks of the obstacles. The walk keeps no state and only reads the game; what
 * becomes of a value is up to the visitor, whose number overload is picked at compile time from
 * the argument's type. Names and order are part of what the visitor receives, so renaming or
 * moving a field here can change a digest though the game plays the same.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sim/game.h"

// One walk over every field of the game, in a fixed order, for the readable dump that tests
// compare and for the replay's digest: a field added here reaches both.
namespace tarvolin::testing {

// The visitor offers record(name) at the start of each list entry, and number(name, value) for
// floats and unsigned integers and text(name, value) for text.
template <typename Visitor>
void visit_colour(const Colour& c, Visitor& v) {
    v.number("r", c.r);
    v.number("g", c.g);
    v.number("b", c.b);
    v.number("a", c.a);
}

template <typename Visitor>
void visit_game(const Game& g, Visitor& v) {
    // The enumerator's number is what gets recorded, so reordering the phases shows up as a change
    // too.
    v.number("phase", static_cast<std::uint64_t>(g.phase));
    v.number("phase_time", g.phase_time);
    v.number("clock", g.clock);
    v.number("goose_y", g.goose_y);
    v.number("goose_vy", g.goose_vy);
    v.number("wing_phase", g.wing_phase);
    v.number("stamina", g.stamina);
    v.number("miles", g.miles);
    v.text("region", g.region_name);
    v.number("banner_time", g.banner_time);
    v.number("scroll", g.scroll);
    v.number("score", g.score);
    v.number("best_score", g.best_score);
    v.number("bugs_caught", g.bugs_caught);
    v.number("combo", g.combo);
    v.number("best_combo", g.best_combo);
    v.number("combo_timer", g.combo_timer);
    v.number("crashes", g.crashes);
    v.number("immunity", g.immunity);
    v.number("flash", g.flash);
    v.number("bug_timer", g.bug_timer);
    v.number("plane_timer", g.plane_timer);
    v.number("building_gap", g.building_gap);
    v.number("kite_gap", g.kite_gap);
    // No entry count is written: the record before each entry marks where it begins, and an empty
    // list leaves nothing.
    for (const Bug& b : g.bugs) {
        v.record("bug");
        v.number("x", b.x);
        v.number("y", b.y);
        v.number("base_y", b.base_y);
        v.number("age", b.age);
        v.number("wave_phase", b.wave_phase);
        v.number("kind", static_cast<std::uint64_t>(b.kind));
    }
    for (const Obstacle& o : g.obstacles) {
        v.record("obstacle");
        v.number("kind", static_cast<std::uint64_t>(o.kind));
        v.number("variant", o.variant);
        v.number("x", o.x);
        v.number("y", o.y);
        v.number("speed", o.speed);
        v.number("sway_phase", o.sway_phase);
    }
    for (const Popup& p : g.popups) {
        v.record("popup");
        v.text("text", p.text);
        v.number("x", p.x);
        v.number("y", p.y);
        visit_colour(p.colour, v);
        v.number("life", p.life);
        v.number("max_life", p.max_life);
    }
    for (const Particle& p : g.particles) {
        v.record("particle");
        visit_colour(p.colour, v);
        v.number("x", p.x);
        v.number("y", p.y);
        v.number("vx", p.vx);
        v.number("vy", p.vy);
        v.number("life", p.life);
        v.number("radius", p.radius);
    }
    for (const Cloud& c : g.clouds) {
        v.record("cloud");
        v.number("x", c.x);
        v.number("y", c.y);
        v.number("variant", c.variant);
        v.number("scale", c.scale);
        v.number("drift", c.drift);
    }
    const std::vector<SpriteVariant>* lists[] = {&g.variants.buildings, &g.variants.planes,
                                                 &g.variants.kites};
    for (const auto* list : lists) {
        // Written once per list, even an empty one, so a look that moves from buildings to planes
        // still changes the stream.
        v.record("looks");
        for (const SpriteVariant& look : *list) {
            // The casts settle on the 64-bit overload whatever the source's integer type.
            v.number("w", static_cast<std::uint64_t>(look.width));
            v.number("h", static_cast<std::uint64_t>(look.height));
            // Only the mask's length goes in, 0 for a look without one: a masked look of 2 by 2
            // gives 4.
            v.number("mask", static_cast<std::uint64_t>(look.opaque ? look.opaque->size() : 0u));
        }
    }
}

}  // namespace tarvolin::testing
