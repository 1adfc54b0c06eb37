#include "host/web/page_pointer.h"

#include <emscripten.h>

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
EM_JS(void, listen_to_page_pointer, (float* height, int* taps, int* pause_presses), {
    const canvas = Module['canvas'];
    const pauseControl = document.getElementById('pause');
    const turnLine = document.getElementById('turn');
    const heightSlot = height >> 2;
    const tapSlot = taps >> 2;
    const pauseSlot = pause_presses >> 2;
    const follow = (clientY) => {
        const box = canvas.getBoundingClientRect();
        if (box.height > 0) {
            HEAPF32[heightSlot] = (clientY - box.top) * canvas.height / box.height;
        }
    };
    const askingToTurn = () => turnLine !== null && getComputedStyle(turnLine).display !== 'none';
    const onControl = (event) => pauseControl !== null && pauseControl.contains(event.target);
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

void follow_page_pointer(PagePointer& pointer) {
    listen_to_page_pointer(&pointer.y, &pointer.taps, &pointer.pause_presses);
}

void take_page_pointer(PagePointer& pointer, FrameInput& input) {
    input.mouse_y = pointer.y;
    if (pointer.taps > 0) {
        input.clicked = true;
    }
    if (pointer.pause_presses > 0) {
        input.p_pressed = true;
    }
    pointer.taps = 0;
    pointer.pause_presses = 0;
}

}  // namespace tarvolin
