#pragma once

namespace tarvolin {

// What the player did during one frame, as the platform collected it.
struct FrameInput {
    float mouse_y = 0;           // window pixels; negative above the window, beyond 640 below it
    bool clicked = false;        // the left button went down during this frame
    bool p_pressed = false;      // P went down during this frame (auto-repeat not counted)
    bool space_pressed = false;  // Space went down during this frame (auto-repeat not counted)
    bool m_pressed = false;      // M went down: the shell mutes or unmutes; the rules ignore it
};

}  // namespace tarvolin
