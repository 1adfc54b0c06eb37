// window_probe: acts on a window the way a window manager does, for the real-window tests.
//
//   window_probe close WINDOW_ID   ask the window to close (WM_DELETE_WINDOW), as a title bar's
//                                  close button does; the program decides how to end
//   window_probe hold              connect to the display (retrying for a while), print
//                                  "holding", and stay connected until killed. An X server
//                                  such as Xvfb resets whenever its last client leaves, and a
//                                  program that connects during the reset is turned away; a
//                                  held connection keeps the server steady between test steps.
//
// WINDOW_ID is decimal or 0x-prefixed hex, as xdotool and xwininfo print it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage() {
    std::fprintf(stderr, "usage: window_probe close WINDOW_ID | window_probe hold\n");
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "hold") == 0) {
        return hold();
    }
    if (argc != 3 || std::strcmp(argv[1], "close") != 0) {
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
