#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "autopilot.h"
#include "insect_on_goose.h"
#include "recording_canvas.h"
#include "render/draw_frame.h"
#include "scenario_script.h"
#include "shell/game_sound.h"
#include "shell/sound_cues.h"
#include "sim/bugs.h"
#include "sim/route.h"
#include "sim/update_game.h"

namespace tarvolin {
namespace {

// What of the game before a frame the checks below compare the frame's sounds with.
struct StateBefore {
    Phase phase;
    std::uint32_t bugs_caught;
    std::uint32_t crashes;
};

// One frame's cues with what the game said about that frame, for checking one against the other.
struct HeardFrame {
    std::vector<SoundCue> cues;
    StateBefore before;
    Phase phase;
    std::uint32_t combo;
    std::uint32_t caught;
    std::uint32_t crashes;
};

std::vector<SoundCue> cue_list(const FrameCues& cues) {
    return {cues.cues.begin(), cues.cues.begin() + cues.count};
}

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
            const StateBefore before{game.phase, game.bugs_caught, game.crashes};
            const FrameInput input =
                command.kind == ScenarioCommand::Kind::Autopilot ? autopilot(game) : command.input;
            update_game(game, command.dt, input, rng);
            frames.push_back({cue_list(cues_of(game)), before, game.phase, game.combo,
                              game.bugs_caught, game.crashes});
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
    // Hudson Bay is where the flight starts; each of the six regions after it rings once:
    // Ontario, the Great Lakes, Chicago, the Ohio Valley, Tennessee and the Gulf Coast.
    EXPECT_EQ(chimes, 6);
    int highest_step = 0;
    for (const HeardFrame& f : frames) {
        for (const SoundCue& c : f.cues) {
            highest_step = std::max(highest_step, is_catch(c.effect) ? c.step : 0);
        }
    }
    EXPECT_EQ(highest_step, 4) << "a flight to the coast builds a combo to x5";

    // The first flight's arrival is a new best: the fanfare with its flourish, heard last, in the
    // very frame the flight arrives.
    ASSERT_EQ(frames.back().phase, Phase::Arrived);
    ASSERT_FALSE(frames.back().cues.empty());
    EXPECT_EQ(frames.back().cues.back(), (SoundCue{SoundEffect::ArrivedBest, 0}));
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

GameEvent caught(BugKind bug, std::uint32_t points, std::uint32_t multiplier) {
    return {.kind = EventKind::Caught, .bug = bug, .points = points, .multiplier = multiplier};
}

// Every kind of event to its sound, one event a frame. A pause is heard as the mix fading, which
// the mixer does on its own: no sound starts for it.
TEST(SoundCues, EachEventHasItsSound) {
    struct Case {
        const char* what;
        GameEvent event;
        std::vector<SoundCue> expected;
    };
    const std::vector<Case> cases{
        {"take-off from the title", {.kind = EventKind::TookOff}, {{SoundEffect::TakeOff, 0}}},
        {"a new flight from the end screen",
         {.kind = EventKind::NewFlight},
         {{SoundEffect::TakeOff, 0}}},
        {"pause", {.kind = EventKind::Paused}, {}},
        {"resume", {.kind = EventKind::Resumed}, {}},
        {"a gnat at x1", caught(BugKind::Gnat, 1, 1), {{SoundEffect::CatchGnat, 0}}},
        {"a beetle at x2", caught(BugKind::Beetle, 3, 2), {{SoundEffect::CatchBeetle, 1}}},
        {"a dragonfly at x4", caught(BugKind::Dragonfly, 5, 4), {{SoundEffect::CatchDragonfly, 3}}},
        {"a firefly at x5", caught(BugKind::Firefly, 10, 5), {{SoundEffect::CatchFirefly, 4}}},
        {"a crash into a building",
         {.kind = EventKind::Crashed, .obstacle = ObstacleKind::Building},
         {{SoundEffect::Crash, 0}}},
        {"a crash into a kite that wore the goose out",
         {.kind = EventKind::Crashed, .obstacle = ObstacleKind::Kite, .tired = true},
         {{SoundEffect::Crash, 0}}},
        {"a new region",
         {.kind = EventKind::EnteredRegion, .region = "Chicago"},
         {{SoundEffect::RegionChime, 0}}},
        {"worn out", {.kind = EventKind::TooTired}, {{SoundEffect::TooTired, 0}}},
        {"arrived below the best",
         {.kind = EventKind::Arrived, .points = 200},
         {{SoundEffect::Arrived, 0}}},
        {"arrived with a record",
         {.kind = EventKind::Arrived, .record = true, .points = 200},
         {{SoundEffect::ArrivedBest, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rng rng = make_rng(1);
        Game game = new_game(rng);
        record_event(game, c.event);
        EXPECT_EQ(cue_list(cues_of(game)), c.expected);
    }

    // Several in one frame keep the order the rules made them in.
    Rng rng = make_rng(1);
    Game game = new_game(rng);
    record_event(game, caught(BugKind::Dragonfly, 5, 3));
    record_event(game, {.kind = EventKind::Crashed, .tired = true});
    record_event(game, {.kind = EventKind::TooTired});
    EXPECT_EQ(cue_list(cues_of(game)), (std::vector<SoundCue>{{SoundEffect::CatchDragonfly, 2},
                                                              {SoundEffect::Crash, 0},
                                                              {SoundEffect::TooTired, 0}}));
}

FrameInput steady(const Game& game) {
    FrameInput input;
    input.mouse_y = game.goose_y;
    return input;
}

// Which insect was caught is heard, at the step of its multiplier, and only the rules' word
// counts: the frame's popups, given another kind's colour, another text and another life, change
// nothing.
TEST(SoundCues, TheCatchIsHeardAsItsInsectWhateverThePopupLooksLike) {
    struct Case {
        BugKind kind;
        std::uint32_t combo_before;
        SoundCue expected;
    };
    const Case cases[] = {
        {BugKind::Gnat, 0, {SoundEffect::CatchGnat, 0}},
        {BugKind::Beetle, 1, {SoundEffect::CatchBeetle, 1}},
        {BugKind::Dragonfly, 2, {SoundEffect::CatchDragonfly, 2}},
        {BugKind::Firefly, 6, {SoundEffect::CatchFirefly, 4}},
    };
    for (const Case& c : cases) {
        for (const bool restyled : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row_of(c.expected.effect).name
                                              << (restyled ? ", popups restyled" : ""));
            Rng rng = make_rng(5);
            Game game = new_game(rng);
            start_flight(game);
            game.combo = c.combo_before;
            game.combo_timer = c.combo_before > 0 ? 1.0f : 0.0f;
            testing::insect_on_goose(game, c.kind);
            update_game(game, 0.02f, steady(game), rng);
            ASSERT_EQ(game.bugs_caught, 1u);
            if (restyled) {
                const auto next = (static_cast<std::size_t>(c.kind) + 1) % bug_kinds.size();
                for (Popup& popup : game.popups) {
                    popup.colour = bug_kinds[next].colour;
                    popup.text = "+10 x5";
                    popup.life = popup.max_life = 2.0f;
                }
            }
            EXPECT_EQ(cue_list(cues_of(game)), std::vector<SoundCue>{c.expected});
        }
    }
}

// The arrival's fanfare and the end screen's "New best score!" are one decision: a score that
// beats or equals the best before it, never an empty flight. Flown through the rules' arrival
// frame and drawn as the player sees it.
TEST(SoundCues, TheRecordFanfarePlaysExactlyWhenTheEndScreenShowsANewBest) {
    struct Case {
        const char* what;
        std::uint32_t score;
        std::uint32_t best;
        float stamina;  // 20.3 pays a bonus of 100 after the frame's drain; 0.4 pays 0
        bool record;
    };
    const Case cases[] = {
        {"beats the best", 100, 150, 20.3f, true},
        {"ties with the best", 100, 200, 20.3f, true},
        {"one short of the best", 100, 201, 20.3f, false},
        {"the first flight of the run", 5, 0, 0.4f, true},
        {"an empty flight", 0, 0, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rng rng = make_rng(8);
        Game game = new_game(rng);
        start_flight(game);
        game.miles = kRouteMiles - 0.01f;
        game.region_name = route.back().name;
        game.score = c.score;
        game.best_score = c.best;
        game.stamina = c.stamina;
        update_game(game, 0.02f, steady(game), rng);
        ASSERT_EQ(game.phase, Phase::Arrived);

        const SoundCue fanfare{c.record ? SoundEffect::ArrivedBest : SoundEffect::Arrived, 0};
        EXPECT_EQ(cue_list(cues_of(game)), std::vector<SoundCue>{fanfare});

        testing::RecordingCanvas canvas;
        draw_frame(canvas, game, nullptr);
        const bool shown = std::ranges::any_of(canvas.calls, [](const testing::Call& call) {
            return call.kind == testing::CallKind::Text && call.text == "New best score!";
        });
        EXPECT_EQ(shown, c.record) << "the end screen";
    }
}

// A sound device that plays whenever the test asks for samples.
class CapturingOutput : public AudioOutput {
public:
    static constexpr int kRate = 16000;
    int sample_rate() const override { return kRate; }
    void attach(AudioSource& source) override { source_ = &source; }
    void detach() override { source_ = nullptr; }
    void lock() override {}
    void unlock() override {}

    std::vector<float> next(std::size_t samples) {
        std::vector<float> out(samples, 0.0f);
        if (source_ != nullptr) {
            source_->fill(out, true);
        }
        return out;
    }

private:
    AudioSource* source_ = nullptr;
};

// The first half second the game's sound plays after a flying frame with these events, once the
// whole bank has been rendered over the title's frames.
std::vector<float> heard_after(const std::vector<GameEvent>& events) {
    CapturingOutput output;
    GameSound sound;
    Rng rng = make_rng(1);
    Game game = new_game(rng);
    sound.start(&output);
    for (int i = 0; i < 2 * kSoundEffectCount * kCatchSteps; ++i) {
        sound.after_frame(game, false);
    }
    start_flight(game);
    for (const GameEvent& event : events) {
        record_event(game, event);
    }
    sound.after_frame(game, false);
    std::vector<float> out = output.next(CapturingOutput::kRate / 2);
    sound.stop();
    return out;
}

float peak_of(const std::vector<float>& samples) {
    float most = 0;
    for (const float s : samples) {
        most = std::max(most, std::abs(s));
    }
    return most;
}

// Two different sounds in one frame are both heard: what plays is the two clips added up
// (compared where the sum is too quiet for the mixer's limiter to bend it). The same cue twice
// plays once.
TEST(SoundCues, AFrameWithTwoDifferentSoundsPlaysBoth) {
    const GameEvent crash{.kind = EventKind::Crashed};
    const GameEvent beetle = caught(BugKind::Beetle, 3, 1);
    const GameEvent gnat_x1 = caught(BugKind::Gnat, 1, 1);
    const GameEvent gnat_x2 = caught(BugKind::Gnat, 1, 2);
    struct Case {
        const char* what;
        GameEvent first;
        GameEvent second;
    };
    for (const Case& c : {Case{"a catch and a crash", beetle, crash},
                          Case{"one insect's catch at two steps", gnat_x1, gnat_x2}}) {
        SCOPED_TRACE(c.what);
        const std::vector<float> first = heard_after({c.first});
        const std::vector<float> second = heard_after({c.second});
        const std::vector<float> both = heard_after({c.first, c.second});
        ASSERT_GT(peak_of(first), 0.05f);
        ASSERT_GT(peak_of(second), 0.05f);
        std::size_t compared = 0;
        float worst = 0;
        for (std::size_t i = 0; i < both.size(); ++i) {
            const float sum = first[i] + second[i];
            if (std::abs(first[i]) + std::abs(second[i]) < 0.5f) {
                worst = std::max(worst, std::abs(both[i] - sum));
                ++compared;
            }
        }
        EXPECT_GT(compared, both.size() / 2);
        EXPECT_LT(worst, 1e-4f);
    }
    EXPECT_EQ(heard_after({gnat_x1, gnat_x1}), heard_after({gnat_x1}))
        << "a swarm caught together is one clip, not the same clip louder";
}

}  // namespace
}  // namespace tarvolin
