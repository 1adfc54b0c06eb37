#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "autopilot.h"
#include "scenario_script.h"
#include "shell/sound_cues.h"
#include "sim/bugs.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

// One frame's cues with what the game said about that frame, for checking one against the other.
struct HeardFrame {
    std::vector<SoundCue> cues;
    CueWatch before;
    Phase phase;
    std::uint32_t combo;
    std::uint32_t caught;
    std::uint32_t crashes;
};

// Flies a scenario script frame by frame, noting the cues of every frame, until the script or the
// first flight ends. `prepare` may change the game after the first command (to start a flight
// further down the route).
std::vector<HeardFrame> fly(const std::string& script, Game& game, Rng& rng,
                            void (*prepare)(Game&) = nullptr) {
    std::istringstream in(script);
    auto commands = parse_scenario(in);
    EXPECT_TRUE(commands.has_value());
    std::vector<HeardFrame> frames;
    bool first = true;
    for (const ScenarioCommand& command : *commands) {
        for (long i = 0; i < command.count; ++i) {
            const CueWatch before = watch_game(game);
            const FrameInput input =
                command.kind == ScenarioCommand::Kind::Autopilot ? autopilot(game) : command.input;
            update_game(game, command.dt, input, rng);
            const FrameCues cues = cues_between(before, game);
            frames.push_back({{cues.cues.begin(), cues.cues.begin() + cues.count},
                              before,
                              game.phase,
                              game.combo,
                              game.bugs_caught,
                              game.crashes});
            if (before.phase == Phase::Flying &&
                (game.phase == Phase::Tired || game.phase == Phase::Arrived)) {
                return frames;
            }
        }
        if (first && prepare != nullptr) {
            prepare(game);
        }
        first = false;
    }
    return frames;
}

int count_of(const std::vector<HeardFrame>& frames, SoundEffect effect) {
    int n = 0;
    for (const HeardFrame& f : frames) {
        for (const SoundCue& c : f.cues) {
            n += c.effect == effect ? 1 : 0;
        }
    }
    return n;
}

TEST(SoundCues, AFlightToTheCoastIsHeardInTheGamesOwnOrder) {
    Rng rng = make_rng(2024);
    Game game = new_game(rng);
    const auto frames =
        fly("repeat 20 0.0166667 300\n"
            "frame 0.0166667 300 click\n"
            "autopilot 600 0.0166667\n"
            "frame 0.0166667 300 p\n"
            "repeat 30 0.0166667 300\n"
            "frame 0.0166667 300 p\n"
            "autopilot 12000 0.0166667\n",
            game, rng);
    ASSERT_EQ(game.phase, Phase::Arrived)
        << "the autopilot should make it south, stopped at mile " << game.miles;

    // Take-off on the click and only there; a resume from the pause is silent.
    ASSERT_EQ(frames[20].cues, (std::vector<SoundCue>{{SoundEffect::TakeOff, 0}}));
    EXPECT_EQ(count_of(frames, SoundEffect::TakeOff), 1);
    for (std::size_t i = 621; i < 653; ++i) {
        EXPECT_TRUE(frames[i].cues.empty()) << "paused frame " << i;
    }

    int catches = 0, chimes = 0;
    int last_step = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const HeardFrame& f = frames[i];
        int steps_here = 0;
        for (const SoundCue& c : f.cues) {
            if (!is_catch(c.effect)) {
                continue;
            }
            ++catches;
            // A combo climbs one step a catch up to x5, or starts again from the bottom.
            EXPECT_TRUE(c.step == 0 || c.step == std::min(last_step + 1, 4)) << "frame " << i;
            last_step = c.step;
            ++steps_here;
        }
        if (steps_here > 0 && f.combo > 0) {
            // The last catch of a frame is heard at the combo the game shows after it.
            EXPECT_EQ(last_step + 1, static_cast<int>(std::min<std::uint32_t>(f.combo, 5)))
                << "frame " << i;
        }
        // One catch sound for every insect the frame caught, none outside flight.
        const auto caught_here =
            f.before.phase == Phase::Flying ? f.caught - f.before.bugs_caught : 0;
        EXPECT_EQ(steps_here, static_cast<int>(caught_here)) << "frame " << i;
        for (const SoundCue& c : f.cues) {
            chimes += c.effect == SoundEffect::RegionChime ? 1 : 0;
        }
    }
    EXPECT_EQ(catches, static_cast<int>(game.bugs_caught));
    EXPECT_EQ(count_of(frames, SoundEffect::Crash), static_cast<int>(game.crashes));
    // Hudson Bay is where the flight starts; every later region rings once.
    EXPECT_GE(chimes, 5);
    int highest_step = 0;
    for (const HeardFrame& f : frames) {
        for (const SoundCue& c : f.cues) {
            highest_step = std::max(highest_step, is_catch(c.effect) ? c.step : 0);
        }
    }
    EXPECT_EQ(highest_step, 4) << "a flight to the coast builds a combo to x5";

    // The first flight's arrival is a new best: the fanfare with its flourish, heard last.
    ASSERT_FALSE(frames.back().cues.empty() && frames.size() < 2);
    std::vector<SoundCue> heard;
    for (const HeardFrame& f : frames) {
        heard.insert(heard.end(), f.cues.begin(), f.cues.end());
    }
    EXPECT_EQ(heard.back(), (SoundCue{SoundEffect::ArrivedBest, 0}));
    EXPECT_EQ(count_of(frames, SoundEffect::Arrived) + count_of(frames, SoundEffect::ArrivedBest),
              1);
}

TEST(SoundCues, FlyingLowThroughTheCityIsCrashesThenTheTiredGlide) {
    Rng rng = make_rng(7);
    Game game = new_game(rng);
    // Straight into Chicago's towers, hugging the ground until the goose gives up.
    const auto frames =
        fly("frame 0.0166667 300 click\n"
            "repeat 6000 0.0166667 620\n",
            game, rng, [](Game& g) { g.miles = 590; });
    ASSERT_EQ(game.phase, Phase::Tired);
    ASSERT_GT(game.crashes, 1u);
    EXPECT_EQ(count_of(frames, SoundEffect::Crash), static_cast<int>(game.crashes));
    // The crash is heard in the frame the game counts it.
    for (const HeardFrame& f : frames) {
        const bool crashed = f.before.phase == Phase::Flying && f.crashes > f.before.crashes;
        EXPECT_EQ(crashed, std::ranges::count(f.cues, SoundCue{SoundEffect::Crash, 0}) == 1);
    }
    std::vector<SoundCue> heard;
    for (const HeardFrame& f : frames) {
        heard.insert(heard.end(), f.cues.begin(), f.cues.end());
    }
    EXPECT_EQ(heard.front(), (SoundCue{SoundEffect::TakeOff, 0}));
    EXPECT_EQ(heard.back(), (SoundCue{SoundEffect::TooTired, 0}));
    EXPECT_EQ(count_of(frames, SoundEffect::TooTired), 1);
}

TEST(SoundCues, PhaseChangesTable) {
    struct Case {
        const char* what;
        Phase before;
        std::uint32_t best_before;
        Phase after;
        std::uint32_t best_after;
        std::vector<SoundCue> expected;
    };
    const std::vector<Case> cases{
        {"take-off from the title", Phase::Title, 0, Phase::Flying, 0, {{SoundEffect::TakeOff, 0}}},
        {"a new flight from the end screen",
         Phase::Tired,
         40,
         Phase::Flying,
         40,
         {{SoundEffect::TakeOff, 0}}},
        {"pause", Phase::Flying, 0, Phase::Paused, 0, {}},
        {"resume", Phase::Paused, 0, Phase::Flying, 0, {}},
        {"arrived below the best",
         Phase::Flying,
         900,
         Phase::Arrived,
         900,
         {{SoundEffect::Arrived, 0}}},
        {"arrived with a new best",
         Phase::Flying,
         900,
         Phase::Arrived,
         901,
         {{SoundEffect::ArrivedBest, 0}}},
        {"worn out", Phase::Flying, 900, Phase::Tired, 900, {{SoundEffect::TooTired, 0}}},
        {"the end screen goes on", Phase::Arrived, 900, Phase::Arrived, 900, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rng rng = make_rng(1);
        Game game = new_game(rng);
        game.phase = c.before;
        game.best_score = c.best_before;
        const CueWatch before = watch_game(game);
        game.phase = c.after;
        game.best_score = c.best_after;
        const FrameCues cues = cues_between(before, game);
        EXPECT_EQ(std::vector<SoundCue>(cues.cues.begin(), cues.cues.begin() + cues.count),
                  c.expected);
    }
}

}  // namespace
}  // namespace tarvolin
