#include "host/shared/pointer_reader.h"

#include <emscripten.h>

#include "common/window_size.h"

// SDL only hears the mouse and fingers over the canvas; steering must go on when the pointer or
// the finger strays above or below it, so the whole document is listened to. The position is
// scaled from the canvas's size on the page to its pixel size, as the page shows it larger or
// smaller than the game draws it.
//
// A finger that touches the page is a click wherever it lands, except on the pause control, which
// is a P, and except while the page asks for the device to be turned sideways: then the flight
// must not start. The page takes the touches for itself, so the browser neither scrolls, zooms nor
// makes mouse clicks of them.
// clang-format off
EM_JS(void, listen_to_page_pointer, (float* height, int* taps, int* pause_presses,
                                    float game_height), {
    const canvas = Module['canvas'];
    const pauseControl = document.getElementById('pause');
    const controls = Array.from(document.querySelectorAll('.control'));
    const turnLine = document.getElementById('turn');
    const heightSlot = height >> 2;
    const tapSlot = taps >> 2;
    const pauseSlot = pause_presses >> 2;
    const follow = (clientY) => {
        const box = canvas.getBoundingClientRect();
        if (box.height > 0) {
            HEAPF32[heightSlot] = (clientY - box.top) * game_height / box.height;
        }
    };
    const askingToTurn = () => turnLine !== null && getComputedStyle(turnLine).display !== 'none';
    const onControl = (event) => controls.some((control) => control.contains(event.target));
    document.addEventListener('mousemove', (event) => follow(event.clientY));
    document.addEventListener('touchstart', (event) => {
        event.preventDefault();
        if (onControl(event)) {
            return;
        }
        const touch = event.changedTouches[event.changedTouches.length - 1];
        follow(touch.clientY);
        if (!askingToTurn()) {
            HEAP32[tapSlot] += 1;
        }
    }, {passive: false});
    document.addEventListener('touchmove', (event) => {
        event.preventDefault();
        if (!onControl(event)) {
            follow(event.changedTouches[event.changedTouches.length - 1].clientY);
        }
    }, {passive: false});
    document.addEventListener('touchend', (event) => event.preventDefault(), {passive: false});
    if (pauseControl !== null) {
        // Pointer events come for a mouse and a finger alike, before the touch events.
        pauseControl.addEventListener('pointerdown', (event) => {
            event.preventDefault();
            HEAP32[pauseSlot] += 1;
        });
    }
});
// clang-format on

namespace tarvolin {

// The page's side of the pointer: what the listeners above write into, read once a frame. The
// height is in the game's pixels, negative above the canvas and beyond its height below it;
// the page hears the pointer wherever it is on the page, and, while a button is held, also
// outside the browser window. Besides, what the page heard since the last frame: fingers put down
// (each a click) and presses of the page's pause control (each a P).
class PointerReader {
public:
    float y = 0;
    int taps = 0;
    int pause_presses = 0;
};

void PointerReaderDeleter::operator()(PointerReader* reader) const {
    delete reader;
}

PointerReaderPtr follow_pointer(SDL_Window*) {
    PointerReaderPtr reader(new PointerReader);
    // The listeners write into the reader for as long as the page lives; the session keeps it
    // as long.
    listen_to_page_pointer(&reader->y, &reader->taps, &reader->pause_presses, kWindowHeight);
    return reader;
}

void read_pointer(PointerReader& reader, FrameInput& input) {
    input.steer_y = reader.y;
    if (reader.taps > 0) {
        input.click = true;
    }
    if (reader.pause_presses > 0) {
        input.pause = true;
    }
    reader.taps = 0;
    reader.pause_presses = 0;
}

}  // namespace tarvolin
