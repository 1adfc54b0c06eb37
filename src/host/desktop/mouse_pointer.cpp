#include "host/shared/input_pump.h"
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
}

}  // namespace tarvolin
