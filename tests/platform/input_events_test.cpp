/*
 * Checks how SDL events become one frame's input, at two depths. The helpers build events by hand
 * from zeroed structs, and the ApplyEvent tests feed them straight to apply_event, which adds what
 * an event means to a FrameInput and a PumpResult that the caller owns. The EventQueue test sends
 * the same kind of events through SDL's real queue and lets pump_events collect them frame by
 * frame. Together they pin two rules: within a frame a press is not undone by later events, and
 * the next frame starts without it.
 */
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
    // The state has to agree with the type, as it does in events SDL sends itself, so the code
    // under test may look at either.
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

// Takes the event by value and returns the changed copy, so it can wrap a key() call inside the
// case table. It writes the key member of the union and so fits keyboard events only.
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

// Every flag starts false, so a case names just what should be set, and {} means that the event
// must give nothing at all.
struct Expected {
    bool quit = false;
    bool clicked = false;
    bool p = false;
    bool space = false;
    bool fullscreen = false;
};

TEST(ApplyEvent, EachEventAndTheInputItGives) {
    struct Case {
        std::string name;
        SDL_Event event;
        Expected expected;
    };
    const std::vector<Case> cases = {
        {"window closed", quit(), {.quit = true}},
        {"left button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), {.clicked = true}},
        {"left button up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), {}},
        {"right button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), {}},
        {"middle button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), {}},
        {"P down", key(SDL_KEYDOWN, SDLK_p, 0), {.p = true}},
        {"P held (auto-repeat)", key(SDL_KEYDOWN, SDLK_p, 1), {}},
        {"P up", key(SDL_KEYUP, SDLK_p, 0), {}},
        {"Space down", key(SDL_KEYDOWN, SDLK_SPACE, 0), {.space = true}},
        {"Space held (auto-repeat)", key(SDL_KEYDOWN, SDLK_SPACE, 1), {}},
        {"Space up", key(SDL_KEYUP, SDLK_SPACE, 0), {}},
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
        {"Alt+Space down", with_alt(key(SDL_KEYDOWN, SDLK_SPACE, 0)), {.space = true}},
        {"mouse moved", motion(100), {}},
    };
    for (const Case& c : cases) {
        // Both results are fresh for each case; otherwise a flag set by one event would still be
        // set when the next case is checked.
        FrameInput input;
        // A marker that no event carries: the "mouse moved" case brings a height of 100, so taking
        // it from the event would turn 321 into 100 and fail below.
        input.mouse_y = 321;
        PumpResult found;
        apply_event(c.event, input, found);
        EXPECT_EQ(found.quit, c.expected.quit) << c.name;
        EXPECT_EQ(found.toggle_fullscreen, c.expected.fullscreen) << c.name;
        EXPECT_EQ(input.clicked, c.expected.clicked) << c.name;
        EXPECT_EQ(input.p_pressed, c.expected.p) << c.name;
        EXPECT_EQ(input.space_pressed, c.expected.space) << c.name;
        // The height comes from asking for the pointer, never from the events.
        EXPECT_EQ(input.mouse_y, 321.0f) << c.name;
    }
}

// One input and one result go through all five calls, as they would within a frame. Space goes
// down, up and then repeats: the last two give nothing by themselves, and they must not clear what
// the first one set either. Otherwise a tap quicker than one frame would be lost.
TEST(ApplyEvent, APressStaysForTheRestOfTheFrame) {
    FrameInput input;
    PumpResult found;
    apply_event(key(SDL_KEYDOWN, SDLK_SPACE, 0), input, found);
    apply_event(key(SDL_KEYUP, SDLK_SPACE, 0), input, found);
    apply_event(key(SDL_KEYDOWN, SDLK_SPACE, 1), input, found);
    apply_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), input, found);
    apply_event(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), input, found);
    EXPECT_TRUE(input.space_pressed);
    EXPECT_TRUE(input.clicked);
    EXPECT_FALSE(input.p_pressed);
}

// The event queue alone, without a window: SDL's events subsystem needs no display.
class EventQueue : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a queue
    // that never started.
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    // Takes its own copy of the events because SDL_PushEvent wants a pointer to a non-const event.
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error, so anything but 1 fails. The ASSERT leaves only this helper; the calling test carries
    // on.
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
    // Frame 5 puts the quit between two key presses and expects all three, so pumping must drain
    // the queue and not stop at the quit. Frame 6 has no events and must come out clear although
    // frame 5 set three flags.
    const std::vector<Frame> frames = {
        {{key(SDL_KEYDOWN, SDLK_SPACE, 0)}, {.space = true}},
        {{key(SDL_KEYDOWN, SDLK_SPACE, 1), key(SDL_KEYDOWN, SDLK_SPACE, 1)}, {}},
        {{key(SDL_KEYDOWN, SDLK_SPACE, 1), key(SDL_KEYUP, SDLK_SPACE, 0)}, {}},
        {{button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), key(SDL_KEYDOWN, SDLK_p, 0)},
         {.clicked = true, .p = true}},
        {{button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), key(SDL_KEYUP, SDLK_p, 0)}, {}},
        {{key(SDL_KEYDOWN, SDLK_p, 0), quit(), key(SDL_KEYDOWN, SDLK_SPACE, 0)},
         {.quit = true, .p = true, .space = true}},
        {{}, {}},
    };
    // Kept outside the loop on purpose: the same input is reused for each frame, so a flag that
    // pump_events failed to reset would show up in the next one, such as Space from frame 0 in
    // frame 1.
    FrameInput input;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        push(frames[i].events);
        const PumpResult result = pump_events(input);
        const Expected& e = frames[i].expected;
        EXPECT_EQ(result.quit, e.quit) << "frame " << i;
        EXPECT_EQ(input.clicked, e.clicked) << "frame " << i;
        EXPECT_EQ(input.p_pressed, e.p) << "frame " << i;
        EXPECT_EQ(input.space_pressed, e.space) << "frame " << i;
    }
}

}  // namespace
}  // namespace tarvolin
