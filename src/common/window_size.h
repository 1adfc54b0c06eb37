#pragma once

namespace tarvolin {

// The game's one window, which the player cannot resize: the shell opens it at this size, the
// simulation spawns and recycles things just beyond its right edge, and the drawing lays out
// against it.
inline constexpr float kWindowWidth = 1024.0f;
inline constexpr float kWindowHeight = 640.0f;

}  // namespace tarvolin
