#include "host/shared/input_pump.h"
#include "host/shared/picture_fit.h"
#include "host/shared/pointer_reader.h"

namespace tarvolin {

// The desktop steers with SDL's mouse: asked for, not heard from events, so that the goose follows
// the pointer also while it is outside the window.
class PointerReader {
public:
    explicit PointerReader(SDL_Window* window)
        : window(window), global_mouse(driver_has_global_mouse()) {}

    SDL_Window* window;
    bool global_mouse;
};

void PointerReaderDeleter::operator()(PointerReader* reader) const {
    delete reader;
}

PointerReaderPtr follow_pointer(SDL_Window* window) {
    return PointerReaderPtr(new PointerReader(window));
}

void read_pointer(PointerReader& reader, FrameInput& input) {
    read_mouse(reader.window, reader.global_mouse, input);
    // SDL's mouse is in the window's own units; the picture may fill only part of the window
    // (fullscreen on a screen of another shape) and at another scale.
    int width = 0, height = 0;
    SDL_GetWindowSize(reader.window, &width, &height);
    input.mouse_y = to_game_y(fit_picture(width, height), input.mouse_y);
}

}  // namespace tarvolin
