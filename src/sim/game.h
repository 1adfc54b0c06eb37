#pragma once

#include <array>
#include <cstdint>
#include <span>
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

// What can happen in one frame, as the rules saw it. Sound (and anything else that reacts to a
// moment rather than to a state) reads these instead of guessing from the state afterwards.
enum class EventKind : std::uint8_t {
    TookOff,        // the click on the title that starts the first flight
    Caught,         // one insect eaten
    Crashed,        // the goose hit an obstacle
    EnteredRegion,  // the miles crossed into the next region of the route
    TooTired,       // the flight ended on the ground
    Arrived,        // the flight reached the end of the route
    Paused,
    Resumed,
    NewFlight,  // the click on the end screen that starts another flight
};

// One thing that happened. Only the fields its kind names mean anything.
struct GameEvent {
    EventKind kind = EventKind::TookOff;
    BugKind bug = BugKind::Gnat;                     // Caught
    ObstacleKind obstacle = ObstacleKind::Building;  // Crashed
    // Crashed: the crash took the last of the stamina, so the flight ends tired in this frame.
    bool tired = false;
    // Arrived: the end screen shows "New best score!" for this flight.
    bool record = false;
    std::uint32_t points = 0;      // Caught: the insect's own worth; Arrived: the stamina bonus
    std::uint32_t multiplier = 0;  // Caught: the combo multiplier the catch was paid at, 1 to 5
    std::string_view region{};     // EnteredRegion: the route table's constant name

    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// The events of the current frame, in the order the steps made them. Fixed room, so recording
// never allocates: a frame holds a take-off or a pause, or a handful of catches, a crash, a region
// and an ending. Should more ever come at once the rest are dropped; they could not be told apart
// by ear anyway.
struct FrameEvents {
    static constexpr std::size_t kCapacity = 32;
    std::array<GameEvent, kCapacity> slots{};
    std::size_t count = 0;

    std::span<const GameEvent> list() const { return {slots.data(), count}; }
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

    // What happened in the latest update: emptied as each update begins, filled by its steps.
    // Not part of the course: nothing in the rules reads it back.
    FrameEvents events;
};

// A fresh game on the title screen; draws the six clouds from the generator.
Game new_game(Rng& rng);
// Resets the per-flight fields in place; the best score, clouds, scroll, clock and looks stay.
void start_flight(Game& game);
// Adds an event to the frame's record.
void record_event(Game& game, const GameEvent& event);
// The mouse cursor shows everywhere but in flight.
bool cursor_visible(const Game& game);

}  // namespace tarvolin
