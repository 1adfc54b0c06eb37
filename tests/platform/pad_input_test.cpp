#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "common/flight_band.h"
#include "host/shared/game_pads.h"
#include "host/shared/input_pump.h"
#include "host/shared/pad_steering.h"

namespace tarvolin {
namespace {

TEST(PadSteering, HowFarTheStickIsPushed) {
    struct Case {
        Sint16 axis;
        bool dpad_up, dpad_down;
        float push;
    };
    const std::vector<Case> cases = {
        {0, false, false, 0},     // at rest
        {8191, false, false, 0},  // the edge of the dead zone: still at rest
        {-8191, false, false, 0},
        {32767, false, false, 1},      // all the way down
        {-32768, false, false, -1},    // all the way up (one step further than down)
        {20479, false, false, 0.25f},  // halfway through what lies beyond the dead zone
        {-20479, false, false, -0.25f},
        {0, true, false, -1},  // the D-pad pushes fully
        {0, false, true, 1},
        {32767, true, false, -1},  // and wins over the stick
        {-32768, false, true, 1},
        {-32768, true, true, -1},  // both ways at once: the stick decides
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(pad_push(c.axis, c.dpad_up, c.dpad_down), c.push, 1e-3)
            << c.axis << " up " << c.dpad_up << " down " << c.dpad_down;
    }
}

// Frames of 1/50 s. The pointer rests at 300 unless a frame moves it; whichever moved last steers.
TEST(PadSteering, ThePadMovesTheAimAndHoldsItTheMouseTakesItBack) {
    struct Frame {
        std::string what;
        float pointer_y;
        float push;
        float steer_y;
        bool pad_steers;
    };
    constexpr float kDt = 0.02f;
    constexpr float kStep = kPadAimSpeed * kDt;  // 12 pixels a frame at full push
    const std::vector<Frame> frames = {
        {"the pointer steers", 300, 0, 300, false},
        {"the pad takes over from the pointer's height", 300, -1, 300 - kStep, true},
        {"the stick at rest holds the height", 300, 0, 300 - kStep, true},
        {"still held", 300, 0, 300 - kStep, true},
        {"a small push aims slowly", 300, 0.25f, 300 - kStep + kStep / 4, true},
        {"the mouse moves and steers again", 420, 0, 420, false},
        {"the pad takes over from there", 420, 1, 420 + kStep, true},
        {"the pointer pushed off the band gives a pad aim inside it", 900, 0, 900, false},
        {"a pad push from below the band starts at its bottom", 900, 1, kGooseBottom, true},
    };
    Steering steering;
    for (const Frame& f : frames) {
        FrameInput input;
        steer(steering, f.pointer_y, f.push, kDt, input);
        EXPECT_FLOAT_EQ(input.steer_y, f.steer_y) << f.what;
        EXPECT_EQ(steering.pad_steers, f.pad_steers) << f.what;
    }
}

TEST(PadSteering, HoldingTheStickReachesEitherEdgeOfTheBandAndNoFurther) {
    for (const float push : {-1.0f, 1.0f, -0.3f, 0.3f}) {
        Steering steering;
        FrameInput input;
        steer(steering, 300, 0, 0.02f, input);
        for (int frame = 0; frame < 600; ++frame) {
            steer(steering, 300, push, 1.0f / 60, input);
        }
        EXPECT_EQ(input.steer_y, push < 0 ? kGooseTop : kGooseBottom) << push;
        // Back from the edge at once: the aim did not wind on beyond it.
        steer(steering, 300, -push, 0.02f, input);
        EXPECT_NE(input.steer_y, push < 0 ? kGooseTop : kGooseBottom) << push;
    }
}

// SDL's virtual joystick stands in for a pad: plugged in, read, pressed and pulled out through the
// same events and calls a real one goes through. No display needed.
class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // Plugs in a pad laid out as SDL's game controllers are, and opens its joystick side, which
    // the test moves.
    SDL_Joystick* plug_in() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index_, 0) << SDL_GetError();
        SDL_Joystick* stick = SDL_JoystickOpen(index_);
        EXPECT_NE(stick, nullptr) << SDL_GetError();
        return stick;
    }

    int index_ = -1;
};

TEST_F(VirtualPad, PluggedInItSteersAndPressesAtOncePulledOutItCallsThePlayerAway) {
    GamePads pads;
    FrameInput input;
    pump_events(input, pads);
    ASSERT_FALSE(pads.any());

    SDL_Joystick* stick = plug_in();
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump_events(input, pads);
    ASSERT_TRUE(pads.any()) << "the pad plugged in was not opened";
    EXPECT_EQ(pads.push(), -1) << "the stick pushed up does not steer up";
    EXPECT_FALSE(input.called_away);

    struct Step {
        std::string what;
        int button;  // pressed for this frame, released for the next
        Sint16 stick;
        float push;
        bool click, pause, mute;
    };
    const std::vector<Step> steps = {
        {"south", SDL_CONTROLLER_BUTTON_A, 0, 0, true, false, false},
        {"Start", SDL_CONTROLLER_BUTTON_START, 0, 0, false, true, false},
        {"Back", SDL_CONTROLLER_BUTTON_BACK, 0, 0, false, false, true},
        {"D-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, 1, false, false, false},
        {"D-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, 32767, -1, false, false, false},
        {"stick down a little", -1, 16000, 0.1f, false, false, false},
    };
    for (const Step& s : steps) {
        if (s.button >= 0) {
            SDL_JoystickSetVirtualButton(stick, s.button, SDL_PRESSED);
        }
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, s.stick);
        pump_events(input, pads);
        EXPECT_NEAR(pads.push(), s.push, 0.02) << s.what;
        EXPECT_EQ(input.click, s.click) << s.what;
        EXPECT_EQ(input.pause, s.pause) << s.what;
        EXPECT_EQ(input.mute, s.mute) << s.what;
        if (s.button >= 0) {
            SDL_JoystickSetVirtualButton(stick, s.button, SDL_RELEASED);
        }
        pump_events(input, pads);
        EXPECT_FALSE(input.click || input.pause || input.mute) << s.what << " released";
    }

    SDL_JoystickClose(stick);
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_), 0) << SDL_GetError();
    pump_events(input, pads);
    EXPECT_TRUE(input.called_away) << "a pad pulled out went unnoticed";
    EXPECT_FALSE(pads.any());
    EXPECT_EQ(pads.push(), 0);
    pump_events(input, pads);
    EXPECT_FALSE(input.called_away) << "called away again in the next frame";
}

}  // namespace
}  // namespace tarvolin
