/*
 * Plays the scripted course and boils it down to one number. On each frame run_replay asks
 * scripted_input for a move based on the game as it stands, lets update_game advance it, counts
 * flights and arrivals from the change of phase, and at intervals hashes the whole game. Two
 * visitors take their values from visit_game: DigestVisitor folds them into a hash, FieldsText
 * writes them as lines.
 */
#include "replay.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/window_size.h"
#include "game_fields.h"
#include "sim/random.h"
#include "sim/update_game.h"

namespace tarvolin::testing {

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

struct DigestVisitor {
    std::uint64_t hash = kFnvOffset;

    // Xor before multiply is the FNV-1a order; the product wraps modulo 2^64, which unsigned
    // arithmetic defines.
    void byte(std::uint8_t b) {
        hash ^= b;
        hash *= kFnvPrime;
    }
    // Shifting takes the lowest byte first on any machine, so the digest does not depend on byte
    // order.
    void bytes_of(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            byte(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void word(std::string_view name) {
        for (const char c : name) {
            byte(static_cast<std::uint8_t>(c));
        }
        // The closing zero keeps neighbours apart: without it "ab", "c" would hash like "a", "bc".
        byte(0);
    }
    void record(std::string_view name) { word(name); }
    void number(std::string_view name, float value) {
        word(name);
        std::uint32_t bits = 0;  // std::memcpy: the browser build's library has no bit_cast
        std::memcpy(&bits, &value, sizeof bits);
        // Hashing bits makes even a last-bit rounding difference count.
        bytes_of(bits, 4);
    }
    void number(std::string_view name, std::uint64_t value) {
        word(name);
        bytes_of(value, 8);
    }
    void number(std::string_view name, std::uint32_t value) {
        number(name, static_cast<std::uint64_t>(value));
    }
    void text(std::string_view name, std::string_view value) {
        word(name);
        word(value);
    }
};

// Up and down between 40 and 600 over `period` frames, in straight lines.
int triangle(int frame, int period) {
    const int half = period / 2;
    const int step = frame % period;
    const int rise = step < half ? step : period - step;
    // Multiplying before dividing keeps the slope in whole numbers: with period 94, step 10 gives
    // 40 + 5600 / 47 = 159.
    return 40 + rise * 560 / half;
}

}  // namespace

FrameInput scripted_input(const Game& game, int frame) {
    FrameInput input;
    // Two sweeps of different lengths, so the goose visits every height at many speeds.
    input.steer_y = static_cast<float>((triangle(frame, 94) + triangle(frame, 350)) / 2);
    float nearest = kWindowWidth;
    for (const Bug& bug : game.bugs) {
        // Strict on both sides: an insect level with the goose or at the window's right edge is
        // ignored, and of two at the same x the first listed wins.
        if (bug.x > kGooseX && bug.x < nearest) {
            nearest = bug.x;
            input.steer_y = bug.y;
        }
    }
    // Frames 5, 45, 85 and so on; the pause at frame 300 meets its next click at 325.
    input.click = frame % 40 == 5;
    // Once P's and once Space's frames, both a pause to the rules.
    input.pause = frame % 997 == 300 || frame % 1499 == 700;
    return input;
}

namespace {
struct FieldsText {
    std::string out;
    void record(std::string_view name) {
        out += "[";
        out += name;
        out += "]\n";
    }
    void line(std::string_view name, const std::string& value) {
        out += name;
        out += "=";
        out += value;
        out += "\n";
    }
    void number(std::string_view name, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char buffer[64];
        // Nine significant digits identify a float exactly; 1.0 reads "3f800000 (1)".
        std::snprintf(buffer, sizeof buffer, "%08x (%.9g)", static_cast<unsigned>(bits),
                      static_cast<double>(value));
        line(name, buffer);
    }
    void number(std::string_view name, std::uint64_t value) { line(name, std::to_string(value)); }
    void number(std::string_view name, std::uint32_t value) { line(name, std::to_string(value)); }
    void text(std::string_view name, std::string_view value) { line(name, std::string(value)); }
};
}  // namespace

std::string game_fields_text(const Game& game) {
    FieldsText visitor;
    visit_game(game, visitor);
    return visitor.out;
}

std::uint64_t game_digest(const Game& game) {
    DigestVisitor visitor;
    visit_game(game, visitor);
    return visitor.hash;
}

ReplayResult run_replay(const std::function<void(int frame, const Game&)>& after_frame) {
    ReplayResult result;
    Rng rng = make_rng(kReplaySeed);
    result.game = new_game(rng);
    DigestVisitor running;
    for (int frame = 0; frame < kReplayFrames; ++frame) {
        // Read before the update, which changes the game in place.
        const Phase before = result.game.phase;
        update_game(result.game, kReplayFrameTime, scripted_input(result.game, frame), rng);
        const Phase after = result.game.phase;
        // Leaving a pause resumes the same flight, so it is not counted again.
        if (after == Phase::Flying && before != Phase::Flying && before != Phase::Paused) {
            ++result.flights;
        }
        if (after == Phase::Arrived && before != Phase::Arrived) {
            ++result.arrivals;
        }
        // Calling an empty std::function would throw.
        if (after_frame) {
            after_frame(frame, result.game);
        }
        // Frame 5999 meets both conditions but is hashed once, so 6000 frames feed 12 digests into
        // the running hash.
        if ((frame + 1) % 500 == 0 || frame + 1 == kReplayFrames) {
            running.number("digest", game_digest(result.game));
        }
    }
    result.digest = running.hash;
    return result;
}

}  // namespace tarvolin::testing
