// The reference for hand_to_screen: the least an SDL program does to follow the hand. Every frame
// it reads its events, draws a white square where the pointer is (red while the left button is
// held) on black, and presents, on SDL's accelerated renderer as a minimal program makes it.
// Nothing of the game is linked in.
//
//   square_at_pointer [--free]
//
// It asks for vsync, which holds it to the display's refresh (Mesa's GL under Xvfb keeps to the
// virtual screen's 60 Hz too). Should a driver ignore vsync and a frame come back within half a
// refresh, it sleeps out the rest of the refresh, as a careful minimal program does. --free asks
// for no vsync and presents again at once, as fast as it can draw: the least the path from the X
// server through SDL to the screen can cost, for comparison only.

#include <SDL.h>

#include <ctime>
#include <string_view>

namespace {

constexpr long kNanosPerSecond = 1'000'000'000;
constexpr long kRefreshNanos = kNanosPerSecond / 60;
constexpr int kSquare = 40;

long long now_nanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

void sleep_until(long long nanos) {
    const timespec at{static_cast<time_t>(nanos / kNanosPerSecond),
                      static_cast<long>(nanos % kNanosPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool free_running = argc > 1 && std::string_view(argv[1]) == "--free";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("square at pointer", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1024, 640, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window != nullptr
            ? SDL_CreateRenderer(window, -1, free_running ? 0 : SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (renderer == nullptr) {
        SDL_Quit();
        return 1;
    }
    long long frame_began = now_nanos();
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            running = running && event.type != SDL_QUIT;
        }
        int x = 0;
        int y = 0;
        const Uint32 buttons = SDL_GetMouseState(&x, &y);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const bool pressed = (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0;
        SDL_SetRenderDrawColor(renderer, 255, pressed ? 40 : 255, pressed ? 40 : 255, 255);
        const SDL_Rect square{x - kSquare / 2, y - kSquare / 2, kSquare, kSquare};
        SDL_RenderFillRect(renderer, &square);
        SDL_RenderPresent(renderer);
        if (free_running) {
            continue;
        }
        if (now_nanos() - frame_began < kRefreshNanos / 2) {
            sleep_until(frame_began + kRefreshNanos);
        }
        frame_began = now_nanos();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
