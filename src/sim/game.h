#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/geometry.h"
#include "sim/random.h"
#include "sim/sprite_variant.h"

namespace tarvolin {

enum class Phase : std::uint8_t { Title, Flying, Paused, Tired, Arrived };
enum class BugKind : std::uint8_t { Gnat, Beetle, Dragonfly, Firefly };
enum class ObstacleKind : std::uint8_t { Building, Plane, Kite };

inline constexpr int kBugKindCount = 4;

struct Bug {
    float x = 0;
    float y = 0;
    float base_y = 0;
    float age = 0;
    float wave_phase = 0;
    BugKind kind = BugKind::Gnat;
};

struct Obstacle {
    ObstacleKind kind = ObstacleKind::Building;
    std::uint32_t variant = 0;
    float x = 0;  // left edge
    float y = 0;  // top edge
    float speed = 0;
    float sway_phase = 0;
};

struct Popup {
    std::string text;
    float x = 0;
    float y = 0;
    Colour colour;
    float life = 0;
    float max_life = 0;
};

struct Particle {
    Colour colour;
    float x = 0;
    float y = 0;
    float vx = 0;
    float vy = 0;
    float life = 0;
    float radius = 0;
};

struct Cloud {
    float x = 0;  // left side
    float y = 0;  // vertical centre
    std::uint32_t variant = 0;
    float scale = 1;
    float drift = 0;  // fraction of the world speed
};

inline constexpr int kCloudCount = 6;
// The pictures a cloud may wear.
inline constexpr std::uint32_t kCloudLooks = 3;
inline constexpr float kGooseX = 230;
// Stamina runs from 0, worn out, to this.
inline constexpr float kFullStamina = 100;

// The whole state of the game, one value for the whole run.
struct Game {
    Phase phase = Phase::Title;
    float phase_time = 0;
    float clock = 0;

    float goose_y = 288;
    float goose_vy = 0;
    float wing_phase = 0;
    float stamina = kFullStamina;

    float miles = 0;
    std::string_view region_name;  // points at the route table's constant text
    float banner_time = 0;
    float scroll = 0;

    std::uint32_t score = 0;
    std::uint32_t best_score = 0;
    std::uint32_t bugs_caught = 0;
    std::uint32_t combo = 0;
    std::uint32_t best_combo = 0;
    float combo_timer = 0;
    std::uint32_t crashes = 0;
    float immunity = 0;
    float flash = 0;

    float bug_timer = 1.0f;
    float plane_timer = 0;
    float building_gap = 0;
    float kite_gap = 0;

    std::vector<Bug> bugs;
    std::vector<Obstacle> obstacles;
    std::vector<Popup> popups;
    std::vector<Particle> particles;
    std::vector<Cloud> clouds;
    VariantLists variants;
};

// A fresh game on the title screen; draws the six clouds from the generator.
Game new_game(Rng& rng);
// Resets the per-flight fields in place; the best score, clouds, scroll, clock and looks stay.
void start_flight(Game& game);
// The mouse cursor shows everywhere but in flight.
bool cursor_visible(const Game& game);

}  // namespace tarvolin
