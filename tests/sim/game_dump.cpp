#include "game_dump.h"

#include <concepts>
#include <cstdio>

namespace tarvolin::testing {

namespace {
void put(std::string& out, const char* name, float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %s=%a", name, static_cast<double>(value));
    out += buffer;
}
template <std::unsigned_integral T>
void put(std::string& out, const char* name, T value) {
    out += ' ';
    out += name;
    out += '=';
    out += std::to_string(value);
}
void put(std::string& out, const Colour& c) {
    put(out, "r", c.r);
    put(out, "g", c.g);
    put(out, "b", c.b);
    put(out, "a", c.a);
}
}  // namespace

std::string dump(const Game& g) {
    std::string out;
    put(out, "phase", static_cast<std::uint64_t>(g.phase));
    put(out, "phase_time", g.phase_time);
    put(out, "clock", g.clock);
    put(out, "goose_y", g.goose_y);
    put(out, "goose_vy", g.goose_vy);
    put(out, "wing_phase", g.wing_phase);
    put(out, "stamina", g.stamina);
    put(out, "miles", g.miles);
    out += " region=" + std::string(g.region_name);
    put(out, "banner_time", g.banner_time);
    put(out, "scroll", g.scroll);
    put(out, "score", g.score);
    put(out, "best_score", g.best_score);
    put(out, "bugs_caught", g.bugs_caught);
    put(out, "combo", g.combo);
    put(out, "best_combo", g.best_combo);
    put(out, "combo_timer", g.combo_timer);
    put(out, "crashes", g.crashes);
    put(out, "immunity", g.immunity);
    put(out, "flash", g.flash);
    put(out, "bug_timer", g.bug_timer);
    put(out, "plane_timer", g.plane_timer);
    put(out, "building_gap", g.building_gap);
    put(out, "kite_gap", g.kite_gap);
    for (const Bug& b : g.bugs) {
        out += "\n bug";
        put(out, "x", b.x);
        put(out, "y", b.y);
        put(out, "base_y", b.base_y);
        put(out, "age", b.age);
        put(out, "wave_phase", b.wave_phase);
        put(out, "kind", static_cast<std::uint64_t>(b.kind));
    }
    for (const Obstacle& o : g.obstacles) {
        out += "\n obstacle";
        put(out, "kind", static_cast<std::uint64_t>(o.kind));
        put(out, "variant", o.variant);
        put(out, "x", o.x);
        put(out, "y", o.y);
        put(out, "speed", o.speed);
        put(out, "sway_phase", o.sway_phase);
    }
    for (const Popup& p : g.popups) {
        out += "\n popup " + p.text;
        put(out, "x", p.x);
        put(out, "y", p.y);
        put(out, p.colour);
        put(out, "life", p.life);
        put(out, "max_life", p.max_life);
    }
    for (const Particle& p : g.particles) {
        out += "\n particle";
        put(out, p.colour);
        put(out, "x", p.x);
        put(out, "y", p.y);
        put(out, "vx", p.vx);
        put(out, "vy", p.vy);
        put(out, "life", p.life);
        put(out, "radius", p.radius);
    }
    for (const Cloud& c : g.clouds) {
        out += "\n cloud";
        put(out, "x", c.x);
        put(out, "y", c.y);
        put(out, "variant", c.variant);
        put(out, "scale", c.scale);
        put(out, "drift", c.drift);
    }
    const std::vector<SpriteVariant>* lists[] = {&g.variants.buildings, &g.variants.planes,
                                                 &g.variants.kites};
    for (const auto* list : lists) {
        out += "\n looks";
        for (const SpriteVariant& v : *list) {
            put(out, "w", v.width);
            put(out, "h", v.height);
            put(out, "mask", v.opaque ? v.opaque->size() : 0u);
        }
    }
    return out;
}

}  // namespace tarvolin::testing
