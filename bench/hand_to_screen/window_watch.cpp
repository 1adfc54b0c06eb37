/*
 * Finds another process's window by its pid property, has the X server report each drawing request
 * into it, and turns the reports' stamps into monotonic milliseconds. A watch must have begun
 * before frames, pixels or pointer moves mean anything; letting go ends the watch but keeps the
 * connection. Reports wait in Xlib's queue until a wait for frames drains them, or are thrown away
 * when a watch begins or ends. Sent input returns its time on the same clock, so a caller can use
 * it as the earliest frame time and subtract it from the stamp.
 */
#include "window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <utility>

namespace tarvolin::hand_to_screen {

namespace {

std::optional<pid_t> window_pid(Display* display, Window window) {
    // True looks the atom up without creating it; if it does not exist, no window can carry the
    // property.
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
    if (pid_atom == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    std::optional<pid_t> pid;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1) {
        // Xlib hands over format 32 data as an array of longs, even where a long has 64 bits.
        pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}

// A shown top-level window of the process (without a window manager, a child of the root).
std::optional<Window> shown_window_of(Display* display, pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // A window without a pid gives an empty optional, which equals no pid, so it is passed
        // over.
        if (window_pid(display, children[i]) == pid &&
            XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable) {
            found = children[i];
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Scales a colour field of any width to 0..255: with mask 0xf800 the shift is 11 and the top 31,
// so a field of 31 gives 255 and one of 16 gives 131. A zero mask must leave early, since the
// shift and the division would both be undefined.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint8_t>(value * 255 / top);
}

// The server stamps its events with its own clock in whole milliseconds, which on Linux is the
// monotonic clock this process reads (the X server's GetTimeInMillis): the time the frame was
// taken, whenever this process, on a busy machine, gets to hear of it. The stamp's low 32 bits
// wrap every 49 days; it is read back against the clock's now, a moment later.
double server_time_ms(Time stamp) {
    const double now = std::floor(monotonic_ms());
    const auto now_low = static_cast<std::uint32_t>(static_cast<long long>(now));
    // Unsigned subtraction carries the age across the wrap: a now of 5 and a stamp of 4294967290
    // give 11 ms.
    const std::uint32_t age = now_low - static_cast<std::uint32_t>(stamp);
    // The middle of the millisecond the stamp names.
    return now - static_cast<double>(age) + 0.5;
}

// Errors about a window that has just gone are expected while watching another program.
int ignore_errors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

double monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::optional<WindowWatch> WindowWatch::connect() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    int damage_event = 0;
    int damage_error = 0;
    int xtest_event = 0;
    int xtest_error = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error) ||
        !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
        XCloseDisplay(display);
        return std::nullopt;
    }
    // Set for the whole process, not only this connection; Xlib's default handler would end the
    // program at the first such error.
    XSetErrorHandler(ignore_errors);
    return WindowWatch(display, damage_event);
}

WindowWatch::WindowWatch(Display* display, int damage_event_base)
    : display_(display), damage_event_base_(damage_event_base) {}

// The source is left with no display and no damage, so its destructor does nothing and the
// connection is closed once.
WindowWatch::WindowWatch(WindowWatch&& other) noexcept
    : display_(std::exchange(other.display_, nullptr)),
      damage_event_base_(other.damage_event_base_),
      window_(other.window_),
      damage_(std::exchange(other.damage_, 0)),
      left_(other.left_),
      top_(other.top_) {}

WindowWatch::~WindowWatch() {
    if (display_ != nullptr) {
        let_go();
        XCloseDisplay(display_);
    }
}

bool WindowWatch::watch_window_of(pid_t pid, double timeout_ms) {
    let_go();
    const double deadline = monotonic_ms() + timeout_ms;
    std::optional<Window> window;
    // Looks before it checks the clock, so even a timeout of zero gets one look.
    while (!(window = shown_window_of(display_, pid)) && monotonic_ms() < deadline) {
        poll(nullptr, 0, 20);
    }
    if (!window) {
        return false;
    }
    window_ = *window;
    Window child = 0;
    // The corner is taken once, here, and pointer moves are offset by it, so the window must stay
    // in place while it is watched.
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &left_, &top_,
                          &child);
    // Every request that draws into the window is reported, without the round trip of taking
    // the damage back that the other report levels ask for.
    damage_ = XDamageCreate(display_, window_, XDamageReportRawRectangles);
    // The round trip brings in whatever was reported up to now, so that dropping it leaves only
    // later drawing to be heard.
    XSync(display_, False);
    drop_events();
    return true;
}

void WindowWatch::let_go() {
    if (damage_ != 0) {
        XDamageDestroy(display_, damage_);
        // Waits for the last reports of the old damage; one arriving after the drop would be taken
        // for a frame of the next window, as reports are not matched to a window.
        XSync(display_, False);
        damage_ = 0;
    }
    drop_events();
    window_ = 0;
}

void WindowWatch::drop_events() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

std::vector<double> WindowWatch::frames_taken(double timeout_ms, double not_before) {
    const double deadline = monotonic_ms() + timeout_ms;
    std::vector<double> taken;
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != damage_event_base_ + XDamageNotify) {
                continue;
            }
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            const double at = server_time_ms(damage.timestamp);
            // Stamps stand at half milliseconds: one of 1000 becomes 1000.5, which counts for an
            // input sent at 1000.3 but not for one sent at 1000.7.
            if (at >= not_before) {
                taken.push_back(at);
            }
        }
        const double wait = deadline - monotonic_ms();
        if (!taken.empty() || wait <= 0) {
            return taken;
        }
        // The queue must be drained before this wait, because events Xlib has already read no
        // longer wake the socket. An early wake-up only loops, with the wait worked out again from
        // the same deadline.
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning on a zero timeout.
        poll(&connection, 1, std::max(1, static_cast<int>(std::ceil(wait))));
    }
}

std::optional<double> WindowWatch::next_frame(double timeout_ms, double not_before) {
    const std::vector<double> taken = frames_taken(timeout_ms, not_before);
    if (taken.empty()) {
        return std::nullopt;
    }
    return taken.back();
}

Pixels WindowWatch::read(const Box& box) {
    XImage* image =
        XGetImage(display_, window_, box.x, box.y, static_cast<unsigned>(box.width),
                  static_cast<unsigned>(box.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    Pixels pixels;
    pixels.reserve(static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height));
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

double WindowWatch::move_pointer(int x, int y) {
    // Read before the request goes out, so the request's own way to the server counts as latency.
    const double sent = monotonic_ms();
    XTestFakeMotionEvent(display_, DefaultScreen(display_), left_ + x, top_ + y, CurrentTime);
    // Xlib buffers requests; without the flush the move could sit here after its time was taken.
    XFlush(display_);
    return sent;
}

double WindowWatch::press_button(bool down) {
    const double sent = monotonic_ms();
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XFlush(display_);
    return sent;
}

}  // namespace tarvolin::hand_to_screen
