#pragma once

#include "platform/platform.h"

namespace tarvolin {

// The mouse's or a finger's height over the page, in the canvas's own pixels: negative above the
// canvas and beyond its height below it. The page reports the pointer wherever it is on the page,
// and, while a button is held, also outside the browser window. Besides, what the page heard
// since the last frame: fingers put down (each a click) and presses of the page's pause control
// (each a P).
struct PagePointer {
    float y = 0;
    int taps = 0;
    int pause_presses = 0;
};

// Starts following the pointer, fingers and the pause control into `pointer`, which must outlive
// the page.
void follow_page_pointer(PagePointer& pointer);

// Hands what the page heard since the last frame to this frame's input, and forgets it.
void take_page_pointer(PagePointer& pointer, FrameInput& input);

}  // namespace tarvolin
