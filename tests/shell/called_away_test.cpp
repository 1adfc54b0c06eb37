#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/called_away.h"

namespace tarvolin {
namespace {

struct Asked {
    bool click = false;
    bool pause = false;
    bool called_away = false;
};

FrameInput frame_input(const Asked& asked) {
    FrameInput input;
    input.steer_y = 250;
    input.click = asked.click;
    input.pause = asked.pause;
    input.called_away = asked.called_away;
    return input;
}

// What the rules are asked when the player is called away, in each phase: a flight pauses as P
// would, a pause stays on whatever came with the leaving, the title and end screens go on.
TEST(CalledAway, AFlightPausesAPauseStaysTheScreensCarryOn) {
    struct Case {
        std::string name;
        Phase phase;
        Asked input;
        Asked rules;  // what the rules see (called_away is theirs to ignore)
    };
    const std::vector<Case> cases = {
        {"flight, called away", Phase::Flying, {.called_away = true}, {.pause = true}},
        {"flight, called away with P",
         Phase::Flying,
         {.pause = true, .called_away = true},
         {.pause = true}},
        {"flight, called away with a click",
         Phase::Flying,
         {.click = true, .called_away = true},
         {.click = true, .pause = true}},
        {"paused, called away", Phase::Paused, {.called_away = true}, {}},
        {"paused, called away with P", Phase::Paused, {.pause = true, .called_away = true}, {}},
        {"paused, called away with a click",
         Phase::Paused,
         {.click = true, .called_away = true},
         {}},
        {"title, called away", Phase::Title, {.called_away = true}, {}},
        {"title, the click that came with it",
         Phase::Title,
         {.click = true, .called_away = true},
         {.click = true}},
        {"tired, called away", Phase::Tired, {.called_away = true}, {}},
        {"tired, a click with it",
         Phase::Tired,
         {.click = true, .called_away = true},
         {.click = true}},
        {"arrived, called away", Phase::Arrived, {.called_away = true}, {}},
        {"flight, P at home", Phase::Flying, {.pause = true}, {.pause = true}},
        {"flight, nothing", Phase::Flying, {}, {}},
        {"paused, a click at home resumes", Phase::Paused, {.click = true}, {.click = true}},
        {"paused, P at home resumes", Phase::Paused, {.pause = true}, {.pause = true}},
    };
    for (const Case& c : cases) {
        const FrameInput rules = rules_input(frame_input(c.input), c.phase);
        EXPECT_EQ(rules.click, c.rules.click) << c.name;
        EXPECT_EQ(rules.pause, c.rules.pause) << c.name;
        EXPECT_EQ(rules.steer_y, 250) << c.name;
    }
}

}  // namespace
}  // namespace tarvolin
