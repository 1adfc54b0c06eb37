#pragma once

struct SDL_Window;

namespace tarvolin {

// Gives the window the game's icon, which is built into the program (the game reads no file but
// its pictures). Should the icon not decode, the window keeps the platform's default: nothing to
// report, since the game writes nothing to standard error but its one line about the art.
void set_window_icon(SDL_Window* window);

}  // namespace tarvolin
