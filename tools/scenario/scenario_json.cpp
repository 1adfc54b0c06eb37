/*
 * Builds one line of JSON by hand from the game state. game_json opens the object with the phase,
 * and every later member brings its own leading comma, so the phase must stay first. Texts pass
 * through json_string, whose escapes keep a line break in a text from splitting the output line.
 */
#include "scenario_json.h"

#include <charconv>
#include <cstdio>

namespace tarvolin {

namespace {
// Shortest text that reads back as the same float, so equal output means equal state.
void field(std::string& out, const char* name, float value) {
    // Even a long value such as -1.17549435e-38 takes 15 characters, so 32 are enough. to_chars
    // writes no terminating zero, which is why the text is appended by its end pointer.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out += ",\"";
    out += name;
    out += "\":";
    out.append(buffer, end);
}

void field(std::string& out, const char* name, std::size_t value) {
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

// Without this overload a std::uint32_t could convert equally well to float or to a wider
// std::size_t, and the call would be ambiguous.
void field(std::string& out, const char* name, std::uint32_t value) {
    field(out, name, static_cast<std::size_t>(value));
}
}  // namespace

const char* phase_name(Phase phase) {
    switch (phase) {
        case Phase::Title:
            return "Title";
        case Phase::Flying:
            return "Flying";
        case Phase::Paused:
            return "Paused";
        case Phase::Tired:
            return "Tired";
        case Phase::Arrived:
            return "Arrived";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new phase has no name here.
    return "Unknown";
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string game_json(const Game& game) {
    std::string out = "{\"phase\":";
    out += json_string(phase_name(game.phase));
    field(out, "phase_time", game.phase_time);
    field(out, "clock", game.clock);
    field(out, "goose_y", game.goose_y);
    field(out, "goose_vy", game.goose_vy);
    field(out, "stamina", game.stamina);
    field(out, "miles", game.miles);
    out += ",\"region_name\":" + json_string(game.region_name);
    field(out, "banner_time", game.banner_time);
    field(out, "scroll", game.scroll);
    field(out, "score", game.score);
    field(out, "best_score", game.best_score);
    field(out, "bugs_caught", game.bugs_caught);
    field(out, "combo", game.combo);
    field(out, "best_combo", game.best_combo);
    field(out, "combo_timer", game.combo_timer);
    field(out, "crashes", game.crashes);
    field(out, "immunity", game.immunity);
    field(out, "flash", game.flash);
    field(out, "bug_timer", game.bug_timer);
    field(out, "plane_timer", game.plane_timer);
    field(out, "building_gap", game.building_gap);
    field(out, "kite_gap", game.kite_gap);
    field(out, "bugs", game.bugs.size());
    field(out, "obstacles", game.obstacles.size());
    field(out, "popups", game.popups.size());
    field(out, "particles", game.particles.size());
    out += ",\"popup_texts\":[";
    // The array has as many entries as the popups count above, and no popups give an empty pair of
    // brackets.
    for (std::size_t i = 0; i < game.popups.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += json_string(game.popups[i].text);
    }
    out += "]}";
    return out;
}

}  // namespace tarvolin
