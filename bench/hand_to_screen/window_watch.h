#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/types.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// Watches another program's window on the X display from outside, as a camera on the screen
// would: when the X server has taken each of its frames (XDamage), and what a part of it shows
// (XGetImage). It also moves the pointer and presses the button through XTEST, as a real mouse
// does. Every time is the monotonic clock in milliseconds, the clock the X server stamps its
// events with on Linux.
namespace tarvolin::hand_to_screen {

double monotonic_ms();

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// A box's pixels, row by row.
using Pixels = std::vector<Rgb>;

class WindowWatch {
public:
    // Connects to the display; nothing if it or its DAMAGE or XTEST extension is missing.
    static std::optional<WindowWatch> connect();
    WindowWatch(WindowWatch&& other) noexcept;
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    WindowWatch& operator=(WindowWatch&&) = delete;
    ~WindowWatch();

    // Waits for a shown top-level window of the process and watches it from then on; false if
    // none shows within `timeout_ms`.
    bool watch_window_of(pid_t pid, double timeout_ms);
    // Stops watching the window (before its program ends).
    void let_go();

    // Waits until the X server has taken more of the watched window's drawing (not counting any
    // it took before `not_before`) and gives the times it took each piece heard of so far (the
    // server's stamps), oldest first; empty if none comes within `timeout_ms`. A present may
    // reach the server as more than one request.
    std::vector<double> frames_taken(double timeout_ms,
                                     double not_before = -std::numeric_limits<double>::infinity());
    // The same, giving only the latest: what a box read right afterwards shows was on the
    // screen by then.
    std::optional<double> next_frame(double timeout_ms,
                                     double not_before = -std::numeric_limits<double>::infinity());
    // What the box of the watched window shows now; empty if it cannot be read.
    Pixels read(const Box& box);

    // Moves the pointer to a point of the watched window; gives the time just before the move
    // was sent.
    double move_pointer(int x, int y);
    // Presses or releases the left button; gives the time just before it was sent.
    double press_button(bool down);

private:
    explicit WindowWatch(Display* display, int damage_event_base);
    void drop_events();

    Display* display_ = nullptr;
    int damage_event_base_ = 0;
    Window window_ = 0;
    Damage damage_ = 0;
    int left_ = 0;  // the window's top-left corner on the screen
    int top_ = 0;
};

}  // namespace tarvolin::hand_to_screen
