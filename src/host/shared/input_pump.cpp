#include "host/shared/input_pump.h"

#include <array>
#include <cstring>
#include <string_view>

namespace tarvolin {

void apply_event(const SDL_Event& event, FrameInput& input, PumpResult& found) {
    switch (event.type) {
        case SDL_QUIT:
            found.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.clicked = true;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) {
                break;  // holding a key must not toggle the pause again and again
            }
            if (event.key.keysym.sym == SDLK_p) {
                input.p_pressed = true;
            } else if (event.key.keysym.sym == SDLK_SPACE) {
                input.space_pressed = true;
            } else if (event.key.keysym.sym == SDLK_m) {
                input.m_pressed = true;
            } else if (event.key.keysym.sym == SDLK_F11 ||
                       ((event.key.keysym.sym == SDLK_RETURN ||
                         event.key.keysym.sym == SDLK_KP_ENTER) &&
                        (event.key.keysym.mod & KMOD_ALT) != 0)) {
                found.toggle_fullscreen = true;
            }
            break;
        default:
            break;
    }
}

void clear_presses(FrameInput& input) {
    input.clicked = false;
    input.p_pressed = false;
    input.space_pressed = false;
    input.m_pressed = false;
}

PumpResult pump_events(FrameInput& input) {
    clear_presses(input);
    PumpResult result;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        apply_event(event, input, result);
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
        input.mouse_y = static_cast<float>(gy - wy);
        return;
    }
    int y = 0;
    SDL_GetMouseState(nullptr, &y);
    input.mouse_y = static_cast<float>(y);
}

}  // namespace tarvolin
