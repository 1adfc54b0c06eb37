#include "host/shared/input_pump.h"

#include "host/shared/pad_steering.h"

#include <array>
#include <cstring>
#include <string_view>

namespace tarvolin {

void apply_key(SDL_Keycode key, FrameInput& input) {
    switch (key) {
        case SDLK_p:
        case SDLK_SPACE:
            input.pause = true;
            break;
        case SDLK_m:
            input.mute = true;
            break;
        default:
            break;
    }
}

void apply_window_event(Uint8 what, FrameInput& input) {
    switch (what) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            input.called_away = true;
            break;
        default:
            break;
    }
}

void apply_event(const SDL_Event& event, FrameInput& input, GamePads& pads, PumpResult& found) {
    switch (event.type) {
        case SDL_QUIT:
            found.quit = true;
            break;
        case SDL_WINDOWEVENT:
            apply_window_event(event.window.event, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.click = true;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) {
                break;  // holding a key must not toggle the pause (or the screen) again and again
            }
            apply_key(event.key.keysym.sym, input);
            if (event.key.keysym.sym == SDLK_F11 ||
                ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
                 (event.key.keysym.mod & KMOD_ALT) != 0)) {
                found.toggle_fullscreen = true;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            pads.plug_in(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The player's pad lost mid-flight (a cable, a flat battery): the goose must not fly
            // on unsteered.
            if (pads.pull_out(event.cdevice.which)) {
                input.called_away = true;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            apply_pad_button(event.cbutton.button, input);
            break;
        default:
            break;
    }
}

void clear_presses(FrameInput& input) {
    input.click = false;
    input.pause = false;
    input.mute = false;
    input.called_away = false;
}

PumpResult pump_events(FrameInput& input, GamePads& pads) {
    clear_presses(input);
    PumpResult result;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        apply_event(event, input, pads, result);
    }
    return result;
}

bool driver_has_global_mouse() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return false;
    }
    // Where SDL has no global query it quietly answers with window coordinates, which the
    // subtraction below would spoil; only trust the drivers that really ask the desktop.
    constexpr std::array<std::string_view, 3> kGlobal{"x11", "windows", "cocoa"};
    for (const std::string_view name : kGlobal) {
        if (name == driver) {
            return true;
        }
    }
    return false;
}

void read_mouse(SDL_Window* window, bool global_mouse, FrameInput& input) {
    // Over the window the window's own pointer events are the freshest answer: SDL refreshes its
    // desktop-wide position only on raw device motion, so a warped pointer would go unseen.
    // Outside the window only the desktop-wide position still follows the mouse.
    const bool pointer_inside = SDL_GetMouseFocus() == window;
    if (global_mouse && !pointer_inside) {
        int gy = 0, wy = 0;
        SDL_GetGlobalMouseState(nullptr, &gy);
        SDL_GetWindowPosition(window, nullptr, &wy);
        input.steer_y = static_cast<float>(gy - wy);
        return;
    }
    int y = 0;
    SDL_GetMouseState(nullptr, &y);
    input.steer_y = static_cast<float>(y);
}

}  // namespace tarvolin
