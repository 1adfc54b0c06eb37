// The least a page built like the game's can show: SDL's video started, a window the game's size,
// cleared to one colour each frame. bench/web/first_frame.py measures the game's page against it,
// so what the game adds to the wait before its first frame is what is left.
#include <SDL.h>
#include <emscripten.h>

namespace {

void clear_frame(void* data) {
    SDL_Window* window = static_cast<SDL_Window*>(data);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x2a, 0x6f, 0x97));
    SDL_UpdateWindowSurface(window);
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 1024, 640, 0);
    if (window == nullptr) {
        return 1;
    }
    emscripten_set_main_loop_arg(clear_frame, window, 0, true);
    return 0;
}
