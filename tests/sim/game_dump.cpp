/*
 * Turns a game into text by passing a visitor through visit_game, which decides the fields and
 * their order.
 */
#include "game_dump.h"

#include <cstdio>
#include <string_view>

#include "game_fields.h"

namespace tarvolin::testing {

namespace {
struct TextVisitor {
    std::string out;

    void record(std::string_view name) {
        out += "\n ";
        out += name;
    }
    void number(std::string_view name, float value) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "=%a", static_cast<double>(value));
        label(name);
        // Skips the '=' in the buffer, because label has already written one.
        out += buffer + 1;
    }
    void number(std::string_view name, std::uint64_t value) {
        label(name);
        out += std::to_string(value);
    }
    // Without this overload a 32-bit argument would be ambiguous, converting equally well to float
    // and to 64 bits.
    void number(std::string_view name, std::uint32_t value) {
        number(name, static_cast<std::uint64_t>(value));
    }
    void text(std::string_view name, std::string_view value) {
        label(name);
        out += value;
    }
    void label(std::string_view name) {
        out += ' ';
        out += name;
        out += '=';
    }
};
}  // namespace

std::string dump(const Game& game) {
    TextVisitor visitor;
    visit_game(game, visitor);
    return visitor.out;
}

}  // namespace tarvolin::testing
