#include "sim/flight_end.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "sim/effects.h"
#include "sim/route.h"

namespace tarvolin {

namespace {
constexpr Colour kBonusColour{1, 0.8f, 0, 1};
constexpr float kBonusLife = 2.0f;
constexpr std::uint32_t kPointsPerStamina = 5;

std::string bonus_text(std::uint32_t bonus) {
    constexpr std::string_view kSuffix = " stamina bonus";
    std::string text = "+";
    // One allocation: the digits of any bonus fit in the string's own buffer.
    text.reserve(1 + std::numeric_limits<std::uint32_t>::digits10 + 1 + kSuffix.size());
    text += std::to_string(bonus);
    text += kSuffix;
    return text;
}
}  // namespace

std::uint32_t arrival_bonus(float stamina) {
    // std::lround rounds halves away from zero: 42.5 stamina is worth 43 points' share.
    const long whole = std::lround(std::clamp(stamina, 0.0f, kFullStamina));
    return kPointsPerStamina * static_cast<std::uint32_t>(whole);
}

bool shows_new_best(const Game& game) {
    // After the end of a flight the best already counts this score, so the score is at the best
    // exactly when it set it or equalled it; an empty flight never counts.
    return game.score != 0 && game.score >= game.best_score;
}

void end_flight_tired(Game& game) {
    game.stamina = 0;
    game.best_score = std::max(game.best_score, game.score);
    game.phase = Phase::Tired;
    game.phase_time = 0;
    record_event(game, {.kind = EventKind::TooTired});
}

void end_flight_arrived(Game& game) {
    game.miles = kRouteMiles;
    const std::uint32_t bonus = arrival_bonus(game.stamina);
    game.score += bonus;
    add_popup(game, bonus_text(bonus), {270, game.goose_y - 40}, kBonusColour, kBonusLife);
    game.best_score = std::max(game.best_score, game.score);
    game.phase = Phase::Arrived;
    game.phase_time = 0;
    record_event(game,
                 {.kind = EventKind::Arrived, .record = shows_new_best(game), .points = bonus});
}

}  // namespace tarvolin
