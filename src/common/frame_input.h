#pragma once

namespace tarvolin {

// What the player did during one frame, as the platform collected it from that frame's events
// and the game reads it. Only the pointer's height steers; the game has no use for its x.
struct FrameInput {
    // Window pixels, also while the pointer is outside the window: negative above it, beyond
    // its height below it.
    float mouse_y = 0;
    bool clicked = false;        // the left button went down during this frame
    bool p_pressed = false;      // P went down during this frame (auto-repeat not counted)
    bool space_pressed = false;  // Space went down during this frame (auto-repeat not counted)
    bool m_pressed = false;      // M went down: the shell mutes or unmutes; the rules ignore it
};

}  // namespace tarvolin
