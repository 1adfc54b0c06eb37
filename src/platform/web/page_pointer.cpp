#include "platform/web/page_pointer.h"

#include <emscripten.h>

// SDL only hears the mouse over the canvas; steering must go on when the pointer strays above or
// below it, so the whole document is listened to. The position is scaled from the canvas's size
// on the page to its pixel size, in case the page shows it larger or smaller.
// clang-format off
EM_JS(void, listen_to_page_pointer, (float* height), {
    const canvas = Module['canvas'];
    const slot = height >> 2;
    document.addEventListener('mousemove', (event) => {
        const box = canvas.getBoundingClientRect();
        if (box.height > 0) {
            HEAPF32[slot] = (event.clientY - box.top) * canvas.height / box.height;
        }
    });
});
// clang-format on

namespace tarvolin {

void follow_page_pointer(PagePointer& pointer) {
    listen_to_page_pointer(&pointer.y);
}

}  // namespace tarvolin
