#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/flight_band.h"
#include "common/window_size.h"
#include "platform/platform.h"
#include "shell/run_game.h"

// The real game in its real window and host session, played with a pad: SDL's virtual joystick,
// which only a program can plug into itself, so this test runs the game's run_window in its own
// process. The pad's buttons and stick go through SDL's event queue and the session exactly as a
// real pad's do; what the game did is read from its state after each frame.

namespace tarvolin {
namespace {

// A step of the flight: what the pad does when the step begins, and what the game must come to
// within `frames` frames.
struct Step {
    std::string what;
    std::function<void()> begin;
    std::function<bool(const Game&)> reached;
    int frames;
};

class PadFlight : public FrameRoutine {
public:
    void start(Platform& platform) override {
        run_.start(platform);
        steps_ = script();
    }

    void frame(Platform& platform) override {
        if (pressed_ >= 0) {  // a press lasts one frame, so the session sees it go down and up
            SDL_JoystickSetVirtualButton(stick_, pressed_, SDL_RELEASED);
            pressed_ = -1;
        }
        run_.frame(platform);
        if (next_ == steps_.size()) {
            platform.close_window();
            return;
        }
        Step& step = steps_[next_];
        if (frames_in_step_ == 0 && step.begin) {
            step.begin();
        }
        ++frames_in_step_;
        if (step.reached(run_.game())) {
            reached.push_back(step.what);
            ++next_;
            frames_in_step_ = 0;
        } else if (frames_in_step_ > step.frames) {
            platform.close_window();  // the rest would only fail after this one
        }
    }

    void stop(Platform& platform) override {
        run_.stop(platform);
        if (stick_ != nullptr) {
            SDL_JoystickClose(stick_);
        }
    }

    std::vector<std::string> reached;
    std::vector<float> heights;  // the goose's heights noted along the way
    std::string plug_in_error;
    bool cursor_hidden_in_pause_ = false;

private:
    void plug_in() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // Only once the game has started SDL's controller part itself, as it must for real pads.
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        stick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
        if (stick_ == nullptr) {
            plug_in_error = SDL_GetError();
        }
    }
    void pull_out() {
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }
    void press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(stick_, button, SDL_PRESSED);
        pressed_ = button;
    }
    void hold(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(stick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void push_stick(Sint16 value) {
        SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, value);
    }

    std::vector<Step> script() {
        const auto in = [](Phase phase) {
            return [phase](const Game& g) { return g.phase == phase; };
        };
        return {
            {"the title waits for a click", {}, in(Phase::Title), 1},
            {"a click takes off",
             [] {
                 // The mouse's button, put in SDL's queue as the window system would.
                 SDL_Event click{};
                 click.type = SDL_MOUSEBUTTONDOWN;
                 click.button.button = SDL_BUTTON_LEFT;
                 click.button.state = SDL_PRESSED;
                 SDL_PushEvent(&click);
             },
             in(Phase::Flying), 30},
            {"a pad plugged in mid-flight steers to the top at once",
             [this] {
                 plug_in();
                 push_stick(-32768);
             },
             [](const Game& g) { return g.goose_y <= kGooseTop + 1; }, 150},
            {"the D-pad steers down",
             [this] {
                 push_stick(0);
                 hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
             },
             [](const Game& g) { return g.goose_y >= 280; }, 150},
            {"the stick at rest holds the height",
             [this] {
                 hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
                 held_from_ = -1;
             },
             [this](const Game& g) {
                 // Let the goose catch up with the aim, then it must stay for a second.
                 ++held_frames_;
                 if (held_frames_ == 60) {
                     held_from_ = g.goose_y;
                 }
                 return held_frames_ >= 120 && std::abs(g.goose_y - held_from_) < 2;
             },
             120},
            {"the stick steers to the bottom", [this] { push_stick(32767); },
             [](const Game& g) { return g.goose_y >= kGooseBottom - 1; }, 150},
            {"Start pauses",
             [this] {
                 push_stick(0);
                 press(SDL_CONTROLLER_BUTTON_START);
             },
             [this](const Game& g) {
                 cursor_hidden_in_pause_ = SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE;
                 return g.phase == Phase::Paused;
             },
             30},
            {"Start resumes", [this] { press(SDL_CONTROLLER_BUTTON_START); }, in(Phase::Flying),
             30},
            {"the pad pulled out pauses", [this] { pull_out(); }, in(Phase::Paused), 30},
        };
    }

    GameRun run_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int frames_in_step_ = 0;
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
    int pressed_ = -1;
    int held_frames_ = 0;
    float held_from_ = -1;
};

TEST(PadFlight, APadTakesTheGooseToTheTopAndBottomPausesResumesAndPausesWhenPulledOut) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
    }
    PadFlight flight;
    ASSERT_EQ(run_window({"Tarvolin", static_cast<int>(kWindowWidth),
                          static_cast<int>(kWindowHeight), false},
                         flight),
              0);
    EXPECT_EQ(flight.plug_in_error, "") << "the virtual pad could not be plugged in";
    const std::vector<std::string> all = {
        "the title waits for a click",
        "a click takes off",
        "a pad plugged in mid-flight steers to the top at once",
        "the D-pad steers down",
        "the stick at rest holds the height",
        "the stick steers to the bottom",
        "Start pauses",
        "Start resumes",
        "the pad pulled out pauses",
    };
    EXPECT_EQ(flight.reached, all) << "stopped after the last step listed";
    EXPECT_TRUE(flight.cursor_hidden_in_pause_) << "the cursor shows while a pad steers";
}

}  // namespace
}  // namespace tarvolin
