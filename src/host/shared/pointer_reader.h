#pragma once

#include <SDL.h>

#include <memory>

#include "common/frame_input.h"

namespace tarvolin {

// How this build hears the pointer, defined once per build: the desktop's in
// desktop/mouse_pointer.cpp (SDL's mouse, also outside the window), the page's in
// web/page_pointer.cpp (the whole document's mouse and fingers, and the page's pause control).
// Only one of the two is compiled into a build, so the session needs no choice at run time.
class PointerReader;

struct PointerReaderDeleter {
    void operator()(PointerReader* reader) const;
};
using PointerReaderPtr = std::unique_ptr<PointerReader, PointerReaderDeleter>;

// Starts following the pointer over `window`, which must outlive the reader.
PointerReaderPtr follow_pointer(SDL_Window* window);

// Puts the pointer's height, and whatever the pointer said since the last frame, into the frame's
// input.
void read_pointer(PointerReader& reader, FrameInput& input);

}  // namespace tarvolin
