// The reference for bench/web/hand_to_screen.py: the least a page built like the game's does to
// follow the hand. SDL hears the pointer over the canvas and runs the frames at the browser's
// painting rate, as in the game's page; each frame draws a white square where SDL last heard the
// pointer (red while the left button is held) on black, into a frame in memory that goes to the
// page's 2D canvas whole with putImageData, as the game's page puts its frames where WebGL would
// run on the CPU. Nothing of the game is linked in.
#include <SDL.h>
#include <emscripten.h>

// clang-format off
EM_JS(void, draw_square, (int x, int y, int size, int pressed), {
    if (!Module.squareFrame) {
        const canvas = Module['canvas'];
        Module.squareContext = canvas.getContext('2d', {alpha: false});
        Module.squareFrame = Module.squareContext.createImageData(canvas.width, canvas.height);
        Module.squarePixels = new Uint32Array(Module.squareFrame.data.buffer);
    }
    const frame = Module.squareFrame;
    const pixels = Module.squarePixels;
    pixels.fill(0xff000000);
    const colour = pressed ? 0xff2828ff : 0xffffffff;  // RGBA bytes, little-endian
    const left = Math.max(0, x - size / 2), right = Math.min(frame.width, x + size / 2);
    const top = Math.max(0, y - size / 2), bottom = Math.min(frame.height, y + size / 2);
    for (let row = top; row < bottom; ++row) {
        pixels.fill(colour, row * frame.width + left, row * frame.width + right);
    }
    Module.squareContext.putImageData(frame, 0, 0);
});
// clang-format on

namespace {

constexpr int kSquare = 40;

void draw_frame(void*) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    draw_square(x, y, kSquare, (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0 ? 1 : 0);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("square at pointer", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 1024, 640, 0);
    if (window == nullptr) {
        return 1;
    }
    // At the browser's own painting rate, as the game's page runs its frames.
    emscripten_set_main_loop_arg(draw_frame, window, 0, true);
    return 0;
}
