// window_probe: acts on a window the way a window manager does, for the real-window tests.
//
//   window_probe close WINDOW_ID   ask the window to close (WM_DELETE_WINDOW), as a title bar's
//                                  close button does; the program decides how to end
//   window_probe hold              connect to the display (retrying for a while), print
//                                  "holding", and stay connected until killed. An X server
//                                  such as Xvfb resets whenever its last client leaves, and a
//                                  program that connects during the reset is turned away; a
//                                  held connection keeps the server steady between test steps.
//   window_probe cursor WINDOW_ID  print "shown" or "hidden": whether the pointer, which must be
//                                  inside the window, wears a cursor with any visible pixel
//                                  (a program that hides its cursor sets a blank one)
//   window_probe maps              print "watching", then the id (decimal) of every window
//                                  mapped on the screen from then on, one a line, until killed
//
// WINDOW_ID is decimal or 0x-prefixed hex, as xdotool and xwininfo print it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: window_probe close WINDOW_ID | window_probe cursor WINDOW_ID | "
                 "window_probe hold | window_probe maps\n");
    return 2;
}

int hold() {
    constexpr int kAttempts = 100;  // 10 seconds
    Display* display = nullptr;
    for (int i = 0; i < kAttempts && display == nullptr; ++i) {
        display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            usleep(100 * 1000);
        }
    }
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    for (;;) {
        pause();  // until a signal ends the process
    }
}

// Without a window manager every top-level window is mapped straight away, and the root window
// hears of it.
int watch_maps() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("watching\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event{};
        XNextEvent(display, &event);
        if (event.type == MapNotify) {
            std::printf("%lu\n", event.xmap.window);
            std::fflush(stdout);
        }
    }
}

// Whether the window lists WM_DELETE_WINDOW in WM_PROTOCOLS: a window manager only sends the
// message to windows that asked for it.
bool takes_delete_message(Display* display, Window window, Atom delete_atom) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == delete_atom;
    }
    XFree(protocols);
    return found;
}

int close_window(Display* display, Window window) {
    const unsigned long id = window;
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takes_delete_message(display, window, delete_window)) {
        std::fprintf(stderr, "window_probe: window 0x%lx does not take WM_DELETE_WINDOW\n", id);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}

// The X server shows the cursor of the window under the pointer, so the question only makes
// sense while the pointer is inside the window asked about.
bool pointer_inside(Display* display, Window window) {
    Window root = 0;
    Window child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        XQueryPointer(display, window, &root, &child, &root_x, &root_y, &x, &y, &mask) == 0) {
        return false;
    }
    return x >= 0 && y >= 0 && x < attributes.width && y < attributes.height;
}

int cursor_state(Display* display, Window window) {
    int event_base = 0, error_base = 0;
    if (XFixesQueryExtension(display, &event_base, &error_base) == 0) {
        std::fprintf(stderr, "window_probe: the display has no XFIXES extension\n");
        XCloseDisplay(display);
        return 1;
    }
    if (!pointer_inside(display, window)) {
        std::fprintf(stderr, "window_probe: the pointer is not inside window 0x%lx\n", window);
        XCloseDisplay(display);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fprintf(stderr, "window_probe: cannot read the cursor image\n");
        XCloseDisplay(display);
        return 1;
    }
    // Pixels are ARGB in unsigned longs; a hidden cursor is fully transparent (or 1 by 1 and
    // transparent, depending on how it was blanked).
    bool any_visible = false;
    const unsigned long count = static_cast<unsigned long>(image->width) * image->height;
    for (unsigned long i = 0; i < count && !any_visible; ++i) {
        any_visible = ((image->pixels[i] >> 24) & 0xff) != 0;
    }
    XFree(image);
    XCloseDisplay(display);
    std::printf("%s\n", any_visible ? "shown" : "hidden");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "hold") == 0) {
        return hold();
    }
    if (argc == 2 && std::strcmp(argv[1], "maps") == 0) {
        return watch_maps();
    }
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool cursor = argc == 3 && std::strcmp(argv[1], "cursor") == 0;
    if (!close && !cursor) {
        return usage();
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[2], &end, 0);
    if (end == argv[2] || *end != '\0' || id == 0) {
        return usage();
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    const Window window = static_cast<Window>(id);
    return close ? close_window(display, window) : cursor_state(display, window);
}
