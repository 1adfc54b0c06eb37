#pragma once

namespace tarvolin {

// What the player asks for during one frame, whichever hand asked: the host maps the mouse, the
// keys, fingers and pads onto it, and the game reads nothing else.
struct FrameInput {
    // The height to steer to, in window pixels; it may lie outside the window (negative above
    // it, beyond its height below it), as the mouse does. Only a height steers: the goose never
    // moves sideways.
    float steer_y = 0;
    bool click = false;  // take off, fly again, resume a pause (a click, a tap, south)
    bool pause = false;  // pause a flight, resume a pause (P, Space, the page's control, Start)
    bool mute = false;   // mute or unmute (M, Back or north); the shell's, the rules ignore it
    // The player was called away: the window lost the focus, the page was hidden, the pad in use
    // was pulled out. The shell pauses a flight for it (see shell/called_away.h).
    bool called_away = false;
};

}  // namespace tarvolin
