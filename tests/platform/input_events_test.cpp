#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "host/shared/input_pump.h"

namespace tarvolin {
namespace {

SDL_Event quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    return event;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    return event;
}

SDL_Event with_alt(SDL_Event event) {
    event.key.keysym.mod = KMOD_LALT;
    return event;
}

SDL_Event motion(int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.y = y;
    return event;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event pad_button(Uint32 type, Uint8 which) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.type = type;
    event.cbutton.button = which;
    event.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

struct Expected {
    bool quit = false;
    bool click = false;
    bool pause = false;
    bool mute = false;
    bool called_away = false;
    bool fullscreen = false;
};

void expect_intents(const FrameInput& input, const Expected& expected, const std::string& name) {
    EXPECT_EQ(input.click, expected.click) << name;
    EXPECT_EQ(input.pause, expected.pause) << name;
    EXPECT_EQ(input.mute, expected.mute) << name;
    EXPECT_EQ(input.called_away, expected.called_away) << name;
}

TEST(ApplyEvent, EachEventAndTheInputItGives) {
    struct Case {
        std::string name;
        SDL_Event event;
        Expected expected;
    };
    const std::vector<Case> cases = {
        {"window closed", quit(), {.quit = true}},
        {"left button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), {.click = true}},
        {"left button up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), {}},
        {"right button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), {}},
        {"middle button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), {}},
        {"P down", key(SDL_KEYDOWN, SDLK_p, 0), {.pause = true}},
        {"P held (auto-repeat)", key(SDL_KEYDOWN, SDLK_p, 1), {}},
        {"P up", key(SDL_KEYUP, SDLK_p, 0), {}},
        {"Space down", key(SDL_KEYDOWN, SDLK_SPACE, 0), {.pause = true}},
        {"Space held (auto-repeat)", key(SDL_KEYDOWN, SDLK_SPACE, 1), {}},
        {"Space up", key(SDL_KEYUP, SDLK_SPACE, 0), {}},
        {"M down", key(SDL_KEYDOWN, SDLK_m, 0), {.mute = true}},
        {"M held (auto-repeat)", key(SDL_KEYDOWN, SDLK_m, 1), {}},
        {"Escape down", key(SDL_KEYDOWN, SDLK_ESCAPE, 0), {}},
        {"Q down", key(SDL_KEYDOWN, SDLK_q, 0), {}},
        {"Return down", key(SDL_KEYDOWN, SDLK_RETURN, 0), {}},
        {"F11 down", key(SDL_KEYDOWN, SDLK_F11, 0), {.fullscreen = true}},
        {"F11 held (auto-repeat)", key(SDL_KEYDOWN, SDLK_F11, 1), {}},
        {"F11 up", key(SDL_KEYUP, SDLK_F11, 0), {}},
        {"Alt+Enter down", with_alt(key(SDL_KEYDOWN, SDLK_RETURN, 0)), {.fullscreen = true}},
        {"Alt+Enter on the keypad", with_alt(key(SDL_KEYDOWN, SDLK_KP_ENTER, 0)),
         {.fullscreen = true}},
        {"Alt+Enter held (auto-repeat)", with_alt(key(SDL_KEYDOWN, SDLK_RETURN, 1)), {}},
        {"Alt+Space down", with_alt(key(SDL_KEYDOWN, SDLK_SPACE, 0)), {.pause = true}},
        {"mouse moved", motion(100), {}},
        {"pad south down",
         pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         {.click = true}},
        {"pad south up", pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), {}},
        {"pad Start down",
         pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         {.pause = true}},
        {"pad Start up", pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), {}},
        {"pad Back down",
         pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
         {.mute = true}},
        {"pad north down",
         pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
         {.mute = true}},
        {"pad east down", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), {}},
        {"pad west down", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), {}},
        {"pad guide down", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE), {}},
        {"pad D-pad up down",
         pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
         {}},
        {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), {.called_away = true}},
        {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), {.called_away = true}},
        {"hidden", window_event(SDL_WINDOWEVENT_HIDDEN), {.called_away = true}},
        {"focus gained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), {}},
        {"shown", window_event(SDL_WINDOWEVENT_SHOWN), {}},
        {"pointer left the window", window_event(SDL_WINDOWEVENT_LEAVE), {}},
        {"moved", window_event(SDL_WINDOWEVENT_MOVED), {}},
    };
    for (const Case& c : cases) {
        FrameInput input;
        input.steer_y = 321;
        GamePads pads;
        PumpResult found;
        apply_event(c.event, input, pads, found);
        EXPECT_EQ(found.quit, c.expected.quit) << c.name;
        EXPECT_EQ(found.toggle_fullscreen, c.expected.fullscreen) << c.name;
        expect_intents(input, c.expected, c.name);
        // The height comes from asking for the pointer, never from the events.
        EXPECT_EQ(input.steer_y, 321.0f) << c.name;
    }
}

TEST(ApplyEvent, APressStaysForTheRestOfTheFrame) {
    FrameInput input;
    GamePads pads;
    PumpResult found;
    apply_event(key(SDL_KEYDOWN, SDLK_SPACE, 0), input, pads, found);
    apply_event(key(SDL_KEYUP, SDLK_SPACE, 0), input, pads, found);
    apply_event(key(SDL_KEYDOWN, SDLK_SPACE, 1), input, pads, found);
    apply_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), input, pads, found);
    apply_event(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), input, pads, found);
    apply_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST), input, pads, found);
    apply_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED), input, pads, found);
    EXPECT_TRUE(input.pause);
    EXPECT_TRUE(input.click);
    EXPECT_TRUE(input.called_away) << "focus back within the frame forgot that it had gone";
    EXPECT_FALSE(input.mute);
}

// The event queue alone, without a window: SDL's events subsystem needs no display.
class EventQueue : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    static void push(std::vector<SDL_Event> events) {
        for (SDL_Event& event : events) {
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }
};

// Space held down for three frames: SDL sends one press and then auto-repeats. Only the first
// frame pauses; the next ones must not toggle the pause back and forth.
TEST_F(EventQueue, AHeldKeyPressesOnceAndEachFrameStartsClear) {
    struct Frame {
        std::vector<SDL_Event> events;
        Expected expected;
    };
    const std::vector<Frame> frames = {
        {{key(SDL_KEYDOWN, SDLK_SPACE, 0)}, {.pause = true}},
        {{key(SDL_KEYDOWN, SDLK_SPACE, 1), key(SDL_KEYDOWN, SDLK_SPACE, 1)}, {}},
        {{key(SDL_KEYDOWN, SDLK_SPACE, 1), key(SDL_KEYUP, SDLK_SPACE, 0)}, {}},
        {{button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), key(SDL_KEYDOWN, SDLK_p, 0)},
         {.click = true, .pause = true}},
        {{button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), key(SDL_KEYUP, SDLK_p, 0)}, {}},
        {{window_event(SDL_WINDOWEVENT_FOCUS_LOST), key(SDL_KEYDOWN, SDLK_m, 0)},
         {.mute = true, .called_away = true}},
        {{window_event(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        {{key(SDL_KEYDOWN, SDLK_p, 0), quit(), key(SDL_KEYDOWN, SDLK_SPACE, 0)},
         {.quit = true, .pause = true}},
        {{}, {}},
    };
    FrameInput input;
    GamePads pads;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        push(frames[i].events);
        const PumpResult result = pump_events(input, pads);
        const Expected& e = frames[i].expected;
        EXPECT_EQ(result.quit, e.quit) << "frame " << i;
        expect_intents(input, e, "frame " + std::to_string(i));
    }
}

}  // namespace
}  // namespace tarvolin
