/*
 * Checks which events update_game leaves in game.events, one frame at a time. A scene takes a
 * fresh flight, changes a few fields through its prepare function, runs a single frame and
 * compares the recorded events with the expected ones, order included. Many scenes sit just short
 * of a border, a stamina limit or a best score, so a change to the frame length, the drain or the
 * rewards means working their numbers out again. The last test runs several frames on one game,
 * where events must not pile up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <span>
#include <vector>

#include "game_dump.h"
#include "insect_on_goose.h"
#include "sim/route.h"

namespace tarvolin {

// Readable failures: the kind by name and only the fields that kind carries.
void PrintTo(const GameEvent& e, std::ostream* out) {
    // The enum value is the index, so the names must stand in the enum's order and a new kind
    // needs its entry here. GoogleTest finds PrintTo through the namespace of GameEvent, which is
    // why it sits outside the unnamed namespace below.
    constexpr const char* kNames[] = {"TookOff", "Caught", "Crashed", "EnteredRegion", "TooTired",
                                      "Arrived", "Paused", "Resumed", "NewFlight"};
    *out << kNames[static_cast<int>(e.kind)];
    switch (e.kind) {
        case EventKind::Caught:
            *out << "{bug " << static_cast<int>(e.bug) << ", +" << e.points << " x" << e.multiplier
                 << "}";
            break;
        case EventKind::Crashed:
            *out << "{obstacle " << static_cast<int>(e.obstacle) << (e.tired ? ", tired}" : "}");
            break;
        case EventKind::EnteredRegion:
            *out << "{" << e.region << "}";
            break;
        case EventKind::Arrived:
            *out << "{bonus " << e.points << (e.record ? ", record}" : "}");
            break;
        // Kinds without fields of their own print as the bare name.
        default:
            break;
    }
}

namespace {

// At the start of a flight the goose covers about 6 miles a second (165 miles in 27 s in
// flight_test.cpp), so one frame is some 0.12 mile: enough to cross a border set 0.01 mile ahead.
constexpr float kDt = 0.02f;

// Points are the insect's own worth, not yet multiplied: a beetle as second catch is 3 with
// multiplier 2, not 6.
GameEvent caught(BugKind bug, std::uint32_t points, std::uint32_t multiplier) {
    return {.kind = EventKind::Caught, .bug = bug, .points = points, .multiplier = multiplier};
}
GameEvent crashed(ObstacleKind obstacle, bool tired) {
    return {.kind = EventKind::Crashed, .obstacle = obstacle, .tired = tired};
}
GameEvent entered(std::string_view region) {
    return {.kind = EventKind::EnteredRegion, .region = region};
}
// The initialisers follow the declaration order of GameEvent, as C++20 demands, so record comes
// before points although the parameters run the other way.
GameEvent arrived(std::uint32_t bonus, bool record) {
    return {.kind = EventKind::Arrived, .record = record, .points = bonus};
}
GameEvent only(EventKind kind) {
    return {.kind = kind};
}

// An obstacle of the kind (its first look) whose rectangle holds the goose's middle.
void obstacle_on_goose(Game& game, ObstacleKind kind) {
    // The goose's middle is at x 230, so it lies 30 px right of the left edge and 20 px below the
    // top. Obstacles move left during the frame, which only takes that left edge farther from the
    // goose.
    Obstacle o;
    o.kind = kind;
    o.x = 200;
    o.y = game.goose_y - 20;
    o.speed = kind == ObstacleKind::Plane ? 280 : 0;
    game.obstacles.push_back(o);
}

// The goose a little before a mile, already in the region that holds it.
void at_mile(Game& game, float miles) {
    // The name has to go with the miles: the arrival scenes expect no EnteredRegion, so the goose
    // must already count as being in the last region.
    game.miles = miles;
    game.region_name = region_at(miles);
}

void arriving(Game& game, std::uint32_t score, std::uint32_t best, float stamina) {
    at_mile(game, kRouteMiles - 0.01f);
    game.score = score;
    game.best_score = best;
    game.stamina = stamina;
}

// Input for one frame. The tests pass 288, the height a new game gives the goose, so steering does
// not carry it away from what a scene has placed there.
FrameInput held(float mouse_y, bool p = false, bool click = false) {
    FrameInput input;
    input.steer_y = mouse_y;
    input.pause = p;
    input.click = click;
    return input;
}

// One row of the table: what is used to name a failure, and prepare changes the game after the
// flight has started but before its only update.
struct Scene {
    const char* what;
    std::function<void(Game&)> prepare;  // from a flight's first frame, goose at y 288
    FrameInput input;
    std::vector<GameEvent> expected;
};

// One frame of each scene, from a fresh flight set up by hand, and the events it records in the
// order the frame's steps ran. The points are the kinds' own worth (gnat 1, beetle 3, dragonfly
// 5, firefly 10); the bonus is five points a whole stamina point left after the frame's drain
// (5.6 a second at the end of the route, 0.112 a frame here).
TEST(FrameEvents, EachFrameRecordsWhatItsStepsDidInStepOrder) {
    const FrameInput steady = held(288);
    const std::vector<Scene> scenes{
        {"a quiet frame", [](Game&) {}, steady, {}},
        {"a gnat starts a combo",
         [](Game& g) { testing::insect_on_goose(g, BugKind::Gnat); },
         steady,
         {caught(BugKind::Gnat, 1, 1)}},
        {"a beetle as the second catch of a combo",
         [](Game& g) {
             // One catch already made and time left on the combo, so the beetle counts as the
             // second and pays x2. The timer must be above one frame's 0.02 s for the combo to be
             // still running.
             g.combo = 1;
             g.combo_timer = 1;
             testing::insect_on_goose(g, BugKind::Beetle);
         },
         steady,
         {caught(BugKind::Beetle, 3, 2)}},
        {"a dragonfly at x4",
         [](Game& g) {
             g.combo = 3;
             g.combo_timer = 1;
             testing::insect_on_goose(g, BugKind::Dragonfly);
         },
         steady,
         {caught(BugKind::Dragonfly, 5, 4)}},
        {"a firefly well into a combo pays x5",
         [](Game& g) {
             // The eighth catch in a row would be x8 without a limit; the multiplier stops at 5.
             g.combo = 7;
             g.combo_timer = 1;
             testing::insect_on_goose(g, BugKind::Firefly);
         },
         steady,
         {caught(BugKind::Firefly, 10, 5)}},
        {"two insects in one frame, in list order",
         [](Game& g) {
             // The firefly is added first and caught first at x1, which makes the gnat the second
             // catch at x2. Swapping these lines would swap the multipliers as well as the events.
             testing::insect_on_goose(g, BugKind::Firefly);
             testing::insect_on_goose(g, BugKind::Gnat);
         },
         steady,
         {caught(BugKind::Firefly, 10, 1), caught(BugKind::Gnat, 1, 2)}},
        {"a crash into a building",
         [](Game& g) { obstacle_on_goose(g, ObstacleKind::Building); },
         steady,
         {crashed(ObstacleKind::Building, false)}},
        {"a crash into an airplane",
         [](Game& g) { obstacle_on_goose(g, ObstacleKind::Plane); },
         steady,
         {crashed(ObstacleKind::Plane, false)}},
        {"a crash into a kite",
         [](Game& g) { obstacle_on_goose(g, ObstacleKind::Kite); },
         steady,
         {crashed(ObstacleKind::Kite, false)}},
        {"a catch, then a crash that takes the last stamina and ends the flight",
         [](Game& g) {
             g.stamina = 12;  // + 6 for the gnat, - 20 for the crash
             testing::insect_on_goose(g, BugKind::Gnat);
             obstacle_on_goose(g, ObstacleKind::Building);
         },
         steady,
         {caught(BugKind::Gnat, 1, 1), crashed(ObstacleKind::Building, true),
          only(EventKind::TooTired)}},
        {"a crash that leaves a little stamina for the drain to take",
         [](Game& g) {
             // The crash takes 20 and leaves 0.05, so it is not marked tired; the frame's drain of
             // 0.112 then takes the rest. The expected events hold only while the crash comes
             // before the drain: the other way round, 19.938 would be left for the crash to use
             // up.
             g.stamina = 20.05f;
             obstacle_on_goose(g, ObstacleKind::Building);
         },
         steady,
         {crashed(ObstacleKind::Building, false), only(EventKind::TooTired)}},
        {"worn out", [](Game& g) { g.stamina = 0.05f; }, steady, {only(EventKind::TooTired)}},
        {"into Ontario", [](Game& g) { at_mile(g, 249.99f); }, steady, {entered("Ontario")}},
        {"into the Great Lakes",
         [](Game& g) { at_mile(g, 429.99f); },
         steady,
         {entered("Great Lakes")}},
        {"into Chicago", [](Game& g) { at_mile(g, 599.99f); }, steady, {entered("Chicago")}},
        {"into the Ohio Valley",
         [](Game& g) { at_mile(g, 799.99f); },
         steady,
         {entered("Ohio Valley")}},
        {"into Tennessee", [](Game& g) { at_mile(g, 1099.99f); }, steady, {entered("Tennessee")}},
        {"into the Gulf Coast",
         [](Game& g) { at_mile(g, 1349.99f); },
         steady,
         {entered("Gulf Coast")}},
        {"arrived with a new best (100 + a bonus of 100 beats 150)",
         [](Game& g) { arriving(g, 100, 150, 20.3f); },
         steady,
         {arrived(100, true)}},
        {"arrived level with the best, which the end screen calls a new best",
         [](Game& g) { arriving(g, 100, 200, 20.3f); },
         steady,
         {arrived(100, true)}},
        {"arrived one point short of the best",
         [](Game& g) { arriving(g, 100, 201, 20.3f); },
         steady,
         {arrived(100, false)}},
        {"arrived with nothing: no record even at a best of 0",
         [](Game& g) { arriving(g, 0, 0, 0.4f); },
         steady,
         {arrived(0, false)}},
        {"worn out on the last mile: no arrival",
         [](Game& g) { arriving(g, 100, 0, 0.05f); },
         steady,
         {only(EventKind::TooTired)}},
        {"paused", [](Game&) {}, held(288, true), {only(EventKind::Paused)}},
        {"resumed",
         [](Game& g) { g.phase = Phase::Paused; },
         held(288, true),
         {only(EventKind::Resumed)}},
        {"a paused frame", [](Game& g) { g.phase = Phase::Paused; }, steady, {}},
        {"took off from the title",
         [](Game& g) { g.phase = Phase::Title; },
         held(288, false, true),
         {only(EventKind::TookOff)}},
        {"a new flight from the end screen",
         [](Game& g) {
             // At 0.9 s the end screen accepts a click; at the 0.5 s of the next scene it still
             // ignores one. The two scenes also cover both ways a flight can end.
             g.phase = Phase::Arrived;
             g.phase_time = 0.9f;
         },
         held(288, false, true),
         {only(EventKind::NewFlight)}},
        {"a click too early on the end screen",
         [](Game& g) {
             g.phase = Phase::Tired;
             g.phase_time = 0.5f;
         },
         held(288, false, true),
         {}},
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        Rng rng;
        // flying_game seeds the generator it is given, so each scene starts from the same state
        // and none depends on those before it.
        Game game = testing::flying_game(3, rng);
        scene.prepare(game);
        update_game(game, kDt, scene.input, rng);
        const std::span<const GameEvent> events = game.events.list();
        // A span has no equality operator, so the events are copied into a vector, which also lets
        // GoogleTest print them one by one through PrintTo.
        EXPECT_EQ(std::vector<GameEvent>(events.begin(), events.end()), scene.expected);
    }
}

// Runs three frames on one game: a catch, a pause, then a frame spent paused. A count of 1 after
// the second frame shows that the catch was dropped, and 0 after the third shows that the list is
// emptied even while the flight stands still.
TEST(FrameEvents, AFrameStartsWithNoneOfTheFrameBefores) {
    Rng rng;
    Game game = testing::flying_game(3, rng);
    testing::insect_on_goose(game, BugKind::Beetle);
    update_game(game, kDt, held(288), rng);
    ASSERT_EQ(game.events.count, 1u);
    update_game(game, kDt, held(288, true), rng);
    ASSERT_EQ(game.events.count, 1u);
    EXPECT_EQ(game.events.list()[0], only(EventKind::Paused));
    update_game(game, kDt, held(288), rng);
    EXPECT_EQ(game.events.count, 0u);
}

}  // namespace
}  // namespace tarvolin
